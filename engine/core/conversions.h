// Conversions between texts and numbers as the project files and the Parts of the system expect.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace quor {

// The value of the number at the start of a text ("12abc" is 12, "abc" is 0); blanks, tabs and
// line feeds inside the number are skipped.
double LeadingNumber(std::string_view text);

// LeadingNumber, but none for a number beyond the range of a double.
std::optional<double> CheckedLeadingNumber(std::string_view text);

// The value of a numeric text (see IsNumeric); none for another text and for a number beyond the range
// of a double, which LeadingNumber reads as 0.
std::optional<double> CheckedNumber(std::string_view text);

// Rounds a half to the even neighbour ("banker's rounding"), to a whole number; raises "Overflow" for a
// value that no 64-bit integer holds.
std::int64_t RoundHalfEven(double value);

// Rounds a half to the even neighbour at `decimals` places.
double RoundHalfEven(double value, int decimals);

// True when the whole text (blanks around allowed) is a decimal number, optionally signed and
// with an exponent.
bool IsNumeric(std::string_view text);

// The value LeadingNumber gives a text that IsNumeric accepts; none for another text.
std::optional<double> NumericValue(std::string_view text);

// The same as a single, -901 (the missing value) for a text that is not numeric: a number read back from
// an attribute or element text of a document the compute wrote.
float NumberOrMissing(std::string_view text);

// The value of a text of a data file's usual form, [-]digits[.digits] without blanks, checked and read in
// one pass; none for any other text and for a number that no double holds, which NumericValue then
// reads the general way.
std::optional<double> PlainDecimal(std::string_view text);

// "true"/"false" in any letter case, or numeric text (0 false, anything else true); none otherwise.
std::optional<bool> BoolFromText(std::string_view text);

// The text of a Boolean as the writers put it: "true" or "false".
std::string_view BoolText(bool value);

// floor(x * 10^d + 0.5) / 10^d, with the product taken in double precision and then to its fifteen
// significant decimal digits before the half is added, as decimal arithmetic on that product does:
// 0.4994995 rounds to 0.499499 at six decimals, because its single-precision value lies just below.
float RoundDecimalHalfUp(float value, int decimals);

}  // namespace quor
