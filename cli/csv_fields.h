// Splitting a line of a delimited file into fields as CSV does (RFC 4180): a field in double quotes may
// hold the delimiter, and "" inside it stands for one quote.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quor::cli {

// The fields of one line, blanks around unquoted fields dropped; none when a quoted field is not closed
// on the line.
std::optional<std::vector<std::string>> SplitCsvLine(std::string_view line, char delimiter);

// "1,234.5" as "1234.5": a number whose thousands are grouped with commas, without them; any other text
// as it is.
std::string WithoutThousandsSeparators(const std::string& text);

}  // namespace quor::cli
