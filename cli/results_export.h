// The results table as CSV or JSON, for pandas and R. Columns, in order: relationship, kind, regime,
// reference, value, units, date, water_year, difference, change_percent, hypothesis, diagnostic.
#pragma once

#include <ostream>
#include <vector>

#include "cli/result_rows.h"

namespace quor::cli {

// A header line, then one line per row; missing values are empty fields.
void WriteResultsCsv(std::ostream& out, const std::vector<ResultRow>& rows);

// {"results": [{...}, ...]}; missing values are null (schema in docs/results-json.md).
void WriteResultsJson(std::ostream& out, const std::vector<ResultRow>& rows);

}  // namespace quor::cli
