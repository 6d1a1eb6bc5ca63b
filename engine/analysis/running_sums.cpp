#include "engine/analysis/running_sums.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <optional>
#include <span>

namespace quor {

namespace {

// The binary exponents (biased, as a float holds them) of the values the fixed point sums: zero,
// subnormal and NaN values add nothing, and values beyond the limit add the limit.
struct ExponentRange {
  int lowest = 255;
  int highest = 0;
};

int BiasedExponent(float value) {
  const auto bits = std::bit_cast<std::uint32_t>(std::clamp(value, -kFixedPointLimit, kFixedPointLimit));
  return static_cast<int>((bits >> 23U) & 0xFFU);
}

ExponentRange ExponentsOf(std::span<const float> values) {
  ExponentRange range;
  for (const float value : values) {
    const int exponent = std::isnan(value) ? 0 : BiasedExponent(value);
    if (exponent == 0) continue;
    range.lowest = std::min(range.lowest, exponent);
    range.highest = std::max(range.highest, exponent);
  }
  return range;
}

// A value is its 24-bit significand times 2^(exponent - 150). At a fixed point of `fraction_bits` bits
// every value is a whole number when the smallest exponent gives no negative shift, so that the
// narrow sums are ToFixedPoint's scaled down exactly; and no sum leaves 64 bits when every value's
// magnitude, below 2^(exponent - 126 + fraction_bits), times the number of days stays below 2^63.
std::optional<int> NarrowFractionBits(ExponentRange range, std::size_t days) {
  if (range.lowest > range.highest) return 0;  // nothing adds
  const int fraction_bits = std::max(0, 150 - range.lowest);
  if (fraction_bits > kFixedPointFractionBits) return std::nullopt;
  const int magnitude_bits = range.highest - 126 + fraction_bits;
  if (magnitude_bits + std::bit_width(days) > 63) return std::nullopt;
  return fraction_bits;
}

// Fills `sums` (days + 1 entries) with the running sums of the days first .. first + days - 1 of the
// series, each value made a whole number by `whole`.
template <class Sum, class Whole>
void Accumulate(const DailySeries& series, std::int32_t first, std::int32_t days, std::vector<Sum>& sums,
                const Whole& whole) {
  sums.reserve(static_cast<std::size_t>(days) + 1);
  Sum sum = 0;
  sums.push_back(sum);
  for (std::int32_t day = first; day < first + days; ++day) {
    if (series.Contains(day)) sum += whole(series.At(day));
    sums.push_back(sum);
  }
}

}  // namespace

RunningSums::RunningSums(const DailySeries& series, std::int32_t first, std::int32_t days) {
  const std::optional<int> fraction_bits =
      NarrowFractionBits(ExponentsOf(series.values), static_cast<std::size_t>(std::max(days, 0)));
  if (fraction_bits) {
    narrow_unit_ = std::ldexp(1.0, -*fraction_bits);
    Accumulate(series, first, days, narrow_,
               [bits = *fraction_bits](float value) { return ScaledToWhole<std::int64_t>(value, bits); });
  } else {
    Accumulate(series, first, days, wide_, [](float value) { return ToFixedPoint(value); });
  }
}

}  // namespace quor
