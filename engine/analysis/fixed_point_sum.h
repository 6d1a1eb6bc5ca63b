// Exact sums of single-precision values, held as fixed-point integers. Integer addition is associative,
// so a window's sum taken from running totals equals the sum of its days bit for bit, and a mean over a
// long window costs the same as one over a short one.
#pragma once

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

namespace quor {

__extension__ using FixedPointWide = __int128;
__extension__ using FixedPointSum = unsigned __int128;  // wraps on overflow; differences stay exact

// 2^-56 resolves every single-precision value from about 1E-10 upward exactly.
inline constexpr int kFixedPointFractionBits = 56;
// Beyond 2^62 (4.6E+18) a value saturates: no flow or stage comes near it, and the sums of a century of
// days then still fit.
inline constexpr float kFixedPointLimit = 4.611686e18F;

// The value times 2^56, its fraction beyond that cut off toward zero. Taken from the value's bits: a
// float is its 24-bit significand times a power of two, so the scaling is a shift.
inline FixedPointSum ToFixedPoint(float value) {
  if (std::isnan(value)) return 0;
  const auto bits = std::bit_cast<std::uint32_t>(std::clamp(value, -kFixedPointLimit, kFixedPointLimit));
  const auto biased_exponent = static_cast<int>((bits >> 23U) & 0xFFU);
  // Zero and subnormal values lie far below the resolution.
  if (biased_exponent == 0) return 0;
  const FixedPointSum significand = (bits & 0x7FFFFFU) | 0x800000U;
  // value = significand * 2^(biased_exponent - 150)
  const int shift = biased_exponent - 150 + kFixedPointFractionBits;
  const FixedPointSum magnitude = shift >= 0 ? significand << shift : (shift > -32 ? significand >> -shift : 0);
  return (bits >> 31U) != 0 ? -magnitude : magnitude;
}

// 2^-56: a product with it is exact, as the sum converted is a whole number.
inline constexpr double kFixedPointUnit = 1.0 / static_cast<double>(std::uint64_t{1} << kFixedPointFractionBits);

inline double FromFixedPoint(FixedPointSum sum) {
  return static_cast<double>(static_cast<FixedPointWide>(sum)) * kFixedPointUnit;
}

// The mean of `count` values whose fixed-point sum is `sum`, as a single-precision value.
inline float FixedPointMean(FixedPointSum sum, std::int64_t count) {
  return static_cast<float>(FromFixedPoint(sum) / static_cast<double>(count));
}

}  // namespace quor
