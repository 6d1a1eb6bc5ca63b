#include "engine/analysis/running_sums.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace quor {
namespace {

// Every window's sum equals the 128-bit sum of its days' fixed-point values, whichever form the
// series is summed in: narrow for ordinary flows, wide for fractions finer than the narrow fixed point
// reaches and for sums that leave 64 bits.
TEST(RunningSumsTest, EveryWindowSumsAsTheDaysFixedPointValues) {
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  constexpr float kInfinity = std::numeric_limits<float>::infinity();
  constexpr float kSubnormal = std::numeric_limits<float>::denorm_min();
  const struct Case {
    const char* name;
    std::vector<float> values;
  } cases[] = {
      {"flows with decimals", {35.3F, 32.8F, 1234.5F, 0.01F, 7.0F, 118.25F}},
      {"negative and missing values", {-901.0F, 5.5F, -99.0F, 0.125F}},
      {"a fraction finer than 2^-56", {1e-12F, 3.0F, 2.0F}},
      {"sums beyond 64 bits", {3e15F, 3e15F, 0.5F, 3e15F}},
      {"NaN and a subnormal add nothing", {kNaN, kSubnormal, 2.5F, -kSubnormal}},
      {"infinity adds the limit", {kInfinity, 1.0F, -kInfinity, 4.0F}},
      {"whole numbers of 2^24 and more", {16777216.0F, 3e7F, -5e8F}},
      {"only zeros", {0.0F, -0.0F, 0.0F}},
      {"no values", {}},
  };
  // The span reaches two days before and after the series: days outside it add nothing.
  constexpr std::int32_t kSeriesFirst = 10;
  constexpr std::int32_t kSpanFirst = kSeriesFirst - 2;
  for (const Case& c : cases) {
    const DailySeries series{kSeriesFirst, c.values};
    const auto days = static_cast<std::int32_t>(c.values.size()) + 4;
    const RunningSums sums(series, kSpanFirst, days);
    for (std::int32_t begin = 0; begin <= days; ++begin) {
      FixedPointSum expected = 0;
      for (std::int32_t end = begin; end <= days; ++end) {
        if (end > begin && series.Contains(kSpanFirst + end - 1))
          expected += ToFixedPoint(series.At(kSpanFirst + end - 1));
        const double total = sums.Total(static_cast<std::size_t>(begin), static_cast<std::size_t>(end));
        EXPECT_EQ(total, FromFixedPoint(expected)) << c.name << ": days " << begin << " to " << end;
      }
    }
  }
}

}  // namespace
}  // namespace quor
