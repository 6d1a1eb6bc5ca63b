#include "engine/core/conversions.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <iterator>
#include <string>

#include "engine/core/checked_integer.h"
#include "engine/core/decimal_digits.h"
#include "engine/core/enumerations.h"
#include "engine/core/error.h"
#include "engine/core/text_case.h"

namespace quor {

namespace {

bool IsSkippedBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Length of the decimal number at the start of `text` (sign, digits, point, exponent), or 0.
std::size_t NumberPrefixLength(std::string_view text) {
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
  }
  if (digits == 0) return 0;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E' || text[i] == 'd' || text[i] == 'D')) {
    std::size_t j = i + 1;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
    if (j < text.size() && IsDigit(text[j])) {
      while (j < text.size() && IsDigit(text[j])) ++j;
      i = j;
    }
  }
  return i;
}

// Up to this many digits a whole number is an exact double, as is every power of ten it may be divided by.
constexpr int kExactDigits = 15;
constexpr std::array<double, kExactDigits + 1> kExactPowersOfTen = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                                    1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// 10^decimals: a power up to 10^15 is exact, and pow gives that same value, so the table only saves the
// call that the rounding of every record of a change scan made.
double ScaleOfDecimals(int decimals) {
  if (decimals >= 0 && decimals <= kExactDigits) return kExactPowersOfTen[static_cast<std::size_t>(decimals)];
  return std::pow(10.0, decimals);
}

// The digits of an unsigned plain decimal, digits[.digits] with a digit before or after the point as ".5"
// and "5." have: the first kExactDigits of them as a whole number, how many there are, and how many follow
// the point.
struct PlainDigits {
  std::uint64_t whole = 0;
  int count = 0;
  int decimals = 0;
};

std::optional<PlainDigits> PlainDigitsOf(std::string_view text) {
  PlainDigits digits;
  bool point = false;
  for (const char c : text) {
    if (IsDigit(c)) {
      if (++digits.count <= kExactDigits) digits.whole = digits.whole * 10 + static_cast<std::uint64_t>(c - '0');
      if (point) ++digits.decimals;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      return std::nullopt;
    }
  }
  if (digits.count == 0) return std::nullopt;
  return digits;
}

// The value of a decimal number text; none when no double holds it (too large or too small).
std::optional<double> ParseDecimal(std::string_view number) {
  // The exponent letter "d" and a leading "+" are ours, not from_chars'; only such texts are copied.
  if (number.find_first_of("dD") != std::string_view::npos) {
    std::string standard(number);
    std::ranges::replace_if(
        standard, [](char c) { return c == 'd' || c == 'D'; }, 'e');
    return ParseDecimal(standard);
  }
  if (!number.empty() && number.front() == '+') number.remove_prefix(1);
  double value = 0.0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  if (error != std::errc{}) return std::nullopt;
  return value;
}

}  // namespace

std::optional<double> CheckedLeadingNumber(std::string_view text) {
  // Blanks inside the number are skipped; a text without any (a data file's usual field) needs no copy.
  if (std::ranges::any_of(text, IsSkippedBlank)) {
    std::string compact;
    std::ranges::copy_if(text, std::back_inserter(compact), [](char c) { return !IsSkippedBlank(c); });
    return CheckedLeadingNumber(compact);
  }
  const std::size_t length = NumberPrefixLength(text);
  return length == 0 ? 0.0 : ParseDecimal(text.substr(0, length));
}

double LeadingNumber(std::string_view text) { return CheckedLeadingNumber(text).value_or(0.0); }

std::optional<double> CheckedNumber(std::string_view text) {
  if (!IsNumeric(text)) return std::nullopt;
  return CheckedLeadingNumber(text);
}

std::int64_t RoundHalfEven(double value) {
  const std::optional<std::int64_t> whole = CheckedWhole<std::int64_t>(value);
  if (!whole) Raise(ErrorId::Overflow);
  return *whole;
}

double RoundHalfEven(double value, int decimals) {
  const double scale = ScaleOfDecimals(decimals);
  return std::nearbyint(value * scale) / scale;
}

bool IsNumeric(std::string_view text) {
  const std::string_view trimmed = Trim(text, kNumberBlanks);
  return !trimmed.empty() && NumberPrefixLength(trimmed) == trimmed.size();
}

std::optional<double> NumericValue(std::string_view text) {
  if (const std::optional<double> plain = PlainDecimal(text)) return *plain;
  if (!IsNumeric(text)) return std::nullopt;
  return LeadingNumber(text);
}

float NumberOrMissing(std::string_view text) {
  const std::optional<double> value = NumericValue(text);
  return value ? static_cast<float>(*value) : kMissingValue;
}

// The whole number and the power of ten being exact, one division rounds their quotient as from_chars
// rounds the text, to the bit; longer texts are left to from_chars.
std::optional<double> PlainDecimal(std::string_view text) {
  const bool negative = text.starts_with('-');
  const std::optional<PlainDigits> digits = PlainDigitsOf(text.substr(negative ? 1 : 0));
  if (!digits) return std::nullopt;
  if (digits->count > kExactDigits) return ParseDecimal(text);
  const double value =
      static_cast<double>(digits->whole) / kExactPowersOfTen.at(static_cast<std::size_t>(digits->decimals));
  return negative ? -value : value;
}

std::optional<bool> BoolFromText(std::string_view text) {
  const std::string_view trimmed = Trim(text, kNumberBlanks);
  const std::string lower = LowerCase(trimmed);
  if (lower == "true") return true;
  if (lower == "false") return false;
  if (IsNumeric(trimmed)) return LeadingNumber(trimmed) != 0.0;
  return std::nullopt;
}

std::string_view BoolText(bool value) { return value ? "true" : "false"; }

float RoundDecimalHalfUp(float value, int decimals) {
  const double scale = ScaleOfDecimals(decimals);
  const double product = static_cast<double>(value) * scale;
  double product_digits = 0.0;
  const std::string text = fmt::format("{:.14e}", product);
  std::from_chars(text.data(), text.data() + text.size(), product_digits);
  return static_cast<float>(ToDouble(RoundHalfUp(ToDecimalDigits(product_digits), 0)) / scale);
}

}  // namespace quor
