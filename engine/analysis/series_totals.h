// Running totals of a data set's series: the sum and the missing days of any window cost two
// subtractions.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "engine/analysis/daily_series.h"
#include "engine/analysis/running_sums.h"

namespace quor {

class QZData;

// The missing flags of a window of days.
struct MissingFlags {
  bool flow = false;
  bool stage = false;
};

class SeriesTotals {
 public:
  // Totals over every day of the data set's series; days outside them count as missing and add nothing,
  // so one table answers any window however far it reaches.
  explicit SeriesTotals(const QZData& data);

  // The mean of the `days` values of from..to, as FixedPointMean gives it.
  float FlowMean(std::int32_t from, std::int32_t to, std::int64_t days) const {
    return Mean(flow_sums_, from, to, days);
  }
  float StageMean(std::int32_t from, std::int32_t to, std::int64_t days) const {
    return Mean(*stage_sums_, from, to, days);
  }
  // The data set's missing flags of the days: none without missing-data checking. Inline with the
  // lookups below, as every window of a query asks.
  MissingFlags Flags(std::int32_t from, std::int32_t to) const {
    MissingFlags flags;
    if (!check_missing_) return flags;
    flags.flow = AnyFlowMissing(from, to);
    flags.stage = has_stage_ && AnyStageMissing(from, to);
    return flags;
  }
  // Whether a day of the range is outside the series or missing (counted only with missing-data
  // checking).
  bool AnyFlowMissing(std::int32_t from, std::int32_t to) const { return Count(flow_missing_, from, to) > 0; }
  bool AnyStageMissing(std::int32_t from, std::int32_t to) const { return Count(stage_missing_, from, to) > 0; }

 private:
  // `span`: the first day and the number of days of the series together.
  SeriesTotals(const QZData& data, std::pair<std::int32_t, std::int32_t> span);

  // The days of from..to inside the table, as entry offsets; empty when none is.
  struct Inside {
    std::size_t begin = 0;
    std::size_t end = 0;
  };
  Inside InsideOf(std::int32_t from, std::int32_t to) const {
    const std::int32_t begin = std::clamp(from - first_, 0, days_);
    const std::int32_t end = std::clamp(to - first_ + 1, begin, days_);
    return {static_cast<std::size_t>(begin), static_cast<std::size_t>(end)};
  }
  float Mean(const RunningSums& sums, std::int32_t from, std::int32_t to, std::int64_t days) const {
    const Inside inside = InsideOf(from, to);
    return MeanOfTotal(sums.Total(inside.begin, inside.end), days);
  }
  std::int32_t Count(const std::vector<std::int32_t>& counts, std::int32_t from, std::int32_t to) const {
    const Inside inside = InsideOf(from, to);
    const auto outside =
        static_cast<std::int32_t>((to - from + 1) - static_cast<std::int32_t>(inside.end - inside.begin));
    const std::int32_t inside_count = counts.empty() ? 0 : counts[inside.end] - counts[inside.begin];
    return inside_count + outside;
  }

  std::int32_t first_ = 0;
  std::int32_t days_ = 0;
  bool check_missing_;
  bool has_stage_;
  RunningSums flow_sums_;
  std::optional<RunningSums> stage_sums_;  // with stage only
  // Entry i holds how many of the days before first + i count as missing; empty when none does.
  std::vector<std::int32_t> flow_missing_;
  std::vector<std::int32_t> stage_missing_;
};

}  // namespace quor
