#include "engine/analysis/series_totals.h"

#include <cassert>

#include "engine/analysis/qz_data.h"

namespace quor {

namespace {

void AccumulateSeries(const DailySeries& series, const MissingValueTest* missing, std::int32_t first, std::int32_t last,
                      std::vector<FixedPointSum>& sums, std::vector<std::int32_t>& counts) {
  sums.assign(1, 0);
  counts.assign(1, 0);
  for (std::int32_t day = first; day <= last; ++day) {
    const bool inside = series.Contains(day);
    const bool is_missing = !inside || (missing != nullptr && missing->IsMissingValue(series.At(day)));
    sums.push_back(sums.back() + (inside ? ToFixedPoint(series.At(day)) : 0));
    counts.push_back(counts.back() + (is_missing ? 1 : 0));
  }
}

}  // namespace

SeriesTotals::SeriesTotals(const QZData& data, std::int32_t first, std::int32_t last)
    : first_(first), check_missing_(data.CheckMissing()), has_stage_(data.HasStageData()) {
  assert(last >= first - 1);
  const MissingValueTest test = data.MissingTest();
  const MissingValueTest* missing = check_missing_ ? &test : nullptr;
  AccumulateSeries(data.FlowSeries(), missing, first, last, flow_sums_, flow_missing_);
  if (has_stage_) AccumulateSeries(data.StageSeries(), missing, first, last, stage_sums_, stage_missing_);
}

MissingFlags SeriesTotals::Flags(std::int32_t from, std::int32_t to) const {
  MissingFlags flags;
  if (!check_missing_) return flags;
  flags.flow = AnyFlowMissing(from, to);
  flags.stage = has_stage_ && AnyStageMissing(from, to);
  return flags;
}

}  // namespace quor
