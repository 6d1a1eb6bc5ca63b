// The seasonal queries: plain means and peaks, durations of inundation, and the average of a result set.
#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/analysis/qz_data.h"
#include "engine/analysis/season_walk.h"
#include "engine/analysis/window_statistics.h"
#include "engine/core/conversions.h"

namespace quor {

namespace {

// Seasons get no extra days after their last day.
constexpr auto kNoDaysAfter = [](int /*water_year*/) { return std::int32_t{0}; };

// A duration as whole days; 0 is taken as 1.
std::int32_t DurationDays(float duration) {
  // Rounds half-to-even, so 2.5 gives 2, 3.5 gives 4, and 0.4 gives 0, which becomes 1.
  const auto days = static_cast<std::int32_t>(RoundHalfEven(duration));
  return days == 0 ? 1 : days;
}

}  // namespace

// --- Window and set statistics ---

QZ QZData::WindowAverage(std::int32_t from, std::int32_t to) { return WindowStatistics(*this).Average(from, to); }

// Each window call builds a fresh WindowStatistics over this object.
QZ QZData::WindowExtreme(std::int32_t from, std::int32_t to, bool maximum) {
  return WindowStatistics(*this).Extreme(from, to, maximum);
}

QZ QZData::WindowMedian(std::int32_t from, std::int32_t to) { return WindowStatistics(*this).Median(from, to); }

QZ QZData::WindowPercentile(std::int32_t from, std::int32_t to, float percent) {
  return WindowStatistics(*this).Percentile(from, to, percent);
}

// The set statistics forward to the namespace-level functions, passing this object.
QZ QZData::SetAverage(std::span<const QZ> records) const { return quor::SetAverage(*this, records); }

QZ QZData::SetMedian(std::span<const QZ> records) const { return quor::SetMedian(*this, records); }

QZ QZData::SetPercentile(std::span<const QZ> records, float percent) {
  return quor::SetPercentile(*this, records, percent);
}

// --- Plain queries ---

// The mean weights each season by its length; a season with missing flow is left out and its year
// marked missing, while missing stage only leaves the season out of the stage mean.
QZArray QZData::QueryPlain(bool find_peak) {
  // Reset so that any mean is taken on flow.
  parm_selection_ = psUseNone;
  ArraysDocumentObserver* document = ArraysDocument();
  QZArray results;
  std::vector<AnnualValue> annual;
  double flow_total = 0.0;
  double stage_total = 0.0;
  std::int64_t flow_days = 0;
  std::int64_t stage_days = 0;
  WalkSeasons(*this, 0, kNoDaysAfter, [&](int water_year, std::int32_t first, std::int32_t last) {
    const WindowStatistics windows(*this);
    if (document != nullptr) document->Season(water_year, SeasonLayout::kPlain, SeasonDays(*this, first, last, last));
    if (find_peak) {
      const QZ peak = windows.Extreme(first, last, true);
      if (document != nullptr) document->SeasonStatistic(peak, true);
      results.push_back(peak);
      if (document != nullptr) annual.push_back({peak, water_year, last + 1});
      return;
    }
    const QZ mean = windows.Average(first, last);
    if (document != nullptr) document->SeasonStatistic(mean, false);
    // Weighting by length: a 90-day season with mean 10 and a 30-day season with mean 30 give
    // (900+900)/120=15, not 20.
    const std::int64_t length = last - first + 1;
    if (check_missing_ && mean.HasMissingDataQ()) {
      // The season's flow stays out of the total, and its water year is recorded as missing.
      missing_wy_.Add(water_year, {});
    } else {
      flow_total += static_cast<double>(mean.Q()) * static_cast<double>(length);
      flow_days += length;
    }
    if (has_stage_data_ && !(check_missing_ && mean.HasMissingDataZ())) {
      stage_total += static_cast<double>(mean.Z()) * static_cast<double>(length);
      stage_days += length;
    }
  });
  if (!find_peak) {
    // No season contributed flow, so there is no mean to return.
    if (flow_days == 0) Fail(ErrorId::NoSeasonForMean);
    QZ mean;
    mean.SetStageMeaningful(has_stage_data_);
    mean.SetQ(static_cast<float>(flow_total / static_cast<double>(flow_days)));
    if (has_stage_data_) {
      // Every season missing its stage leaves the stage missing rather than failing the flow's mean.
      mean.SetZ(stage_days == 0 ? kMissingValue : static_cast<float>(stage_total / static_cast<double>(stage_days)));
      mean.SetHasMissingDataZ(stage_days == 0);
    }
    results.push_back(mean);
    // The single mean is shown as one annual entry at the first water year.
    if (document != nullptr) annual.push_back({mean, first_wy_, SeasonEndDay(first_wy_) + 1});
  }
  if (document != nullptr) document->Annual(annual);
  return results;
}

// Returns every day of each season with its raw values, including missing ones. The season
// statistic is computed only for the document.
QZArray QZData::QueryPlainDays(bool find_peak) {
  parm_selection_ = psUseNone;
  ArraysDocumentObserver* document = ArraysDocument();
  QZArray results;
  WalkSeasons(*this, 0, kNoDaysAfter, [&](int water_year, std::int32_t first, std::int32_t last) {
    if (document != nullptr) {
      document->Season(water_year, SeasonLayout::kPlain, SeasonDays(*this, first, last, last));
      const WindowStatistics windows(*this);
      document->SeasonStatistic(find_peak ? windows.Extreme(first, last, true) : windows.Average(first, last),
                                find_peak);
    }
    for (std::int32_t day = first; day <= last; ++day) {
      QZ record;
      record.SetQ(flow_.At(day));
      if (has_stage_data_) record.SetZ(stage_.At(day));
      record.SetStageMeaningful(has_stage_data_);
      record.SetCalendarDate(day);
      results.push_back(record);
    }
  });
  return results;
}

// --- Duration of inundation ---

QZArray QZData::QueryByDuration(typDurationSpec& doi) {
  parm_selection_ = psUseNone;
  // The change is written back into doi, so the caller also sees 1.
  if (doi.DurationOfInundation == 0.0F) doi.DurationOfInundation = 1.0F;
  const std::int32_t duration = DurationDays(doi.DurationOfInundation);
  ArraysDocumentObserver* document = ArraysDocument();
  if (document != nullptr) document->QueryOptions(doi.DurComputeType[0], std::nullopt);
  QZArray results;
  std::vector<AnnualValue> annual;
  // Each season is extended by WholeYearDuration minus one day, so windows starting on its last
  // day have days to finish.
  const auto after = [&](int water_year) { return WholeYearDuration(*this, water_year, duration) - 1; };
  WalkSeasons(*this, 0, after, [&](int water_year, std::int32_t first, std::int32_t last) {
    // A single-day season takes its window length from SingleDaySeasonDuration instead of the
    // requested duration.
    const std::int32_t window = single_day_season_ ? SingleDaySeasonDuration(*this, water_year, duration) : duration;
    if (document != nullptr) {
      document->Season(water_year, SeasonLayout::kDuration, SeasonDays(*this, first, last + window - 1, last));
    }
    const std::optional<QZ> record = DurationTrials(first, last, window, doi);
    // A season with no complete window inside the record adds nothing.
    if (!record) return;
    if (document != nullptr) {
      document->SeasonResult(*record);
      annual.push_back({*record, water_year, record->DayNumber()});
    }
    results.push_back(*record);
  });
  if (document != nullptr) document->Annual(annual);
  return results;
}

std::optional<QZ> QZData::DurationTrials(std::int32_t first, std::int32_t last, std::int32_t duration,
                                         const typDurationSpec& doi) {
  // Window starts are clipped so every window fits inside the record. For first=10, last=40,
  // duration=7 and LastDay=42, starts run 10..36.
  const std::int32_t first_start = std::max(first, FirstDay());
  const std::int32_t last_start = std::min(last, LastDay() - duration + 1);
  if (duration < 1 || first_start > last_start) return std::nullopt;
  const WindowStatistics windows(*this);
  QZArray trials;
  // Each window's record is made in place by `fill`.
  const auto each_window = [&](auto fill) {
    trials.reserve(static_cast<std::size_t>(last_start - first_start + 1));
    for (std::int32_t start = first_start; start <= last_start; ++start) {
      fill(trials.emplace_back(), start, start + duration - 1);
    }
  };
  // Slot 0 picks the statistic inside each window. Slot 1 picks how trials are reduced to one
  // result.
  switch (doi.DurComputeType[0]) {
    case dcMinimum:
    case dcMaximum:
      trials = windows.ExtremeTrials(first_start, last_start, duration, doi.DurComputeType[0] == dcMaximum);
      break;
    case dcmedian:
      trials = windows.OrderTrials(first_start, last_start, duration, std::nullopt);
      break;
    case dcUserDefined:
      trials = windows.OrderTrials(first_start, last_start, duration, doi.DurUserDefine[0]);
      break;
    case dcMean:
      each_window([&](QZ& record, std::int32_t from, std::int32_t to) { windows.FillAverage(record, from, to); });
      break;
    default:
      Fail(ErrorId::InvalidComputeTime);
  }
  ArraysDocumentObserver* document = ArraysDocument();
  bool flow_marked = false;
  bool stage_marked = false;
  for (std::size_t i = 0; i < trials.size(); ++i) {
    QZ& trial = trials[i];
    // Trial i is dated first_start+i, one trial per start day.
    trial.SetCalendarDate(first_start + static_cast<std::int32_t>(i));
    trial.SetStageMeaningful(has_stage_data_);
    // One trial with missing data marks the whole result.
    flow_marked = flow_marked || trial.HasMissingDataQ();
    stage_marked = stage_marked || (has_stage_data_ && trial.HasMissingDataZ());
    if (document != nullptr) {
      const bool shown_empty = check_missing_ && trial.HasMissingDataQ();
      document->Trial(trial.DayNumber(), shown_empty ? std::nullopt : std::optional<float>(trial.Q()));
    }
  }
  // Markings count only when check_missing_ is set.
  if (!check_missing_) flow_marked = stage_marked = false;
  // Missing flow also marks stage when stage exists.
  if (flow_marked && has_stage_data_) stage_marked = true;

  QZ selected;
  switch (doi.DurComputeType[1]) {
    case dcMinimum:
    case dcMaximum: {
      // Ties go to the later trial. The trial is found first and copied once.
      const bool maximum = doi.DurComputeType[1] == dcMaximum;
      std::size_t chosen = 0;
      for (std::size_t i = 0; i < trials.size(); ++i) {
        const float q = trials[i].Q();
        // Using >= and <= lets a later equal trial replace the chosen one.
        if (maximum ? q >= trials[chosen].Q() : q <= trials[chosen].Q()) chosen = i;
      }
      selected = trials[chosen].Clone();
      break;
    }
    case dcmedian:
      selected = SetMedian(trials);
      // The reduced result is dated by the first trial.
      selected.SetCalendarDate(trials.front().CalendarDate());
      break;
    case dcUserDefined:
      selected = SetPercentile(trials, doi.DurUserDefine[1]);
      selected.SetCalendarDate(trials.front().CalendarDate());
      break;
    case dcMean:
      selected = SetAverage(trials);
      selected.SetCalendarDate(trials.front().CalendarDate());
      break;
    default:
      Fail(ErrorId::InvalidComputeTime);
  }
  selected.SetStageMeaningful(has_stage_data_);
  selected.SetHasMissingDataQ(flow_marked);
  selected.SetHasMissingDataZ(stage_marked);
  // A marked result carries kMissingValue instead of a computed value.
  if (flow_marked) selected.SetQ(kMissingValue);
  if (stage_marked) selected.SetZ(kMissingValue);
  return selected;
}

QZArray QZData::QueryByDurationDays(std::int32_t duration_days, enuDurCalcTypes /*calc_type*/) {
  parm_selection_ = psUseNone;
  // Each start day gets a window of this many days from the record's running totals, with no
  // second reduction.
  const std::int32_t duration = duration_days == 0 ? 1 : duration_days;
  ArraysDocumentObserver* document = ArraysDocument();
  if (document != nullptr) document->QueryOptions(0, std::nullopt);
  QZArray results;
  // The seasons' days are days of the record: room for them all saves regrowing a long result.
  results.reserve(static_cast<std::size_t>(std::max(LastDay() - FirstDay() + 1, 0)));
  const auto after = [&](int water_year) { return WholeYearDuration(*this, water_year, duration) - 1; };
  WalkSeasons(*this, 0, after, [&](int water_year, std::int32_t first, std::int32_t last) {
    const std::int32_t window = single_day_season_ ? SingleDaySeasonDuration(*this, water_year, duration) : duration;
    if (document != nullptr) {
      document->Season(water_year, SeasonLayout::kDuration, SeasonDays(*this, first, last + window - 1, last));
    }
    // Fetched once per season and shared by every window in it.
    const std::shared_ptr<const SeriesTotals> totals = Totals();
    for (std::int32_t start = first; start <= last; ++start) {
      const std::int32_t end = start + window - 1;
      const MissingFlags flags = totals->Flags(start, end);
      // Made in place: a record built aside and copied in stalls on the copy.
      QZ& record = results.emplace_back();
      record.SetCalendarDate(start);
      record.SetStageMeaningful(has_stage_data_);
      record.SetHasMissingDataQ(flags.flow);
      // Flow missing anywhere in the window makes the mean kMissingValue.
      record.SetQ(flags.flow ? kMissingValue : totals->FlowMean(start, end, window));
      if (has_stage_data_) {
        record.SetHasMissingDataZ(flags.stage);
        record.SetZ(flags.stage ? kMissingValue : totals->StageMean(start, end, window));
      }
      if (document != nullptr) document->Trial(start, flags.flow ? std::nullopt : std::optional<float>(record.Q()));
    }
  });
  return results;
}

// --- Average of a result set ---

std::optional<QZ> QZData::AverageOf(const QZArray& records) const {
  // Fixed-point sums make the total independent of record order. Stage is summed even when there
  // is none, but used only when there is.
  FixedPointSum flows = 0;
  FixedPointSum stages = 0;
  std::int64_t count = 0;
  for (const QZ& record : records) {
    if (InMissingWaterYear(record)) continue;
    const QZ copy = record.Clone();
    flows += ToFixedPoint(copy.Q());
    stages += ToFixedPoint(copy.Z());
    ++count;
  }
  // With every record in a missing water year there is no mean.
  if (count == 0) return std::nullopt;
  QZ mean;
  mean.SetStageMeaningful(has_stage_data_);
  // Stage is averaged and converted only when there is a stage series to average.
  if (parm_selection_ == psUseStage && has_stage_data_) {
    mean.SetZ(FixedPointMean(stages, count));
    mean.SetQ(FlowOfStage(mean.Z()));
  } else {
    mean.SetQ(FixedPointMean(flows, count));
    if (has_stage_data_) mean.SetZ(StageOfFlow(mean.Q()));
  }
  return mean;
}

}  // namespace quor
