/*
 * Writes result rows as CSV or JSON with one fixed column list. Fields turns a row into optional
 * strings in column order, and each writer then quotes them by its own rules; a missing field
 * becomes an empty CSV field or a JSON null.
 */
#include "cli/results_export.h"

#include <fmt/format.h>

#include <array>
#include <cmath>
#include <optional>
#include <string_view>

namespace quor::cli {

namespace {

// This order is both the CSV header and the JSON key order, and Fields must return its values in
// the same order.
constexpr std::array<std::string_view, 12> kColumns = {"relationship", "kind",           "regime",     "reference",
                                                       "value",        "units",          "date",       "water_year",
                                                       "difference",   "change_percent", "hypothesis", "diagnostic"};

// One row's fields in column order; none for a missing value.
std::array<std::optional<std::string>, kColumns.size()> Fields(const ResultRow& row) {
  const auto number = [](const auto& value) -> std::optional<std::string> {
    if (!value) return std::nullopt;
    // fmt's "{}" prints the shortest text that reads back as the same number, so 2.5f is written
    // as 2.5.
    return fmt::format("{}", *value);
  };
  const auto text = [](const std::string& value) -> std::optional<std::string> {
    // Empty date, hypothesis and diagnostic texts become missing, while relationship, kind, regime
    // and units stay as given even when empty.
    if (value.empty()) return std::nullopt;
    return value;
  };
  const std::optional<double> change =
      row.change_percent ? std::optional<double>(std::round(*row.change_percent * 1000) / 1000) : std::nullopt;
  return {row.relationship,       row.kind,       row.regime,           row.reference ? "true" : "false",
          number(row.value),      row.units,      text(row.date),       number(row.water_year),
          number(row.difference), number(change), text(row.hypothesis), text(row.diagnostic)};
}

std::string CsvField(const std::string& text) {
  // A field is quoted only when it holds a comma, a quote or a line break, and inner quotes are
  // doubled, so a"b is written as "a""b".
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (const char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}

std::string JsonString(const std::string& text) {
  std::string quoted = "\"";
  for (const char c : text) {
    switch (c) {
      case '"':
        quoted += "\\\"";
        break;
      case '\\':
        quoted += "\\\\";
        break;
      case '\n':
        quoted += "\\n";
        break;
      case '\r':
        quoted += "\\r";
        break;
      case '\t':
        quoted += "\\t";
        break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          quoted += fmt::format("\\u{:04x}", static_cast<int>(c));
        } else {
          quoted += c;
        }
    }
  }
  return quoted + "\"";
}

bool IsJsonNumber(std::size_t column) {
  const std::string_view name = kColumns[column];
  return name == "value" || name == "water_year" || name == "difference" || name == "change_percent";
}

}  // namespace

void WriteResultsCsv(std::ostream& out, const std::vector<ResultRow>& rows) {
  out << fmt::format("{}\n", fmt::join(kColumns, ","));
  for (const ResultRow& row : rows) {
    const auto fields = Fields(row);
    for (std::size_t column = 0; column < fields.size(); ++column) {
      out << (column == 0 ? "" : ",") << (fields[column] ? CsvField(*fields[column]) : "");
    }
    out << "\n";
  }
}

void WriteResultsJson(std::ostream& out, const std::vector<ResultRow>& rows) {
  out << "{\"results\": [";
  for (std::size_t index = 0; index < rows.size(); ++index) {
    const auto fields = Fields(rows[index]);
    out << (index == 0 ? "\n  {" : ",\n  {");
    for (std::size_t column = 0; column < fields.size(); ++column) {
      out << (column == 0 ? "" : ", ") << JsonString(std::string(kColumns[column])) << ": ";
      if (!fields[column]) {
        out << "null";
      } else if (IsJsonNumber(column) || kColumns[column] == "reference") {
        // The numeric columns are written bare, and so is reference, whose true or false becomes a
        // JSON boolean.
        out << *fields[column];
      } else {
        out << JsonString(*fields[column]);
      }
    }
    out << "}";
  }
  // An empty row list gives {"results": []} on one line.
  out << (rows.empty() ? "]}\n" : "\n]}\n");
}

}  // namespace quor::cli
