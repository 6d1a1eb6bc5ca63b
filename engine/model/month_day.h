// A month and day without a year, placed in a water year by its association.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/dates.h"
#include "engine/core/enumerations.h"

namespace quor {

class MonthDay {
 public:
  // Parses "month/day"; an empty text unsets the month-day. The association is left as it is.
  void SetMonthDay(std::string_view text);

  // "MM/DD", or "" when unset.
  std::string Formatted() const;

  // Month and day through the calendar of year 2000 (2/30 becomes 03/01), and the association.
  void Init(int month, int day, enuAsocWY association);

  void SetFromDate(SerialDate date);

  MonthDay Clone() const;

  enuAsocWY AssociatedWY() const { return associated_wy_; }
  void SetAssociatedWY(enuAsocWY association) { associated_wy_ = association; }

  // The calendar year of this month-day in `water_year`; 0 for an unknown association.
  int AsCalendarYear(int water_year) const;

  // The date in `water_year`; 29 February falls back to the 28th in a common year.
  SerialDate AsCalendarDate(int water_year) const;

  // The day inside a water year (1 October is day 1); February has 29 days only when
  // `water_year` is not negative and is a leap year.
  std::int32_t DayOfWaterYear(int water_year = -1) const;

  int Month() const { return month_; }
  int Day() const { return day_; }
  bool IsUnset() const { return month_ == 0 || day_ == 0; }

 private:
  int month_ = 0;
  int day_ = 0;
  enuAsocWY associated_wy_ = prevYr;
};

}  // namespace quor
