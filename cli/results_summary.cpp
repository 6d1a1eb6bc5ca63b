/*
 * Builds the plain-text summary table. Each result row becomes five texts under a header row, and
 * each column is padded to its widest text with two spaces between columns. Trailing spaces are
 * trimmed from every line.
 */
#include "cli/results_summary.h"

#include <algorithm>
#include <array>
#include <vector>

#include <fmt/format.h>

#include "cli/result_rows.h"

namespace quor::cli {

namespace {

using Row = std::array<std::string, 5>;

// The pages' precision rule: at most two decimals, no trailing zeros.
std::string TwoDecimals(double value, bool signed_text) {
  std::string text = signed_text ? fmt::format("{:+.2f}", value) : fmt::format("{:.2f}", value);
  // Trailing zeros are removed and then a bare point, so 12.50 gives 12.5 and 3.00 gives 3.
  text.erase(text.find_last_not_of('0') + 1);
  if (text.back() == '.') text.pop_back();
  // A value that rounds to zero loses its sign: -0.001 gives "-0.00", then "-0", then "0".
  return text == "+0" || text == "-0" ? "0" : text;
}

std::string ValueText(const ResultRow& row) {
  // A diagnostic takes precedence, so a failed evaluation shows its reason instead of "missing".
  if (!row.diagnostic.empty()) return "failed: " + row.diagnostic;
  if (!row.value) return "missing";
  return TwoDecimals(*row.value, false) + " " + (row.units == "%" ? "% chance" : row.units);
}

std::string ChangeText(const ResultRow& row) {
  return row.change_percent ? TwoDecimals(*row.change_percent, true) + " %" : "";
}

std::vector<Row> Rows(const pugi::xml_document& results) {
  std::vector<Row> rows = {Row{"Relationship", "Regime", "Value", "Change", "Hypothesis"}};
  for (const ResultRow& result : ResultRows(results)) {
    rows.push_back(Row{result.relationship, result.reference ? result.regime + " (reference)" : result.regime,
                       ValueText(result), ChangeText(result), result.hypothesis});
  }
  return rows;
}

}  // namespace

std::string ResultsSummaryTable(const pugi::xml_document& results) {
  const std::vector<Row> rows = Rows(results);
  std::array<std::size_t, 5> widths{};
  for (const Row& row : rows) {
    for (std::size_t column = 0; column < row.size(); ++column) {
      widths[column] = std::max(widths[column], row[column].size());
    }
  }
  std::string table;
  for (const Row& row : rows) {
    std::string line;
    for (std::size_t column = 0; column < row.size(); ++column) {
      line += fmt::format("{:<{}}  ", row[column], widths[column]);
    }
    // This drops the padding after the last column, including the whole Hypothesis column when it
    // is empty.
    line.erase(line.find_last_not_of(' ') + 1);
    table += line + "\n";
  }
  return table;
}

}  // namespace quor::cli
