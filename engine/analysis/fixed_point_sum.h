// Exact sums of single-precision values, held as fixed-point integers. Integer addition is associative,
// so a window's sum taken from running totals equals the sum of its days bit for bit, and a mean over a
// long window costs the same as one over a short one.
#pragma once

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

inline FixedPointSum ToFixedPoint(float value) {
  if (std::isnan(value)) return 0;
  const float bounded = std::fmax(-kFixedPointLimit, std::fmin(kFixedPointLimit, value));
  const long double scaled = std::ldexp(static_cast<long double>(bounded), kFixedPointFractionBits);
  return static_cast<FixedPointSum>(static_cast<FixedPointWide>(scaled));
}

inline double FromFixedPoint(FixedPointSum sum) {
  return std::ldexp(static_cast<double>(static_cast<FixedPointWide>(sum)), -kFixedPointFractionBits);
}

// The mean of `count` values whose fixed-point sum is `sum`, as a single-precision value.
inline float FixedPointMean(FixedPointSum sum, std::int64_t count) {
  return static_cast<float>(FromFixedPoint(sum) / static_cast<double>(count));
}

}  // namespace quor
