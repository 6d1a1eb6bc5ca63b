/*
 * Keeps a month and day with no year, read from "month/day" text, from a date or from numbers, and
 * places it in a water year through its association. SetMonthDay accepts 2/29 because it checks
 * February as in a leap year; AsCalendarDate and DayOfWaterYear then handle February by year.
 */
#include "engine/model/month_day.h"

#include <fmt/format.h>

#include "engine/core/checked_integer.h"
#include "engine/core/conversions.h"
#include "engine/core/error.h"

namespace quor {

void MonthDay::SetMonthDay(std::string_view text) {
  std::string compact;
  for (char c : text) {
    if (c != ' ') compact += c;
  }
  if (compact.empty()) {
    month_ = 0;
    day_ = 0;
    return;
  }
  const std::size_t slash = compact.find('/');
  // After spaces are removed the text must be 3 to 5 characters with a slash that is not first, as
  // in "1/1" or "12/31".
  if (slash == std::string::npos || slash == 0 || compact.size() > 5 || compact.size() < 3) {
    Raise(ErrorId::MonthDayFormat);
  }
  const std::optional<int> month = CheckedWhole<int>(LeadingNumber(compact.substr(0, slash)), Rounding::kTowardZero);
  const std::optional<int> day = CheckedWhole<int>(LeadingNumber(compact.substr(slash + 1)), Rounding::kTowardZero);
  if (!month || !day) Raise(ErrorId::MonthDayRange);
  // Stored before the check: a failing text leaves what was read.
  month_ = *month;
  day_ = *day;
  if (month_ < 1 || month_ > 12 || day_ < 1 || day_ > DaysInMonth(month_, true)) {
    Raise(ErrorId::MonthDayRange);
  }
}

std::string MonthDay::Formatted() const {
  if (IsUnset()) return "";
  return fmt::format("{:02d}/{:02d}", month_, day_);
}

void MonthDay::Init(int month, int day, enuAsocWY association) {
  const CivilDate date = CivilFromDayNumber(DateSerial(2000, month, day));
  month_ = date.month;
  day_ = date.day;
  associated_wy_ = association;
}

void MonthDay::SetFromDate(SerialDate date) {
  const CivilDate civil = CivilFromDayNumber(DayNumberOf(date));
  month_ = civil.month;
  day_ = civil.day;
}

MonthDay MonthDay::Clone() const {
  MonthDay copy;
  // Goes through Init, so the copy gets the normalised month and day along with the association.
  copy.Init(month_, day_, associated_wy_);
  return copy;
}

int MonthDay::AsCalendarYear(int water_year) const {
  switch (associated_wy_) {
    case prevYr:
    case currYr:
    case nextYr:
      return water_year + associated_wy_;
  }
  return 0;
}

SerialDate MonthDay::AsCalendarDate(int water_year) const {
  const int year = AsCalendarYear(water_year);
  const int day = (month_ == 2 && day_ == 29 && !IsLeapYear(year)) ? 28 : day_;
  return DateSerial(year, month_, day);
}

std::int32_t MonthDay::DayOfWaterYear(int water_year) const {
  const bool leap = water_year >= 0 && IsLeapYear(water_year);
  // Places October first: month 10 gives 12 % 12 + 1 = 1, month 1 gives 4, month 9 gives 12; the
  // loop maps places back, so 5 January adds 31 + 30 + 31 to 5, giving 97.
  const int place = (month_ + 2) % 12 + 1;
  std::int32_t days = day_;
  // Months of the water year before this one: October (place 1) onwards.
  for (int earlier = 1; earlier < place; ++earlier) {
    const int month = (earlier + 8) % 12 + 1;
    days += DaysInMonth(month, leap);
  }
  return days;
}

}  // namespace quor
