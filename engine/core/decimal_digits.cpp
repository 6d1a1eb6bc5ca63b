/*
 * Converts floats and doubles to a sign, a digit string and a power of ten, rounds that form to a
 * number of decimal places, and turns it back into a double. The rounding functions choose the
 * direction from the first dropped digit, and for negatives in RoundHalfUp from whether the rest
 * is exactly a half, then hand it to Truncate, which cuts the digits and carries. Zero is an empty
 * digit string throughout.
 */
#include "engine/core/decimal_digits.h"

#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

namespace quor {

namespace {

template <typename Number>
DecimalDigits FromShortestScientific(Number value) {
  DecimalDigits result;
  // Zero, infinities and NaN all come back as the empty (zero) value.
  if (value == 0 || !std::isfinite(value)) return result;
  char buffer[64];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
  const std::string text(buffer, end);
  std::size_t pos = 0;
  if (text[pos] == '-') {
    result.negative = true;
    ++pos;
  }
  const std::size_t e_pos = text.find('e');
  for (std::size_t i = pos; i < e_pos; ++i) {
    if (text[i] != '.') result.digits += text[i];
  }
  // Scientific form has one digit before the point, so the exponent grows by one for the 0.d1d2...
  // form: 123.45 is "1.2345e+02", giving digits "12345" and exponent 3.
  result.exponent = std::stoi(text.substr(e_pos + 1)) + 1;
  while (!result.digits.empty() && result.digits.back() == '0') result.digits.pop_back();
  return result;
}

// Drops the digits after `decimals` places; `round_up` adds one unit in the last kept place.
DecimalDigits Truncate(DecimalDigits number, int decimals, bool round_up) {
  const int keep = number.exponent + decimals;
  // Every kept place lies beyond the digits, so the result is zero, or one unit at 10^-decimals,
  // which as 0.1 × 10^exponent needs exponent -decimals + 1.
  if (keep < 0) return round_up ? DecimalDigits{number.negative, "1", -decimals + 1} : DecimalDigits{};
  if (static_cast<std::size_t>(keep) >= number.digits.size()) return number;
  number.digits.resize(static_cast<std::size_t>(keep));
  if (round_up) {
    int i = keep - 1;
    // Carry example: 0.996 to two decimals keeps "99", both become '0', a '1' goes in front and
    // the exponent rises, giving "100" at exponent 1, trimmed to "1", the value 1.
    while (i >= 0 && number.digits[static_cast<std::size_t>(i)] == '9') {
      number.digits[static_cast<std::size_t>(i)] = '0';
      --i;
    }
    if (i < 0) {
      number.digits.insert(number.digits.begin(), '1');
      ++number.exponent;
    } else {
      ++number.digits[static_cast<std::size_t>(i)];
    }
  }
  while (!number.digits.empty() && number.digits.back() == '0') number.digits.pop_back();
  if (number.digits.empty()) return DecimalDigits{};
  return number;
}

// The first dropped digit when keeping `decimals` places, or '0' when nothing is dropped.
char FirstDroppedDigit(const DecimalDigits& number, int decimals) {
  const int keep = number.exponent + decimals;
  if (keep < 0) return '0';
  if (static_cast<std::size_t>(keep) >= number.digits.size()) return '0';
  return number.digits[static_cast<std::size_t>(keep)];
}

// True when the dropped digits are exactly one half (a 5 followed by nothing).
bool DroppedIsExactHalf(const DecimalDigits& number, int decimals) {
  const int keep = number.exponent + decimals;
  return keep >= 0 && static_cast<std::size_t>(keep) + 1 == number.digits.size() &&
         number.digits[static_cast<std::size_t>(keep)] == '5';
}

}  // namespace

DecimalDigits ToDecimalDigits(double value) { return FromShortestScientific(value); }
DecimalDigits ToDecimalDigits(float value) { return FromShortestScientific(value); }

DecimalDigits RoundHalfAwayFromZero(DecimalDigits number, int decimals) {
  const bool round_up = FirstDroppedDigit(number, decimals) >= '5';
  return Truncate(std::move(number), decimals, round_up);
}

DecimalDigits RoundHalfUp(DecimalDigits number, int decimals) {
  const char first = FirstDroppedDigit(number, decimals);
  // Towards +infinity: a negative half rounds to the smaller magnitude.
  const bool away =
      number.negative ? (first > '5' || (first == '5' && !DroppedIsExactHalf(number, decimals))) : first >= '5';
  return Truncate(std::move(number), decimals, away);
}

double ToDouble(const DecimalDigits& number) {
  if (number.digits.empty()) return 0.0;
  const std::string text = (number.negative ? "-0." : "0.") + number.digits + "e" + std::to_string(number.exponent);
  double value = 0.0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

}  // namespace quor
