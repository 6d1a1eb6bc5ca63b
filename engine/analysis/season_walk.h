// The water-year loop shared by the queries, and the season days they show in the arrays document.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/analysis/arrays_document_observer.h"
#include "engine/analysis/qz_data.h"

namespace quor {

// Calls analyse(w, first, last) for each water year w of the bounds whose season days first..last and
// the `before` days ahead of it and after(w) days behind it lie in the record. A year whose days do
// not is skipped, and marked missing unless its season starts after the record's last day. A season
// of one day is analysed only when the data set's season is a single day.
template <typename After, typename Analyse>
void WalkSeasons(QZData& data, std::int32_t before, After after, Analyse analyse) {
  for (int water_year = data.FirstWaterYear(); water_year <= data.LastWaterYear(); ++water_year) {
    const std::int32_t first = data.SeasonStartDay(water_year);
    const std::int32_t last = data.SeasonEndDay(water_year);
    if (first - before < data.FirstDay() || last + after(water_year) > data.LastDay()) {
      if (first <= data.LastDay()) data.MissingWY().Add(water_year, {});
      continue;
    }
    if (first < last || (first == last && data.SingleDaySeason())) analyse(water_year, first, last);
  }
}

// The days first..shown_last as the arrays document shows them; days after season_last are beyond.
std::vector<SeasonDay> SeasonDays(const QZData& data, std::int32_t first, std::int32_t shown_last,
                                  std::int32_t season_last);

// A duration of 366 days stands for a whole year: 365 unless the calendar year in which the season of
// the next water year starts is a leap year.
std::int32_t WholeYearDuration(const QZData& data, int water_year, std::int32_t duration);

// The window length of a single-day season: a February window of 29 days is 28 in a common year and a
// whole year from 1 October is 365 days unless the next year's season starts in a leap year.
std::int32_t SingleDaySeasonDuration(const QZData& data, int water_year, std::int32_t duration);

}  // namespace quor
