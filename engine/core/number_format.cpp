#include "engine/core/number_format.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <system_error>

#include "engine/core/decimal_digits.h"

namespace quor {

namespace {

struct DigitPattern {
  bool integer_digit_required = false;
  bool has_point = false;
  int required_decimals = 0;
  int max_decimals = 0;
};

DigitPattern ParsePattern(std::string_view pattern) {
  DigitPattern result;
  const std::size_t point = pattern.find('.');
  const std::string_view integer_part = pattern.substr(0, point);
  result.integer_digit_required = integer_part.find('0') != std::string_view::npos;
  if (point != std::string_view::npos) {
    result.has_point = true;
    const std::string_view decimals = pattern.substr(point + 1);
    result.max_decimals = static_cast<int>(decimals.size());
    result.required_decimals = static_cast<int>(std::count(decimals.begin(), decimals.end(), '0'));
  }
  return result;
}

std::string FormatDigits(const DecimalDigits& rounded, const DigitPattern& pattern) {
  const auto& digits = rounded.digits;
  std::string integer_text;
  for (int i = 0; i < rounded.exponent; ++i) {
    const auto index = static_cast<std::size_t>(i);
    integer_text += index < digits.size() ? digits[index] : '0';
  }
  if (integer_text.empty() && pattern.integer_digit_required) integer_text.push_back('0');

  std::string fraction;
  for (int place = 1; place <= pattern.max_decimals; ++place) {
    const int index = rounded.exponent + place - 1;
    fraction +=
        (index >= 0 && static_cast<std::size_t>(index) < digits.size()) ? digits[static_cast<std::size_t>(index)] : '0';
  }
  while (static_cast<int>(fraction.size()) > pattern.required_decimals && fraction.back() == '0') {
    fraction.pop_back();
  }

  std::string text = rounded.negative && !digits.empty() ? "-" : "";
  text += integer_text;
  if (pattern.has_point) {
    text += '.';
    text += fraction;
  }
  return text;
}

// Below this magnitude every integer is representable, so the shortest fixed-form digits of a value
// are its shortest digits: a decimal ending in zeros before the point is an integer, which reads back
// as itself and not as the value.
template <typename Number>
constexpr Number kExactIntegerBound = static_cast<Number>(std::uint64_t{1} << std::numeric_limits<Number>::digits);

// The pattern's text straight from the shortest fixed-form digits, when they need no rounding; nullopt
// for values that do (or for zero, infinities and NaN, which the digit path handles).
template <typename Number>
std::optional<std::string> FormatUnrounded(Number value, const DigitPattern& pattern) {
  if (value == 0 || !(std::fabs(value) < kExactIntegerBound<Number>)) return std::nullopt;
  char buffer[64];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  // A tiny value has more decimals than the buffer holds, and so more than any pattern keeps.
  if (ec != std::errc()) return std::nullopt;
  const std::string_view fixed(buffer, static_cast<std::size_t>(end - buffer));
  const std::size_t point = fixed.find('.');
  const std::string_view fraction = point == std::string_view::npos ? std::string_view() : fixed.substr(point + 1);
  if (static_cast<int>(fraction.size()) > pattern.max_decimals) return std::nullopt;
  std::string_view integer = fixed.substr(0, point);
  const bool negative = integer.front() == '-';
  if (negative) integer.remove_prefix(1);
  std::string text;
  text.reserve(fixed.size() + static_cast<std::size_t>(pattern.required_decimals) + 2);
  if (negative) text += '-';
  if (integer != "0" || pattern.integer_digit_required) text += integer;
  if (pattern.has_point) {
    text += '.';
    text += fraction;
    if (static_cast<int>(fraction.size()) < pattern.required_decimals) {
      text.append(static_cast<std::size_t>(pattern.required_decimals) - fraction.size(), '0');
    }
  }
  return text;
}

template <typename Number>
std::string FormatByPattern(Number value, const DigitPattern& pattern) {
  if (std::optional<std::string> text = FormatUnrounded(value, pattern)) return std::move(*text);
  return FormatDigits(RoundHalfAwayFromZero(ToDecimalDigits(value), pattern.max_decimals), pattern);
}

// Parsed once: XML numbers are the bulk of what the arrays documents hold.
const DigitPattern kXmlNumberPattern = ParsePattern("0.#######");

}  // namespace

std::string FormatPattern(double value, std::string_view pattern) {
  return FormatByPattern(value, ParsePattern(pattern));
}
std::string FormatPattern(float value, std::string_view pattern) {
  return FormatByPattern(value, ParsePattern(pattern));
}

std::string FormatXmlNumber(double value) { return FormatByPattern(value, kXmlNumberPattern); }
std::string FormatXmlNumber(float value) { return FormatByPattern(value, kXmlNumberPattern); }

std::string SingleText(float value) {
  if (value == 0.0F) return "0";
  std::string text = fmt::format("{:.7g}", static_cast<double>(value));
  const std::size_t e = text.find('e');
  if (e == std::string::npos) return text;
  // Exponent form as "1.5E-05": capital E, sign, at least two digits.
  std::string mantissa = text.substr(0, e);
  const int exponent = std::atoi(text.c_str() + e + 1);
  return fmt::format("{}E{}{:02d}", mantissa, exponent < 0 ? '-' : '+', std::abs(exponent));
}

}  // namespace quor
