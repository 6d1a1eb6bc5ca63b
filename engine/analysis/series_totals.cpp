#include "engine/analysis/series_totals.h"

#include <algorithm>
#include <utility>

#include "engine/analysis/qz_data.h"

namespace quor {

namespace {

// Entry i: how many of the days before first + i are outside the series or, with a test, missing. Left
// empty when no day is, as most series have none: the windows then need only the days outside.
std::vector<std::int32_t> MissingCounts(const DailySeries& series, const MissingValueTest* missing, std::int32_t first,
                                        std::int32_t days) {
  const auto counts = [&](std::int32_t day) {
    return !series.Contains(day) || (missing != nullptr && missing->IsMissingValue(series.At(day)));
  };
  const std::int32_t end = first + days;
  std::int32_t day = first;
  while (day < end && !counts(day)) ++day;
  std::vector<std::int32_t> missing_counts;
  if (day == end) return missing_counts;
  missing_counts.reserve(static_cast<std::size_t>(days) + 1);
  missing_counts.assign(static_cast<std::size_t>(day - first) + 1, 0);
  std::int32_t count = 0;
  for (; day < end; ++day) {
    if (counts(day)) ++count;
    missing_counts.push_back(count);
  }
  return missing_counts;
}

// The first day and the number of days of the series together.
std::pair<std::int32_t, std::int32_t> SpanOf(const QZData& data) {
  const DailySeries& flow = data.FlowSeries();
  const DailySeries& stage = data.StageSeries();
  if (flow.Empty()) return {0, 0};
  std::int32_t first = flow.first_day;
  std::int32_t last = flow.LastDay();
  if (data.HasStageData() && !stage.Empty()) {
    first = std::min(first, stage.first_day);
    last = std::max(last, stage.LastDay());
  }
  return {first, last - first + 1};
}

}  // namespace

SeriesTotals::SeriesTotals(const QZData& data) : SeriesTotals(data, SpanOf(data)) {}

SeriesTotals::SeriesTotals(const QZData& data, std::pair<std::int32_t, std::int32_t> span)
    : first_(span.first),
      days_(span.second),
      check_missing_(data.CheckMissing()),
      has_stage_(data.HasStageData()),
      flow_sums_(data.FlowSeries(), first_, days_) {
  const DailySeries& flow = data.FlowSeries();
  const DailySeries& stage = data.StageSeries();
  const MissingValueTest test = data.MissingTest();
  const MissingValueTest* missing = check_missing_ ? &test : nullptr;
  flow_missing_ = MissingCounts(flow, missing, first_, days_);
  if (has_stage_) {
    stage_sums_.emplace(stage, first_, days_);
    stage_missing_ = MissingCounts(stage, missing, first_, days_);
  }
}

}  // namespace quor
