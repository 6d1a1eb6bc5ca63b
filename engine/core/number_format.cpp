#include "engine/core/number_format.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>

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

}  // namespace

std::string FormatPattern(double value, std::string_view pattern) {
  const DigitPattern parsed = ParsePattern(pattern);
  return FormatDigits(RoundHalfAwayFromZero(ToDecimalDigits(value), parsed.max_decimals), parsed);
}

std::string FormatPattern(float value, std::string_view pattern) {
  const DigitPattern parsed = ParsePattern(pattern);
  return FormatDigits(RoundHalfAwayFromZero(ToDecimalDigits(value), parsed.max_decimals), parsed);
}

std::string FormatXmlNumber(double value) { return FormatPattern(value, "0.#######"); }
std::string FormatXmlNumber(float value) { return FormatPattern(value, "0.#######"); }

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
