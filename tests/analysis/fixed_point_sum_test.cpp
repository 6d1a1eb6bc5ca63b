/*
 * Checks the fixed-point accumulator: how a float converts to signed units of 2^-56, how sums of
 * such units give exact means, and how a wide sum turns back into a double. ToFixedPoint feeds the
 * sums, FixedPointMean turns a sum and a count back into a float, and WideToDouble must round
 * exactly as the language's own integer-to-double conversion does.
 */
#include "engine/analysis/fixed_point_sum.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace quor {
namespace {

// The fixed-point value as a signed number of 2^-56 units.
FixedPointWide Units(float value) { return static_cast<FixedPointWide>(ToFixedPoint(value)); }

TEST(FixedPointSumTest, ScalesExactlyAndCutsTheFractionTowardZero) {
  const FixedPointWide one = FixedPointWide{1} << 56;
  const float unit = std::ldexp(1.0F, -56);
  // Fractions of a unit are dropped toward zero, so 1.5 units gives 1 and -1.5 gives -1. NaN and
  // values too small for one unit give 0, and infinities give the same 2^118 units as
  // kFixedPointLimit.
  const struct {
    float value;
    FixedPointWide units;
  } cases[] = {
      {1.0F, one},
      {-1.5F, -(one + one / 2)},
      {123.456F, static_cast<FixedPointWide>(std::ldexp(static_cast<long double>(123.456F), 56))},
      {unit, 1},
      {unit / 2, 0},
      {-unit / 2, 0},
      {3 * unit / 2, 1},
      {-3 * unit / 2, -1},
      {std::numeric_limits<float>::denorm_min(), 0},
      {0.0F, 0},
      {-0.0F, 0},
      {std::numeric_limits<float>::quiet_NaN(), 0},
      {kFixedPointLimit, FixedPointWide{1} << 118},
      {std::numeric_limits<float>::infinity(), FixedPointWide{1} << 118},
      {-std::numeric_limits<float>::infinity(), -(FixedPointWide{1} << 118)},
      {-901.0F, -901 * one},
  };
  // The float is streamed on failure so the failing case can be read without printing the wide
  // value.
  for (const auto& c : cases) EXPECT_TRUE(Units(c.value) == c.units) << c.value;
}

// Adding the units is exact, so adding in another order gives the same sum.
TEST(FixedPointSumTest, SumsAndMeansAreExactWhateverTheOrder) {
  // 0.1 + 1E8 - 1E8 loses the 0.1 in floating point; the fixed-point sum keeps it.
  const FixedPointSum sum = ToFixedPoint(0.1F) + ToFixedPoint(1E8F) + ToFixedPoint(-1E8F);
  EXPECT_EQ(FixedPointMean(sum, 1), 0.1F);
  EXPECT_EQ(FixedPointMean(ToFixedPoint(1.0F) + ToFixedPoint(2.0F), 2), 1.5F);
}

TEST(FixedPointSumTest, WideSumsRoundToTheNearestDoubleTiesToEven) {
  const FixedPointWide one = 1;
  // Beside 2^64 and 2^100 a double's last place is 2^12 and 2^48: just below, at and above halfway, and
  // the ties that go down to an even last digit or up to one.
  std::vector<FixedPointWide> sums = {0,
                                      -1,
                                      (one << 63) - 1,
                                      -(one << 63),
                                      one << 63,
                                      -(one << 63) - 1,
                                      (one << 64) + (one << 11) - 1,
                                      (one << 64) + (one << 11),
                                      (one << 64) + (one << 11) + 1,
                                      (one << 64) + 3 * (one << 11),
                                      (one << 100) + (one << 47),
                                      (one << 100) + 3 * (one << 47),
                                      -((one << 100) + 3 * (one << 47)),
                                      (one << 100) + (one << 47) + 1,
                                      std::numeric_limits<FixedPointWide>::max(),
                                      std::numeric_limits<FixedPointWide>::min()};
  // A fixed seed makes the 100000 random sums the same on every run.
  std::mt19937_64 random(20261213);
  for (int i = 0; i < 100000; ++i) {
    const auto bits = static_cast<unsigned>(random() % 127);
    // Shifting right by 126 - bits spreads the magnitudes over every width from one bit to 127.
    const FixedPointWide sum = ((static_cast<FixedPointWide>(random()) << 64) | random()) >> (126 - bits);
    sums.push_back(i % 2 == 0 ? sum : -sum);
  }
  for (const FixedPointWide sum : sums) {
    // The built-in conversion, which rounds to nearest with ties to even, is the reference.
    EXPECT_EQ(WideToDouble(static_cast<FixedPointSum>(sum)), static_cast<double>(sum)) << static_cast<double>(sum);
  }
}

}  // namespace
}  // namespace quor
