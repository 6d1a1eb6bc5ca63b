#include "cli/dated_values_reader.h"

#include <fstream>
#include <optional>

#include "cli/cli_error.h"
#include "engine/core/conversions.h"
#include "engine/core/enumerations.h"

namespace quor::cli {

namespace {

std::vector<std::string> SplitFields(const std::string& line, char delimiter) {
  std::vector<std::string> fields;
  std::size_t begin = 0;
  while (true) {
    const std::size_t end = line.find(delimiter, begin);
    std::string field = line.substr(begin, end - begin);
    const std::size_t first = field.find_first_not_of(" \"");
    const std::size_t last = field.find_last_not_of(" \"");
    fields.push_back(first == std::string::npos ? std::string{} : field.substr(first, last - first + 1));
    if (end == std::string::npos) return fields;
    begin = end + 1;
  }
}

// Agency files: "#" comments, a header line, a format line ("5s 15s 20d ..."), then the rows.
bool IsFormatLine(const std::vector<std::string>& fields) {
  for (const auto& field : fields) {
    if (field.empty() || (field.back() != 's' && field.back() != 'd' && field.back() != 'n')) return false;
  }
  return true;
}

struct Layout {
  char delimiter = ',';
  std::size_t date_column = 0;
  std::size_t value_column = 1;
};

std::size_t ChooseValueColumn(const std::filesystem::path& file, int line, const std::vector<std::string>& header,
                              std::size_t date_column, const std::string& column) {
  if (column.empty()) {
    for (std::size_t i = date_column + 1; i < header.size(); ++i) {
      if (!header[i].ends_with("_cd")) return i;
    }
    return date_column + 1;
  }
  if (IsNumeric(column)) return static_cast<std::size_t>(LeadingNumber(column)) - 1;
  for (std::size_t i = 0; i < header.size(); ++i) {
    if (header[i] == column) return i;
  }
  Raise(CliErrorId::ImportColumnNotFound, file.string(), line, column);
}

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
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line.front() == '#') continue;
    const char delimiter = line.find('\t') != std::string::npos ? '\t' : ',';
    const std::vector<std::string> fields = SplitFields(line, delimiter);
    if (!layout) {
      layout = Layout{delimiter, 0, 1};
      if (!ParseDateText(fields[0]).has_value()) {
        // A header line names the columns; the value column is chosen by name or number.
        layout->date_column = FindDateColumn(fields);
        layout->value_column = ChooseValueColumn(file, line_number, fields, layout->date_column, column);
        continue;
      }
      if (!column.empty()) layout->value_column = ChooseValueColumn(file, line_number, {}, 0, column);
    }
    if (IsFormatLine(fields) && result.rows.empty()) continue;
    if (fields.size() <= std::max(layout->date_column, layout->value_column)) {
      Raise(CliErrorId::ImportMissingField, file.string(), line_number,
            std::max(layout->date_column, layout->value_column) + 1, line);
    }
    const auto date = ParseDateText(fields[layout->date_column]);
    if (!date) Raise(CliErrorId::ImportBadDate, file.string(), line_number, fields[layout->date_column]);
    const std::string& text = fields[layout->value_column];
    DatedValue row{*date, kMissingValue, line_number};
    if (IsNumeric(text)) {
      row.value = static_cast<float>(LeadingNumber(text));
    } else {
      ++result.missing;
    }
    result.rows.push_back(row);
  }
  if (result.rows.empty()) Raise(CliErrorId::ImportNoValues, file.string());
  return result;
}

}  // namespace quor::cli
