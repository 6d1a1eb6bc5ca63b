// The rate-of-change queries: change scans over daily values and over moving averages.
#include <cmath>
#include <memory>

#include "engine/analysis/qz_data.h"
#include "engine/analysis/season_walk.h"
#include "engine/analysis/window_statistics.h"
#include "engine/core/conversions.h"
#include "engine/core/number_format.h"

namespace quor {

namespace {

// The change from the window's first to its last value; -901 when either is missing.
float Change(float first, float last) {
  // A falling series gives a positive change: first 10.0 and last 7.5 give 2.5; the change is
  // missing whenever either end is missing.
  return first == kMissingValue || last == kMissingValue ? kMissingValue : first - last;
}

// The measure compared with the threshold, at five decimals so that the single-precision noise of a
// difference does not cross a threshold the values meet.
double Measure(float change, enuRecCalcTypes calc_type) {
  // By default the size of the change counts either way. With rtFalling only a positive change (a
  // fall) can exceed the non-negative threshold; with rtRising the sign is flipped, so a change of
  // -2.5 measures 2.5.
  float measure = std::fabs(change);
  if (calc_type == rtFalling) measure = change;
  if (calc_type == rtRising) measure = -change;
  return RoundHalfEven(static_cast<double>(measure), 5);
}

}  // namespace

// --- Scans ---

QZ QZData::ChangeScanDaily(std::int32_t first, std::int32_t last, float threshold, std::int32_t days,
                           enuRecCalcTypes calc_type, ScanStart start) {
  // A change needs at least two days, and the threshold must not be negative; scanning from the
  // season's start is refused.
  if (days < 2) Fail(ErrorId::IncorrectDays, days);
  if (threshold < 0.0F) Fail(ErrorId::IncorrectThreshold, SingleText(threshold));
  if (start == ScanStart::kSeasonStart) Fail(ErrorId::ScanFromStart);
  ArraysDocumentObserver* document = ArraysDocument();
  // The series is flow when flow is selected, else stage if there is any; with neither, the change
  // stays 0, never exceeds the threshold, and the scan runs back to `first`.
  const DailySeries* measured = parm_selection_ == psUseFlow ? &flow_ : (has_stage_data_ ? &stage_ : nullptr);
  const std::shared_ptr<const SeriesTotals> totals = Totals();
  bool season_missing = false;
  float change = 0.0F;
  std::int32_t current = last;
  // The scan walks backwards from the season's last day, with each window running from `current`
  // to `current + days - 1`.
  while (current - days + 1 >= FirstDay()) {
    const std::int32_t window_last = current + days - 1;
    // With missing-data checking on, any missing flow or stage from `first` to the window's end
    // makes the whole season missing and ends the scan.
    if (check_missing_) {
      if (totals->AnyFlowMissing(first, window_last) ||
          (has_stage_data_ && totals->AnyStageMissing(first, window_last))) {
        season_missing = true;
        break;
      }
    } else if (!flow_.Contains(window_last)) {
      Fail(ErrorId::ChangeWindowPastRecord, FormatShortDate(current), FormatShortDate(window_last));
    }
    if (measured != nullptr) change = Change(measured->At(current), measured->At(window_last));
    if (document != nullptr) {
      const bool shown = measured != nullptr && change != kMissingValue;
      document->Delta(current, shown ? std::optional<float>(change) : std::nullopt);
    }
    // The first window, walking backwards, whose measure exceeds the threshold ends the scan, and
    // `current` stays on that window's start.
    if (Measure(change, calc_type) > static_cast<double>(threshold)) break;
    // Having reached `first` without exceeding, `current` becomes `first - 1`, so the quiet run
    // starts on `first`.
    if (current == first) {
      current = first - 1;
      break;
    }
    --current;
  }
  // The run of quiet windows starts just after the window that broke it: with `last` = 100,
  // windows at 100 and 99 quiet and 98 exceeding, the run starts on day 99.
  const std::int32_t run_start = current + 1;
  QZ record;
  record.SetStageMeaningful(has_stage_data_);
  // When the window on `last` already exceeds, `run_start` is `last + 1`, so the date is clamped
  // to `last`.
  record.SetCalendarDate(run_start > last ? last : run_start);
  if (season_missing) {
    record.SetQ(kMissingValue);
    record.SetHasMissingDataQ(true);
    if (has_stage_data_) {
      record.SetZ(kMissingValue);
      record.SetHasMissingDataZ(true);
    }
  } else if (run_start > last) {
    // The season's last window already exceeds the threshold.
    record.SetQ(0.0F);
  } else {
    record.SetQ(flow_.At(run_start));
    if (has_stage_data_) record.SetZ(stage_.At(run_start));
  }
  return record;
}

std::vector<std::optional<QZ>> QZData::MovingAverages(std::int32_t first, std::int32_t last, std::int32_t duration_days,
                                                      std::int32_t days) {
  // One average is needed for each day from `first` to `last` plus the `days - 1` after it that
  // close the last change window: `first` 1, `last` 10 and `days` 3 give 12 averages.
  const std::int32_t count = days + last - first;
  std::vector<std::optional<QZ>> averages(static_cast<std::size_t>(std::max(0, count)));
  // Empty entries are returned here; ChangeScanTrials then reports the period of record as too
  // short.
  if (count <= 0 || duration_days < 1) return averages;
  const std::int32_t reach = std::min(LastDay(), first + count - 1 + duration_days - 1);
  if (reach < first) return averages;
  const WindowStatistics windows(*this);
  ArraysDocumentObserver* document = ArraysDocument();
  const bool stage_measured = parm_selection_ != psUseFlow;
  for (std::int32_t j = 0; j < count; ++j) {
    const std::int32_t start = first + j;
    // Averages whose window would run past the record's last day stay empty.
    if (start + duration_days - 1 > LastDay()) break;
    QZ& average = averages[static_cast<std::size_t>(j)].emplace();
    windows.FillAverage(average, start, start + duration_days - 1);
    average.SetCalendarDate(start);
    average.SetStageMeaningful(has_stage_data_);
    if (document != nullptr) {
      std::optional<float> shown;
      // The shown trial is the flow or stage average, whichever is measured, left out when
      // checking flags it as missing.
      if (!stage_measured) {
        if (!(check_missing_ && average.HasMissingDataQ())) shown = average.Q();
      } else if (has_stage_data_ && !(check_missing_ && average.HasMissingDataZ())) {
        shown = average.Z();
      }
      document->Trial(start, shown);
    }
  }
  return averages;
}

QZ QZData::ChangeScanTrials(const std::vector<std::optional<QZ>>& averages, float threshold, std::int32_t days,
                            enuRecCalcTypes calc_type, ScanStart start) {
  if (days < 1) Fail(ErrorId::IncorrectDays, days);
  if (threshold < 0.0F) Fail(ErrorId::IncorrectThreshold, SingleText(threshold));
  if (start == ScanStart::kSeasonStart) Fail(ErrorId::ScanFromStart);
  const auto count = static_cast<std::int32_t>(averages.size());
  // With 12 averages and `days` 3, `top` is 10, which is the season's last day when `first` is day
  // 1.
  const std::int32_t top = count - days + 1;
  // Record 1 is the window starting on the season's first day; record `top` the one on its last day.
  if (top < 1 || !averages[static_cast<std::size_t>(top - 1)]) Fail(ErrorId::CheckPeriodOfRecord);
  const auto at = [&](std::int32_t u) -> const QZ& {
    const std::optional<QZ>& average = averages[static_cast<std::size_t>(u - 1)];
    if (!average) Fail(ErrorId::CheckPeriodOfRecord);
    return *average;
  };
  const bool flow_measured = parm_selection_ == psUseFlow;
  const bool stage_measured = !flow_measured && has_stage_data_;
  const auto value = [&](const QZ& average) { return flow_measured ? average.Q() : average.Z(); };

  if (check_missing_) {
    const MissingValueTest test = MissingTest();
    bool season_missing = false;
    // The season counts as missing if any average is absent or its measured value fails the
    // missing-value test.
    for (const std::optional<QZ>& average : averages) {
      season_missing =
          season_missing || !average || ((flow_measured || stage_measured) && test.IsMissingValue(value(*average)));
    }
    if (season_missing) {
      QZ record = at(top).Clone();
      record.SetQ(kMissingValue);
      record.SetHasMissingDataQ(true);
      if (has_stage_data_) record.SetZ(kMissingValue);
      if (stage_measured) record.SetHasMissingDataZ(true);
      record.SetStageMeaningful(has_stage_data_);
      return record;
    }
  }
  ArraysDocumentObserver* document = ArraysDocument();
  float change = 0.0F;
  std::int32_t stopped = 0;
  // Window `u` compares average `u` with average `u + days - 1`, walking back from `top`.
  for (std::int32_t u = top; u >= 1; --u) {
    const QZ& window_first = at(u);
    if (flow_measured || stage_measured) change = Change(value(window_first), value(at(u + days - 1)));
    if (document != nullptr) {
      const bool shown = (flow_measured || stage_measured) && change != kMissingValue;
      document->Delta(window_first.DayNumber(), shown ? std::optional<float>(change) : std::nullopt);
    }
    if (Measure(change, calc_type) > static_cast<double>(threshold)) {
      stopped = u;
      break;
    }
  }
  QZ record;
  // If the window on the last day already exceeds, the result is that day with zero values. If no
  // window exceeds, `stopped` stays 0 and the result is average 1.
  if (stopped == top) {
    record = at(top).Clone();
    record.SetQ(0.0F);
    if (has_stage_data_) record.SetZ(0.0F);
  } else {
    // Otherwise the run starts on the average after the window that exceeded.
    record = at(stopped + 1).Clone();
  }
  record.SetStageMeaningful(has_stage_data_);
  return record;
}

// --- Queries ---

QZArray QZData::QueryByChange(float threshold, std::int32_t days, enuRecCalcTypes calc_type,
                              enuParmSelections parm_selection) {
  // The selection is kept as a member because the scans read it instead of taking it as an
  // argument.
  parm_selection_ = parm_selection;
  ArraysDocumentObserver* document = ArraysDocument();
  if (document != nullptr) document->QueryOptions(calc_type, parm_selection);
  QZArray results;
  std::vector<AnnualValue> annual;
  const auto no_days_after = [](int /*water_year*/) { return std::int32_t{0}; };
  // The season walk reserves `days - 1` days and no days after, and hands each water year's first
  // and last scan day to the callback.
  WalkSeasons(*this, days - 1, no_days_after, [&](int water_year, std::int32_t first, std::int32_t last) {
    if (document != nullptr) {
      // The document lists days up to `last + days - 1`, so the last window's far end is shown.
      document->Season(water_year, SeasonLayout::kChange, SeasonDays(*this, first, last + days - 1, last));
    }
    const QZ record = ChangeScanDaily(first, last, threshold, days, calc_type);
    if (document != nullptr) {
      document->SeasonResult(record);
      annual.push_back({record, water_year, record.DayNumber()});
    }
    results.push_back(record);
  });
  if (document != nullptr) document->Annual(annual);
  return results;
}

QZArray QZData::QueryByDurationAndChange(std::int32_t duration_days, float threshold, std::int32_t days,
                                         enuRecCalcTypes calc_type, enuParmSelections parm_selection) {
  parm_selection_ = parm_selection;
  // A duration of 0 is treated as a single day, so each average is that day's value.
  const std::int32_t duration = duration_days == 0 ? 1 : duration_days;
  ArraysDocumentObserver* document = ArraysDocument();
  if (document != nullptr) document->QueryOptions(calc_type, parm_selection);
  QZArray results;
  std::vector<AnnualValue> annual;
  const auto after = [duration](int /*water_year*/) { return duration - 1; };
  try {
    WalkSeasons(*this, days - 1, after, [&](int water_year, std::int32_t first, std::int32_t last) {
      if (document != nullptr) {
        // The last window's far average starts on `last + days - 1` and spans `duration` days, so
        // it ends on `last + duration + days - 2`.
        const std::int32_t shown_last = last + duration + days - 2;
        document->Season(water_year, SeasonLayout::kDurationAndChange, SeasonDays(*this, first, shown_last, last));
      }
      const QZ record = ChangeScanTrials(MovingAverages(first, last, duration, days), threshold, days, calc_type);
      // A season found missing is recorded in the missing water years.
      if (check_missing_ && (record.HasMissingDataQ() || (has_stage_data_ && record.HasMissingDataZ()))) {
        missing_wy_.Add(water_year, {});
      }
      if (document != nullptr) {
        document->SeasonResult(record);
        annual.push_back({record, water_year, record.DayNumber()});
      }
      results.push_back(record);
    });
  } catch (const Error&) {
    Fail(ErrorId::CheckPeriodOfRecord);
  }
  if (document != nullptr) document->Annual(annual);
  return results;
}

}  // namespace quor
