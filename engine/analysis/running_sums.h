// Running sums of a series' values over a span of days, as exact fixed-point integers: the sum of any
// window of days is one subtraction. A series whose values allow it is summed in 64 bits at a coarser
// fixed point: a century's 128-bit sums cost more to fault in and fill than every window taken from
// them, and both forms give the same sums to the bit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/analysis/daily_series.h"
#include "engine/analysis/fixed_point_sum.h"

namespace quor {

class RunningSums {
 public:
  // The days first .. first + days - 1; days outside the series add nothing.
  RunningSums(const DailySeries& series, std::int32_t first, std::int32_t days);

  // The sum of the days at offsets begin .. end - 1 from the first day as FromFixedPoint gives it: the
  // nearest double, ties to even. A narrow sum fits 64 bits and the hardware rounds it so directly;
  // its fixed point, a power of two, scales it exactly.
  double Total(std::size_t begin, std::size_t end) const {
    if (!narrow_.empty()) return static_cast<double>(narrow_[end] - narrow_[begin]) * narrow_unit_;
    return FromFixedPoint(wide_[end] - wide_[begin]);
  }

 private:
  // The narrow sums' unit, 2^-fraction bits.
  double narrow_unit_ = 1.0;
  // Entry i holds the sum of the days before first + i; one of the two is filled.
  std::vector<std::int64_t> narrow_;
  std::vector<FixedPointSum> wide_;
};

}  // namespace quor
