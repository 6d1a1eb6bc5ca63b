// The one way a number read from a file or typed by a user becomes an integer: rounded, then refused
// when the integer type cannot hold it (a cast would be undefined behaviour).
#pragma once

#include <cmath>
#include <concepts>
#include <limits>
#include <optional>
#include <string_view>

namespace quor {

enum class Rounding { kHalfEven, kTowardZero };

// `value` rounded as asked, when Whole can hold it; none for NaN, infinities and values out of range.
template <std::integral Whole>
std::optional<Whole> CheckedWhole(double value, Rounding rounding = Rounding::kHalfEven) {
  const double whole = rounding == Rounding::kHalfEven ? std::nearbyint(value) : std::trunc(value);
  // Both bounds are exact doubles: the lowest value is 0 or a power of two, and so is highest + 1.
  const auto lowest = static_cast<double>(std::numeric_limits<Whole>::lowest());
  const double past_highest = std::ldexp(1.0, std::numeric_limits<Whole>::digits);
  if (!(whole >= lowest && whole < past_highest)) return std::nullopt;
  return static_cast<Whole>(whole);
}

// The whole number of a numeric text (blanks around allowed, half to even); raises "Type mismatch" for
// a text that is not a number and "Overflow" for one out of range, both naming the text and `place`.
template <std::integral Whole>
Whole WholeOfField(std::string_view text, std::string_view place);

// As the field readers of the original files take a number: the number at the start of the text, 0 for
// none ("12abc" is 12, "abc" is 0); out of range raises "Overflow" naming the text and `place`.
template <std::integral Whole>
Whole WholeOfLeadingNumber(std::string_view text, std::string_view place, Rounding rounding = Rounding::kHalfEven);

}  // namespace quor
