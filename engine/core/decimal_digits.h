// A number as decimal digits, so that rounding and formatting work on the digits people read.
#pragma once

#include <string>

namespace quor {

// value = (negative ? -1 : 1) * 0.d1 d2 d3 ... * 10^exponent; no leading zeros in digits.
struct DecimalDigits {
  bool negative = false;
  std::string digits;  // empty for zero
  int exponent = 0;
};

// The shortest digits that read back as the same value.
DecimalDigits ToDecimalDigits(double value);
DecimalDigits ToDecimalDigits(float value);

// Keeps `decimals` places after the decimal point, rounding a half away from zero.
DecimalDigits RoundHalfAwayFromZero(DecimalDigits number, int decimals);

// Keeps `decimals` places after the decimal point, rounding a half towards positive infinity.
DecimalDigits RoundHalfUp(DecimalDigits number, int decimals);

double ToDouble(const DecimalDigits& number);

}  // namespace quor
