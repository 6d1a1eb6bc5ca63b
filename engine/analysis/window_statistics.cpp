#include "engine/analysis/window_statistics.h"

#include <cassert>
#include <cmath>
#include <vector>

#include "engine/analysis/index_sort.h"
#include "engine/analysis/qz_data.h"
#include "engine/analysis/sliding_order.h"

namespace quor {

namespace {

// Whether a value takes part in a median or percentile: neither flow nor stage at -901.
bool IsOrderCandidate(const QZData& data, float flow, float stage) {
  return flow != kMissingValue && !(data.HasStageData() && stage == kMissingValue);
}

QZ StatisticRecord(const QZData& data) {
  QZ record;
  record.SetStageMeaningful(data.HasStageData());
  return record;
}

QZ MissingStatistic(const QZData& data) {
  QZ record = StatisticRecord(data);
  record.SetQ(kMissingValue);
  record.SetZ(kMissingValue);
  return record;
}

// The flows and stages of the records that take part in a median or percentile, in record order.
OrderValues RecordCandidates(const QZData& data, std::span<const QZ> records) {
  OrderValues values;
  for (const QZ& record : records) {
    if (IsOrderCandidate(data, record.Q(), record.Z())) values.Append(record.Q(), record.Z());
  }
  return values;
}

// Flow and stage of the middle value, or the means of the two middle values, of n > 0 values whose
// ascending order `at` gives by position; none when `at` cannot tell a position's value.
template <class At>
std::optional<QZ> MedianRecord(const QZData& data, std::int32_t n, const At& at) {
  const std::optional<FlowStage> upper = at(n / 2);
  if (!upper) return std::nullopt;
  QZ record = StatisticRecord(data);
  if (n % 2 == 1) {
    record.SetQ(upper->flow);
    if (data.HasStageData()) record.SetZ(upper->stage);
    return record;
  }
  const std::optional<FlowStage> lower = at(n / 2 - 1);
  if (!lower) return std::nullopt;
  const auto mean = [](float a, float b) { return static_cast<float>((static_cast<double>(a) + b) / 2.0); };
  record.SetQ(mean(lower->flow, upper->flow));
  if (data.HasStageData()) record.SetZ(mean(lower->stage, upper->stage));
  return record;
}

// The flow at `percent` of n > 0 values, interpolated between ranks; at or below the first rank it is
// the smallest value and at 100 percent the largest, following the direction of the interpolation. The
// stage is the rating table's stage of that flow. `sorted` gives the flow of a rank (1-based), or none
// when it cannot tell, and then so does this.
template <class Sorted>
std::optional<QZ> PercentileRecord(QZData& data, std::int32_t n, float percent, const Sorted& sorted) {
  const double x = static_cast<double>(n) * percent / 100.0;
  std::optional<float> flow;
  if (percent >= 100.0F) {
    flow = sorted(n);
  } else if (x <= 1.0) {
    flow = sorted(1);
  } else {
    const auto k = static_cast<std::int32_t>(std::floor(x));
    const std::optional<float> lower = sorted(k);
    const std::optional<float> upper = sorted(k + 1);
    if (lower && upper) {
      flow = data.LinearInterpolate(static_cast<float>(k), static_cast<float>(k + 1), *lower, *upper,
                                    static_cast<float>(x));
    }
  }
  if (!flow) return std::nullopt;
  QZ record = StatisticRecord(data);
  record.SetQ(*flow);
  if (data.HasStageData()) record.SetZ(data.StageOfFlow(*flow));
  return record;
}

// The same of values in record order, ties ranked as the index sort leaves them. No value gives -901.
QZ MedianOf(const QZData& data, const OrderValues& candidates) {
  if (candidates.flows.empty()) return MissingStatistic(data);
  IndexOrder order(candidates.flows);
  return *MedianRecord(data, order.Size(), [&](std::int32_t position) {
    const auto index = static_cast<std::size_t>(order.At(position));
    return std::optional<FlowStage>({candidates.flows[index], candidates.stages[index]});
  });
}

QZ PercentileOf(QZData& data, const OrderValues& candidates, float percent) {
  const std::vector<float>& flows = candidates.flows;
  if (flows.empty()) return MissingStatistic(data);
  IndexOrder order(flows);
  return *PercentileRecord(data, order.Size(), percent, [&](std::int32_t rank) {
    return std::optional<float>(flows[static_cast<std::size_t>(order.At(rank - 1))]);
  });
}

}  // namespace

WindowStatistics::WindowStatistics(QZData& data) : data_(data), totals_(data.Totals()) {}

bool WindowStatistics::Void(bool flow_flag, bool stage_flag) const {
  switch (data_.ParmSelection()) {
    case psUseFlow:
      return flow_flag || (stage_flag && data_.HasStageData());
    case psUseStage:
      return stage_flag;
    default:
      return false;
  }
}

QZ WindowStatistics::DayRecord(std::int32_t day) const {
  QZ record;
  FillDayRecord(record, day);
  return record;
}

void WindowStatistics::FillDayRecord(QZ& record, std::int32_t day) const {
  record.SetStageMeaningful(data_.HasStageData());
  record.SetQ(data_.FlowSeries().At(day));
  if (data_.HasStageData()) record.SetZ(data_.StageSeries().At(day));
  record.SetCalendarDate(day);
}

// A void window: both values missing and both flagged.
QZ WindowStatistics::VoidRecord() const {
  QZ record = MissingStatistic(data_);
  record.SetHasMissingDataQ(true);
  record.SetHasMissingDataZ(true);
  return record;
}

QZ WindowStatistics::Average(std::int32_t from, std::int32_t to) const {
  QZ record;
  FillAverage(record, from, to);
  return record;
}

void WindowStatistics::FillAverage(QZ& record, std::int32_t from, std::int32_t to) const {
  const MissingFlags flags = totals_->Flags(from, to);
  if (Void(flags.flow, flags.stage)) {
    record = VoidRecord();
    return;
  }
  const std::int64_t days = to - from + 1;
  record.SetStageMeaningful(data_.HasStageData());
  record.SetHasMissingDataQ(flags.flow);
  record.SetHasMissingDataZ(flags.stage);
  record.SetQ(flags.flow ? kMissingValue : totals_->FlowMean(from, to, days));
  if (data_.HasStageData()) record.SetZ(flags.stage ? kMissingValue : totals_->StageMean(from, to, days));
}

QZ WindowStatistics::Extreme(std::int32_t from, std::int32_t to, bool maximum) const {
  const MissingFlags flags = totals_->Flags(from, to);
  if (Void(flags.flow, flags.stage)) return VoidRecord();
  const DailySeries& flow = data_.FlowSeries();
  std::int32_t best = from;
  for (std::int32_t day = from + 1; day <= to; ++day) {
    if (maximum ? flow.At(day) > flow.At(best) : flow.At(day) < flow.At(best)) best = day;
  }
  QZ record = DayRecord(best);
  record.SetHasMissingDataQ(flags.flow);
  record.SetHasMissingDataZ(flags.stage);
  return record;
}

QZArray WindowStatistics::ExtremeTrials(std::int32_t first_start, std::int32_t last_start, std::int32_t length,
                                        bool maximum) const {
  const DailySeries& flow = data_.FlowSeries();
  assert(length >= 1 && flow.Contains(first_start) && flow.Contains(last_start + length - 1));
  // Days whose flow may still win, in day order with strictly worse flows dropped from the back: the
  // front is the earliest day of the extreme flow, as a scan that moves only on a strict improvement.
  // Each day is pushed once, so the queue is the days between `front` and `back` of one buffer.
  std::vector<std::int32_t> candidates(static_cast<std::size_t>(last_start + length - first_start));
  std::size_t front = 0;
  std::size_t back = 0;
  const auto beats = [&](std::int32_t later, std::int32_t earlier) {
    return maximum ? flow.At(later) > flow.At(earlier) : flow.At(later) < flow.At(earlier);
  };
  const auto push = [&](std::int32_t day) {
    while (back > front && beats(day, candidates[back - 1])) --back;
    candidates[back++] = day;
  };
  QZArray trials;
  trials.reserve(static_cast<std::size_t>(last_start - first_start + 1));
  for (std::int32_t day = first_start; day < first_start + length - 1; ++day) push(day);
  for (std::int32_t start = first_start; start <= last_start; ++start) {
    push(start + length - 1);
    while (candidates[front] < start) ++front;
    const MissingFlags flags = totals_->Flags(start, start + length - 1);
    if (Void(flags.flow, flags.stage)) {
      trials.push_back(VoidRecord());
      continue;
    }
    QZ& record = trials.emplace_back();
    FillDayRecord(record, candidates[front]);
    record.SetHasMissingDataQ(flags.flow);
    record.SetHasMissingDataZ(flags.stage);
  }
  return trials;
}

QZArray WindowStatistics::OrderTrials(std::int32_t first_start, std::int32_t last_start, std::int32_t length,
                                      std::optional<float> percent) const {
  const DailySeries& flows = data_.FlowSeries();
  const DailySeries& stages = data_.StageSeries();
  const bool has_stage = data_.HasStageData();
  assert(length >= 1 && flows.Contains(first_start) && flows.Contains(last_start + length - 1));
  // The window's values in order; a day left out of the statistic, or one the order cannot hold, sends
  // the windows that hold it the single-window way.
  SlidingOrder window;
  std::int32_t irregular_days = 0;
  const auto move = [&](std::int32_t day, bool entering) {
    const FlowStage value{flows.At(day), has_stage ? stages.At(day) : 0.0F};
    if (std::isnan(value.flow) || !IsOrderCandidate(data_, value.flow, value.stage)) {
      irregular_days += entering ? 1 : -1;
    } else if (entering) {
      window.Add(value);
    } else {
      window.Remove(value);
    }
  };
  QZArray trials;
  trials.reserve(static_cast<std::size_t>(last_start - first_start + 1));
  for (std::int32_t day = first_start; day < first_start + length - 1; ++day) move(day, true);
  for (std::int32_t start = first_start; start <= last_start; ++start) {
    move(start + length - 1, true);
    if (start > first_start) move(start - 1, false);
    trials.push_back(OrderTrial(irregular_days == 0 ? &window : nullptr, start, start + length - 1, percent));
  }
  return trials;
}

QZ WindowStatistics::OrderTrial(const SlidingOrder* window, std::int32_t from, std::int32_t to,
                                std::optional<float> percent) const {
  bool is_void = false;
  QZ void_record = VoidOrderStatistic(from, to, is_void);
  if (is_void) return void_record;
  if (window != nullptr) {
    const std::optional<QZ> record =
        percent ? PercentileRecord(data_, window->Size(), *percent,
                                   [&](std::int32_t rank) -> std::optional<float> {
                                     const std::optional<FlowStage> value = window->Unambiguous(rank - 1, true);
                                     if (!value) return std::nullopt;
                                     return value->flow;
                                   })
                : MedianRecord(data_, window->Size(),
                               [&](std::int32_t position) { return window->Unambiguous(position, false); });
    if (record) return *record;
  }
  const OrderValues& candidates = OrderStatisticDays(from, to);
  return percent ? PercentileOf(data_, candidates, *percent) : MedianOf(data_, candidates);
}

// The stage of a day without stage data is 0, as in a day's record.
const OrderValues& WindowStatistics::OrderStatisticDays(std::int32_t from, std::int32_t to) const {
  order_values_.flows.clear();
  order_values_.stages.clear();
  const DailySeries& flows = data_.FlowSeries();
  const DailySeries& stages = data_.StageSeries();
  const bool has_stage = data_.HasStageData();
  for (std::int32_t day = from; day <= to; ++day) {
    const float flow = flows.At(day);
    const float stage = has_stage ? stages.At(day) : 0.0F;
    if (IsOrderCandidate(data_, flow, stage)) order_values_.Append(flow, stage);
  }
  return order_values_;
}

// Median and percentile windows are void on any missing flow, or missing stage with stage data; the
// void record keeps the flags and the window's first day.
QZ WindowStatistics::VoidOrderStatistic(std::int32_t from, std::int32_t to, bool& is_void) const {
  const MissingFlags flags = totals_->Flags(from, to);
  is_void = flags.flow || (flags.stage && data_.HasStageData());
  QZ record = MissingStatistic(data_);
  record.SetHasMissingDataQ(flags.flow);
  record.SetHasMissingDataZ(flags.stage);
  record.SetCalendarDate(from);
  return record;
}

QZ WindowStatistics::Median(std::int32_t from, std::int32_t to) const {
  return OrderTrial(nullptr, from, to, std::nullopt);
}

QZ WindowStatistics::Percentile(std::int32_t from, std::int32_t to, float percent) const {
  return OrderTrial(nullptr, from, to, percent);
}

QZ SetAverage(const QZData& data, std::span<const QZ> records) {
  if (records.empty()) return MissingStatistic(data);
  FixedPointSum flows = 0;
  FixedPointSum stages = 0;
  for (const QZ& record : records) {
    flows += ToFixedPoint(record.Q());
    stages += ToFixedPoint(record.Z());
  }
  const auto count = static_cast<std::int64_t>(records.size());
  QZ record = StatisticRecord(data);
  record.SetQ(FixedPointMean(flows, count));
  if (data.HasStageData()) record.SetZ(FixedPointMean(stages, count));
  return record;
}

QZ SetMedian(const QZData& data, std::span<const QZ> records) {
  return MedianOf(data, RecordCandidates(data, records));
}

QZ SetPercentile(QZData& data, std::span<const QZ> records, float percent) {
  return PercentileOf(data, RecordCandidates(data, records), percent);
}

}  // namespace quor
