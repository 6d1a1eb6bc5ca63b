/*
 * Lays month-days and dates over water years, which run from 1 October of the previous year to 30
 * September of the water year. A date becomes a count of days since the 30 September that opens
 * its water year. A season's two limits are placed by their positions in a leap year, so 29
 * February always has a place.
 */
#include "engine/model/water_year_calendar.h"

#include "engine/core/dates.h"

namespace quor {

namespace {

// 30 September is day 274 of a leap year; later positions are October to December.
constexpr std::int32_t kLastDayBeforeOctober = 274;

std::int32_t PositionInLeapYear(const MonthDay& month_day) {
  // Counts from 31 December 1999 into the leap year 2000. 1 January gives 1, 29 February gives 60,
  // 30 September gives 274 and 1 October gives 275.
  return DayNumber(2000, month_day.Month(), month_day.Day()) - DayNumber(1999, 12, 31);
}

}  // namespace

std::int32_t DayOfWaterYearOfDate(std::int32_t day_number) {
  const CivilDate date = CivilFromDayNumber(day_number);
  // 15 October 2020 has base year 2020 and gives day 15; 15 March 2021 also has base 2020 and
  // gives day 166.
  const int base_year = date.month >= 10 ? date.year : date.year - 1;
  return day_number - DayNumber(base_year, 9, 30);
}

bool AssociateSeason(MonthDay& from, MonthDay& to) {
  const std::int32_t from_position = PositionInLeapYear(from);
  const std::int32_t to_position = PositionInLeapYear(to);
  const bool from_late = from_position > kLastDayBeforeOctober;
  if (from_position == to_position) {
    from.SetAssociatedWY(from_late ? prevYr : currYr);
    to.SetAssociatedWY(from.AssociatedWY());
    return true;
  }
  // In a forward window, both limits go to the previous year only when both fall in October to
  // December. So 1 November to 15 December gives prevYr, and 1 June to 31 August gives currYr.
  if (from_position < to_position) {
    const bool both_late = from_late && to_position > kLastDayBeforeOctober;
    from.SetAssociatedWY(both_late ? prevYr : currYr);
    to.SetAssociatedWY(both_late ? prevYr : currYr);
  } else if (from_late) {
    from.SetAssociatedWY(prevYr);
    to.SetAssociatedWY(currYr);
  } else {
    from.SetAssociatedWY(currYr);
    to.SetAssociatedWY(nextYr);
  }
  return false;
}

void SetWholeWaterYear(MonthDay& from, MonthDay& to) {
  from.Init(10, 1, prevYr);
  to.Init(9, 30, currYr);
}

}  // namespace quor
