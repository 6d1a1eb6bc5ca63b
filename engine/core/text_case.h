// Letter case and blanks of texts: names compared without regard to ASCII letter case, as file
// extensions and keywords are compared, and the blanks each format trims around its fields.
#pragma once

#include <string>
#include <string_view>

namespace quor {

// The blanks the formats trim; each reader keeps the set of its format.
inline constexpr std::string_view kSpaces = " ";
inline constexpr std::string_view kSpacesAndTabs = " \t";
// Around the fields of a CSV or catalog line (a CR of a line ended by CR LF included).
inline constexpr std::string_view kLineBlanks = " \t\r";
// Around a number's text.
inline constexpr std::string_view kNumberBlanks = " \t\n\r";
// What std::isspace accepts in the C locale.
inline constexpr std::string_view kWhitespace = " \t\n\v\f\r";

// `text` without the characters of `blanks` at its start and end; at its end only.
std::string_view Trim(std::string_view text, std::string_view blanks);
std::string_view TrimEnd(std::string_view text, std::string_view blanks);

std::string LowerCase(std::string_view text);
std::string UpperCase(std::string_view text);
bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix);
bool EndsWithIgnoringCase(std::string_view text, std::string_view suffix);

}  // namespace quor
