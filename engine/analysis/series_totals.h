// Running totals of a data set's series over a range of days: the sum and the missing days of any
// window inside the range cost two subtractions.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/analysis/daily_series.h"
#include "engine/analysis/fixed_point_sum.h"

namespace quor {

class QZData;
struct MissingFlags;

class SeriesTotals {
 public:
  // Totals over the days first..last; days outside the series count as missing and add nothing.
  SeriesTotals(const QZData& data, std::int32_t first, std::int32_t last);

  FixedPointSum FlowSum(std::int32_t from, std::int32_t to) const { return Difference(flow_sums_, from, to); }
  FixedPointSum StageSum(std::int32_t from, std::int32_t to) const { return Difference(stage_sums_, from, to); }
  // The data set's missing flags of the days: none without missing-data checking.
  MissingFlags Flags(std::int32_t from, std::int32_t to) const;
  // Whether a day of the range is outside the series or missing (counted only with missing-data
  // checking).
  bool AnyFlowMissing(std::int32_t from, std::int32_t to) const { return Count(flow_missing_, from, to) > 0; }
  bool AnyStageMissing(std::int32_t from, std::int32_t to) const { return Count(stage_missing_, from, to) > 0; }

 private:
  std::size_t Offset(std::int32_t day) const { return static_cast<std::size_t>(day - first_); }
  FixedPointSum Difference(const std::vector<FixedPointSum>& sums, std::int32_t from, std::int32_t to) const {
    return sums[Offset(to) + 1] - sums[Offset(from)];
  }
  std::int32_t Count(const std::vector<std::int32_t>& counts, std::int32_t from, std::int32_t to) const {
    return counts[Offset(to) + 1] - counts[Offset(from)];
  }

  std::int32_t first_;
  bool check_missing_;
  bool has_stage_;
  // Entry i holds the total of the days before first + i.
  std::vector<FixedPointSum> flow_sums_;
  std::vector<FixedPointSum> stage_sums_;
  std::vector<std::int32_t> flow_missing_;
  std::vector<std::int32_t> stage_missing_;
};

}  // namespace quor
