// Reads a delimited text file of daily flow (and optional stage) values.
#pragma once

#include <string>
#include <vector>

#include "engine/analysis/daily_series.h"
#include "engine/analysis/missing_value_test.h"

namespace quor {

struct TextSeries {
  DailySeries flow;
  DailySeries stage;  // empty unless the file has stage
  bool has_stage = false;
  // What the reading passed over in silence before: a byte order mark, dates out of order or
  // repeated, days without a line. Each names the file and line; the values are read as always.
  std::vector<std::string> warnings;
};

// Each line is a date, a flow and optionally a stage. The first line decides the delimiter (tab,
// else comma, else blanks) and whether there is stage (exactly three fields). The first line fixes
// the first day and the last line the last day; a day without a line keeps 0. With `missing` set,
// values failing its test become -901; without it, a value that is not a number is an error. A byte
// order mark at the start is skipped.
TextSeries ReadTextSeriesFile(const std::string& file, const MissingValueTest* missing);

// Reads only the first and the last line that hold a day: the span and whether there is stage, as
// ReadTextSeriesFile gives them, for checks that need no values. Its series hold only those two days'
// values, and it gives no warnings.
TextSeries ReadTextSeriesEnds(const std::string& file, const MissingValueTest* missing);

}  // namespace quor
