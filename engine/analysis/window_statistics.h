// The statistics of windows of days and of sets of window records that the queries are built from.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/analysis/qz.h"
#include "engine/analysis/series_totals.h"

namespace quor {

class QZData;
class SlidingOrder;

// The flows and stages of the values of a median or percentile, side by side.
struct OrderValues {
  std::vector<float> flows;
  std::vector<float> stages;
  void Append(float flow, float stage) {
    flows.push_back(flow);
    stages.push_back(stage);
  }
};

// Window statistics over the days of a data set, under its current parameter selection.
// Means and missing flags come from running totals; trial extremes from a monotonic queue.
class WindowStatistics {
 public:
  explicit WindowStatistics(QZData& data);

  // Mean of the days; a parameter with missing days is -901.
  QZ Average(std::int32_t from, std::int32_t to) const;
  // Average made in place in a default record, for the long arrays of windows (see FillDayRecord).
  void FillAverage(QZ& record, std::int32_t from, std::int32_t to) const;
  // The day of the largest (smallest) flow; ties keep the earliest day.
  QZ Extreme(std::int32_t from, std::int32_t to, bool maximum) const;
  QZ Median(std::int32_t from, std::int32_t to) const;
  QZ Percentile(std::int32_t from, std::int32_t to, float percent) const;
  // Extremes of the windows t..t + length - 1 for t = first_start..last_start, in order of t; each is
  // what Extreme gives for that window.
  QZArray ExtremeTrials(std::int32_t first_start, std::int32_t last_start, std::int32_t length, bool maximum) const;
  // Medians (no `percent`) or percentiles of the same windows, each what Median or Percentile gives for
  // that window: the window's values are kept in order as it slides, and only a window whose ties could
  // change its answer is ranked on its own.
  QZArray OrderTrials(std::int32_t first_start, std::int32_t last_start, std::int32_t length,
                      std::optional<float> percent) const;

  const SeriesTotals& Totals() const { return *totals_; }

 private:
  // Whether the window's missing days void it under the parameter selection.
  bool Void(bool flow_flag, bool stage_flag) const;
  QZ DayRecord(std::int32_t day) const;
  // A default record made the day's record in place: a record built aside and then copied into a long
  // array costs a stall on every copy.
  void FillDayRecord(QZ& record, std::int32_t day) const;
  QZ VoidRecord() const;
  // Flow and stage of the window's days (those with neither at -901) for the order statistics, in a
  // buffer that the next window reuses.
  const OrderValues& OrderStatisticDays(std::int32_t from, std::int32_t to) const;
  QZ VoidOrderStatistic(std::int32_t from, std::int32_t to, bool& is_void) const;
  // One window's median (no `percent`) or percentile: from its values in order when `window` holds them
  // all and its ties cannot change the answer, else ranked on its own (as Median and Percentile do).
  QZ OrderTrial(const SlidingOrder* window, std::int32_t from, std::int32_t to, std::optional<float> percent) const;

  QZData& data_;
  std::shared_ptr<const SeriesTotals> totals_;
  mutable OrderValues order_values_;
};

// Statistics of a set of records (the trials of one season).
QZ SetAverage(const QZData& data, std::span<const QZ> records);
QZ SetMedian(const QZData& data, std::span<const QZ> records);
QZ SetPercentile(QZData& data, std::span<const QZ> records, float percent);

}  // namespace quor
