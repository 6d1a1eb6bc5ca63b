/*
 * Reads a delimited file of dates and values into rows that keep their source line numbers, and
 * counts the values read as missing. ReadDatedValues drives one loop over the lines. It skips
 * blank and "#" lines and splits each remaining line with FieldsOf. The first such line fixes a
 * Layout: taken from a header through FindDateColumn and ChooseValueColumn, or left at columns 0
 * and 1 when that line already starts with a date. Each later line becomes a DatedValue through
 * ParseDateText and ValueOf. A failure raises through Raise with the file name and, where known,
 * the line number, so no partial result is returned.
 */
#include "cli/dated_values_reader.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <optional>
#include <string_view>

#include "cli/cli_error.h"
#include "cli/csv_fields.h"
#include "engine/core/checked_integer.h"
#include "engine/core/conversions.h"
#include "engine/core/enumerations.h"

namespace quor::cli {

namespace {

// Values of the stored single-precision type; a larger one would be stored as infinity.
constexpr double kLargestValue = std::numeric_limits<float>::max();
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// When a quoted field is not closed, SplitCsvLine gives no fields; that becomes ImportOpenQuote
// quoting the whole line. Otherwise the vector is moved out of the optional.
std::vector<std::string> FieldsOf(const std::filesystem::path& file, int line_number, const std::string& line,
                                  char delimiter) {
  std::optional<std::vector<std::string>> fields = SplitCsvLine(line, delimiter);
  if (!fields) Raise(CliErrorId::ImportOpenQuote, file.string(), line_number, line);
  return std::move(*fields);
}

// The value of a field: missing (-901, counted) when empty or not a number ("NaN" and "inf" included),
// refused when beyond the stored type's range.
float ValueOf(const std::filesystem::path& file, int line_number, const std::string& field, int& missing) {
  // Grouping commas go first, so "1,234.5" reads as 1234.5. In a comma-delimited file this only
  // applies to a quoted field, because an unquoted comma has already split the field.
  const std::string text = WithoutThousandsSeparators(field);
  // `missing` is shared by reference across every row of one file, so it ends up as the file's
  // total in DatedValues::missing.
  if (!IsNumeric(text)) {
    ++missing;
    return kMissingValue;
  }
  // CheckedNumber can still give none for text that IsNumeric accepted. A value beyond float's
  // largest finite value, such as 1e39, is refused instead of being stored as infinity.
  const std::optional<double> value = CheckedNumber(text);
  if (!value || std::fabs(*value) > kLargestValue)
    Raise(CliErrorId::ImportValueRange, file.string(), line_number, field);
  return static_cast<float>(*value);
}

// Agency files: "#" comments, a header line, a format line ("5s 15s 20d ..."), then the rows.
bool IsFormatLine(const std::vector<std::string>& fields) {
  // A line counts as a format line only if every field ends in s, d or n, such as fields 5s, 15s
  // and 20d. An empty field rules the line out.
  for (const auto& field : fields) {
    if (field.empty() || (field.back() != 's' && field.back() != 'd' && field.back() != 'n')) return false;
  }
  return true;
}

// The defaults (comma, date in column 0, value in column 1) are the layout of a headerless CSV.
struct Layout {
  char delimiter = ',';
  std::size_t date_column = 0;
  std::size_t value_column = 1;
};

// Picks the column in one of three ways. With an empty `column`, it takes the first column after
// the date whose header does not end in "_cd". Header "date, flow_cd, flow" gives index 2, and
// with no such column it falls back to date_column + 1. A number is 1-based, so "3" gives index 2,
// and 0 or less raises ImportBadColumn. Any other text must equal a header name exactly, or
// ImportColumnNotFound is raised.
std::size_t ChooseValueColumn(const std::filesystem::path& file, int line, const std::vector<std::string>& header,
                              std::size_t date_column, const std::string& column) {
  if (column.empty()) {
    for (std::size_t i = date_column + 1; i < header.size(); ++i) {
      if (!header[i].ends_with("_cd")) return i;
    }
    return date_column + 1;
  }
  if (IsNumeric(column)) {
    // A fractional number is truncated toward zero. A number too large for int32 gives none and
    // raises ImportBadColumn.
    const std::optional<std::int32_t> number = CheckedWhole<std::int32_t>(LeadingNumber(column), Rounding::kTowardZero);
    if (!number || *number < 1) Raise(CliErrorId::ImportBadColumn, column);
    return static_cast<std::size_t>(*number - 1);
  }
  for (std::size_t i = 0; i < header.size(); ++i) {
    if (header[i] == column) return i;
  }
  Raise(CliErrorId::ImportColumnNotFound, file.string(), line, column);
}

// Only these three exact spellings match. A header with none of them keeps the date in column 0.
std::size_t FindDateColumn(const std::vector<std::string>& header) {
  for (std::size_t i = 0; i < header.size(); ++i) {
    if (header[i] == "datetime" || header[i] == "date" || header[i] == "Date") return i;
  }
  return 0;
}

}  // namespace

DatedValues ReadDatedValues(const std::filesystem::path& file, const std::string& column) {
  std::ifstream input(file);
  if (!input) Raise(CliErrorId::ImportCannotOpen, file.string());
  DatedValues result;
  std::optional<Layout> layout;
  std::string line;
  int line_number = 0;
  while (std::getline(input, line)) {
    ++line_number;
    // A line ending in CR LF is trimmed, so the last field does not carry '\r' into number or date
    // parsing.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Only the first line can start with the byte order mark, so it is stripped there and nowhere
    // else.
    if (line_number == 1 && line.starts_with(kByteOrderMark)) line.erase(0, kByteOrderMark.size());
    // Blank and "#" lines are skipped before the layout is decided, so a comment block never
    // becomes the header.
    if (line.empty() || line.front() == '#') continue;
    // The delimiter is chosen per line: a line holding any tab, even inside quotes, is split at
    // tabs, and any other line at commas.
    const char delimiter = line.find('\t') != std::string::npos ? '\t' : ',';
    const std::vector<std::string> fields = FieldsOf(file, line_number, line, delimiter);
    // The first line that survives the skips decides the layout. If its first field parses as a
    // date there is no header and the line is read as data; otherwise it is the header and is
    // consumed.
    if (!layout) {
      layout = Layout{delimiter, 0, 1};
      if (!ParseDateText(fields[0]).has_value()) {
        // A header line names the columns; the value column is chosen by name or number.
        layout->date_column = FindDateColumn(fields);
        layout->value_column = ChooseValueColumn(file, line_number, fields, layout->date_column, column);
        continue;
      }
      // Without a header an empty header list is passed, so a numbered column works but a named
      // one always raises ImportColumnNotFound.
      if (!column.empty()) layout->value_column = ChooseValueColumn(file, line_number, {}, 0, column);
    }
    // The format line is skipped only while no row has been stored. After the first row, such a
    // line is read as data.
    if (IsFormatLine(fields) && result.rows.empty()) continue;
    // A row too short for either column raises with the 1-based count it needed; for example, a
    // value column at index 3 gives 4.
    if (fields.size() <= std::max(layout->date_column, layout->value_column)) {
      Raise(CliErrorId::ImportMissingField, file.string(), line_number,
            std::max(layout->date_column, layout->value_column) + 1, line);
    }
    const auto date = ParseDateText(fields[layout->date_column]);
    if (!date) Raise(CliErrorId::ImportBadDate, file.string(), line_number, fields[layout->date_column]);
    result.rows.push_back(
        DatedValue{*date, ValueOf(file, line_number, fields[layout->value_column], result.missing), line_number});
  }
  // A file holding only comments, a header or a format line raises ImportNoValues rather than
  // returning no rows.
  if (result.rows.empty()) Raise(CliErrorId::ImportNoValues, file.string());
  return result;
}

}  // namespace quor::cli
