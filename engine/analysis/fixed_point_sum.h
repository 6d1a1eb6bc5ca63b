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

// The value times 2^fraction_bits as a `Whole`, its fraction beyond that cut off toward zero; `Whole`
// must hold the result. Taken from the value's bits: a float is its 24-bit significand times a power of
// two, so the scaling is a shift.
template <class Whole>
inline Whole ScaledToWhole(float value, int fraction_bits) {
  if (std::isnan(value)) return 0;
  const auto bits = std::bit_cast<std::uint32_t>(std::clamp(value, -kFixedPointLimit, kFixedPointLimit));
  const auto biased_exponent = static_cast<int>((bits >> 23U) & 0xFFU);
  // Zero and subnormal values lie far below any resolution used.
  if (biased_exponent == 0) return 0;
  const Whole significand = (bits & 0x7FFFFFU) | 0x800000U;
  // value = significand * 2^(biased_exponent - 150)
  const int shift = biased_exponent - 150 + fraction_bits;
  const Whole magnitude = shift >= 0 ? significand << shift : (shift > -32 ? significand >> -shift : 0);
  return (bits >> 31U) != 0 ? -magnitude : magnitude;
}

// The value times 2^56, its fraction beyond that cut off toward zero.
inline FixedPointSum ToFixedPoint(float value) { return ScaledToWhole<FixedPointSum>(value, kFixedPointFractionBits); }

// 2^-56: a product with it is exact, as the sum converted is a whole number.
inline constexpr double kFixedPointUnit = 1.0 / static_cast<double>(std::uint64_t{1} << kFixedPointFractionBits);

// The signed sum as the nearest double, ties to even, as the compiler's own conversion gives it, but
// inline: that conversion is a library call, paid for every window of a query. A sum beyond 64 bits is
// cut to its leading 62 bits, with the lowest one set when any bit cut off was: the hardware's 64-bit
// conversion then rounds as the whole sum would round, and a power of two restores its scale exactly.
inline double WideToDouble(FixedPointSum sum) {
  const auto wide = static_cast<FixedPointWide>(sum);
  const auto low = static_cast<std::int64_t>(wide);
  if (static_cast<FixedPointWide>(low) == wide) return static_cast<double>(low);
  const bool negative = wide < 0;
  const FixedPointSum magnitude = negative ? -sum : sum;
  const auto high = static_cast<std::uint64_t>(magnitude >> 64U);
  const int length =
      high != 0 ? 128 - std::countl_zero(high) : 64 - std::countl_zero(static_cast<std::uint64_t>(magnitude));
  const int cut = length - 62;
  const FixedPointSum cut_bits = magnitude & ((FixedPointSum{1} << cut) - 1);
  const auto kept = static_cast<std::int64_t>(magnitude >> cut) | static_cast<std::int64_t>(cut_bits != 0);
  const double scale = std::bit_cast<double>(static_cast<std::uint64_t>(1023 + cut) << 52U);
  const double value = static_cast<double>(kept) * scale;
  return negative ? -value : value;
}

inline double FromFixedPoint(FixedPointSum sum) { return WideToDouble(sum) * kFixedPointUnit; }

// The mean of `count` values whose exact sum rounds to the double `total`, as a single-precision value.
inline float MeanOfTotal(double total, std::int64_t count) {
  return static_cast<float>(total / static_cast<double>(count));
}

// The mean of `count` values whose fixed-point sum is `sum`.
inline float FixedPointMean(FixedPointSum sum, std::int64_t count) { return MeanOfTotal(FromFixedPoint(sum), count); }

}  // namespace quor
