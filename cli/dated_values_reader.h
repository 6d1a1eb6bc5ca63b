// Reads dated values from the files users have: CSV (date or date-time, value) and the tab-separated
// daily-values files that water agencies publish.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/dates.h"

namespace quor::cli {

struct DatedValue {
  SerialDate date = 0;
  float value = 0;
  int line = 0;
};

struct DatedValues {
  std::vector<DatedValue> rows;
  int missing = 0;  // empty or non-numeric values, read as missing
};

// `column` picks the value column: a header name, or a 1-based number; empty takes the column after
// the date (the first value column of an agency file). Raises quor::Error naming the file and line.
DatedValues ReadDatedValues(const std::filesystem::path& file, const std::string& column);

}  // namespace quor::cli
