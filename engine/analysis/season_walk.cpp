/*
 * Lists the days a query shows with their flow and stage, and fits the window lengths of
 * single-day seasons and whole years to leap years.
 */
#include "engine/analysis/season_walk.h"

#include <algorithm>

#include "engine/core/dates.h"

namespace quor {

std::vector<SeasonDay> SeasonDays(const QZData& data, std::int32_t first, std::int32_t shown_last,
                                  std::int32_t season_last) {
  std::vector<SeasonDay> days;
  days.reserve(static_cast<std::size_t>(std::max(0, shown_last - first + 1)));
  for (std::int32_t day = first; day <= shown_last; ++day) {
    SeasonDay shown;
    shown.day = day;
    shown.beyond = day > season_last;
    // A day outside a series keeps the value SeasonDay gives it.
    if (data.FlowSeries().Contains(day)) shown.flow = data.FlowSeries().At(day);
    if (data.HasStageData() && data.StageSeries().Contains(day)) shown.stage = data.StageSeries().At(day);
    days.push_back(shown);
  }
  return days;
}

std::int32_t WholeYearDuration(const QZData& data, int water_year, std::int32_t duration) {
  if (duration != 366) return duration;
  return IsLeapYear(data.SeasonFrom().AsCalendarYear(water_year + 1)) ? 366 : 365;
}

std::int32_t SingleDaySeasonDuration(const QZData& data, int water_year, std::int32_t duration) {
  const MonthDay& from = data.SeasonFrom();
  // Only a 29-day window from 1 February shrinks to 28, and only when its calendar year is common.
  if (from.Month() == 2 && from.Day() == 1 && duration == 29 && !IsLeapYear(from.AsCalendarYear(water_year))) {
    return 28;
  }
  // Other start days keep the duration as given, even 366.
  if (from.Month() == 10 && from.Day() == 1) return WholeYearDuration(data, water_year, duration);
  return duration;
}

}  // namespace quor
