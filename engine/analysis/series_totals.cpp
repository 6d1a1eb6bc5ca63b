#include "engine/analysis/series_totals.h"

#include <algorithm>

#include "engine/analysis/qz_data.h"

namespace quor {

namespace {

void AccumulateSeries(const DailySeries& series, const MissingValueTest* missing, std::int32_t first, std::int32_t last,
                      std::vector<FixedPointSum>& sums, std::vector<std::int32_t>& counts) {
  const auto days = static_cast<std::size_t>(last - first + 1);
  sums.resize(days + 1);
  counts.resize(days + 1);
  FixedPointSum sum = 0;
  std::int32_t count = 0;
  sums[0] = 0;
  counts[0] = 0;
  for (std::size_t i = 0; i < days; ++i) {
    const std::int32_t day = first + static_cast<std::int32_t>(i);
    if (series.Contains(day)) {
      const float value = series.At(day);
      sum += ToFixedPoint(value);
      if (missing != nullptr && missing->IsMissingValue(value)) ++count;
    } else {
      ++count;
    }
    sums[i + 1] = sum;
    counts[i + 1] = count;
  }
}

}  // namespace

SeriesTotals::SeriesTotals(const QZData& data) : check_missing_(data.CheckMissing()), has_stage_(data.HasStageData()) {
  const DailySeries& flow = data.FlowSeries();
  const DailySeries& stage = data.StageSeries();
  if (!flow.Empty()) {
    first_ = flow.first_day;
    std::int32_t last = flow.LastDay();
    if (has_stage_ && !stage.Empty()) {
      first_ = std::min(first_, stage.first_day);
      last = std::max(last, stage.LastDay());
    }
    days_ = last - first_ + 1;
  }
  const MissingValueTest test = data.MissingTest();
  const MissingValueTest* missing = check_missing_ ? &test : nullptr;
  AccumulateSeries(flow, missing, first_, first_ + days_ - 1, flow_sums_, flow_missing_);
  if (has_stage_) AccumulateSeries(stage, missing, first_, first_ + days_ - 1, stage_sums_, stage_missing_);
}

}  // namespace quor
