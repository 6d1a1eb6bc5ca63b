/*
 * Splits one line of delimited text into space-trimmed fields, reading double-quoted fields with
 * doubled quotes inside, and strips thousands separators from numbers written in exactly the
 * grouped form.
 */
#include "cli/csv_fields.h"

#include <cctype>

namespace quor::cli {

namespace {

// Trims spaces only, not tabs; an empty or all-space view gives an empty string.
std::string TrimBlanks(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// Reads the quoted field that starts at `at` (its opening quote); gives the position after the closing
// quote, or none when the line ends first.
std::optional<std::size_t> ReadQuoted(std::string_view line, std::size_t at, std::string& field) {
  // A doubled quote adds one quote and skips the second, so "a""b" gives the field a"b, with the
  // position after its last quote returned.
  for (std::size_t i = at + 1; i < line.size(); ++i) {
    if (line[i] != '"') {
      field += line[i];
    } else if (i + 1 < line.size() && line[i + 1] == '"') {
      field += '"';
      ++i;
    } else {
      return i + 1;
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::vector<std::string>> SplitCsvLine(std::string_view line, char delimiter) {
  std::vector<std::string> fields;
  std::size_t at = 0;
  while (true) {
    // The quote is looked for after skipping spaces, so a field like  "x" with leading blanks is
    // still read as quoted.
    const std::size_t start = line.find_first_not_of(' ', at);
    std::string field;
    std::size_t end = line.find(delimiter, at);
    if (start != std::string_view::npos && line[start] == '"') {
      const std::optional<std::size_t> after = ReadQuoted(line, start, field);
      // An unclosed quote fails the whole line.
      if (!after) return std::nullopt;
      end = line.find(delimiter, *after);
      // Text after the closing quote belongs to the field, as lenient readers take it.
      field += TrimBlanks(line.substr(*after, end == std::string_view::npos ? std::string_view::npos : end - *after));
    } else {
      field = TrimBlanks(line.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at));
    }
    fields.push_back(std::move(field));
    // A trailing delimiter gives one last empty field, so a, splits into two fields, and an empty
    // line gives one empty field.
    if (end == std::string_view::npos) return fields;
    at = end + 1;
  }
}

// Removes commas only when the text is an optional sign, one to three digits, then groups each of
// a comma and exactly three digits, then an optional decimal part: 1,234,567.5 becomes 1234567.5,
// while 12,34 or 1234,567 come back unchanged.
std::string WithoutThousandsSeparators(const std::string& text) {
  std::size_t i = (!text.empty() && (text[0] == '+' || text[0] == '-')) ? 1 : 0;
  std::size_t leading = 0;
  while (i < text.size() && IsDigit(text[i])) ++i, ++leading;
  if (leading == 0 || leading > 3 || i == text.size() || text[i] != ',') return text;
  while (i < text.size() && text[i] == ',') {
    for (int digit = 1; digit <= 3; ++digit) {
      if (i + static_cast<std::size_t>(digit) >= text.size() || !IsDigit(text[i + static_cast<std::size_t>(digit)])) {
        return text;
      }
    }
    // After a group, anything other than another comma, a point or the end falls to the final
    // check, so 1,2345 is kept as it is.
    i += 4;
  }
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && IsDigit(text[i])) ++i;
  }
  if (i != text.size()) return text;
  std::string plain;
  for (const char c : text) {
    if (c != ',') plain += c;
  }
  return plain;
}

}  // namespace quor::cli
