// The calendar rules that lay month-days and dates over water years.
#pragma once

#include <cstdint>

#include "engine/model/month_day.h"

namespace quor {

// The day inside its water year of a day number: days since 30 September of the base year.
std::int32_t DayOfWaterYearOfDate(std::int32_t day_number);

// Gives the two limits of a seasonal window their water-year associations from their positions in
// a leap year; true when the window is a single day.
bool AssociateSeason(MonthDay& from, MonthDay& to);

// The window of a whole water year: 10/01 of the previous year to 09/30 of the water year.
void SetWholeWaterYear(MonthDay& from, MonthDay& to);

}  // namespace quor
