// The sample of an exceedance analysis, ranked by flow, and what the analysis reports about its result.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/analysis/index_sort.h"
#include "engine/analysis/qz.h"

namespace quor {

struct RankedSample {
  QZArray values;    // in input order
  IndexOrder order;  // positions into values, ascending flow, worked out at the ranks asked for

  std::int32_t Count() const { return static_cast<std::int32_t>(values.size()); }
  // The m-th smallest value (m from 1).
  const QZ& AtRank(std::int32_t m) { return values[static_cast<std::size_t>(order.At(m - 1))]; }
};

struct ExceedanceResult {
  QZ record;
  std::int32_t reported_rank = 0;  // 1 for the largest value
  float frequency = 0.0F;          // exceedance probability
  // Percentile requests: the fractional rank r and its integer part k (ascending).
  double fractional_rank = 0.0;
  std::int32_t integer_rank = 0;
};

}  // namespace quor
