// Serial dates and day numbers (day 0 = 30 December 1899), water years and the date texts.
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quor {

// A date and time as days since 30 December 1899; the fraction is the time of day.
using SerialDate = double;

struct CivilDate {
  int year = 1899;
  int month = 12;
  int day = 30;
};

bool IsLeapYear(int year);

// Days in a month (1-12); February has 29 when `leap_length` is set; 0 for any other month.
int DaysInMonth(int month, bool leap_length);

// The day number of a calendar date (no range checks: callers pass valid dates).
std::int32_t DayNumber(int year, int month, int day);

// Like a date built from year, month and day where months beyond 12 and days beyond the month's
// end (or below 1) roll over into the neighbouring months and years.
std::int32_t DateSerial(int year, int month, int day);

CivilDate CivilFromDayNumber(std::int32_t day_number);

// The whole day of a serial date: the serial rounded to the nearest day, halves away from zero. Inline,
// as every record's water year asks for it; a date's fraction is taken exactly, so this is std::lround.
inline std::int32_t DayNumberOf(SerialDate date) {
  constexpr double kDayLimit = 2e9;
  if (!(date > -kDayLimit && date < kDayLimit)) return static_cast<std::int32_t>(std::lround(date));
  auto day = static_cast<std::int64_t>(date);
  const double fraction = date - static_cast<double>(day);
  if (fraction >= 0.5) ++day;
  if (fraction <= -0.5) --day;
  return static_cast<std::int32_t>(day);
}

SerialDate SerialDateTime(int year, int month, int day, int hour, int minute, int second);

// Water year N runs from 1 October of N - 1 to 30 September of N.
int WaterYearOf(std::int32_t day_number);

// The local date and time of this moment.
SerialDate LocalNow();

// "M/D/YYYY"
std::string FormatShortDate(std::int32_t day_number);

// FormatShortDate's text held in place, for the bulk of the arrays documents: a day's date costs no
// string of its own.
class ShortDateText {
 public:
  explicit ShortDateText(std::int32_t day_number);
  const char* c_str() const { return text_; }
  std::string_view View() const { return {text_, length_}; }

 private:
  // "12/31/" and a year of at most 11 characters ("-2147483648").
  char text_[20];
  std::size_t length_ = 0;
};

// "M/D/YYYY HH:MM:SS"
std::string FormatDateTime(SerialDate date);

// Reads "M/D/YYYY", "MM/DD/YYYY", "YYYY-MM-DD" or "DDMMMYYYY" (01OCT1950), optionally followed by
// a blank (or "T") and a time "HH:MM" or "HH:MM:SS"; none when the text is not such a date.
std::optional<SerialDate> ParseDateText(std::string_view text);

// Sets `day_number` to the day of a date text of a data file's usual form, "M/D/YYYY" with one or two
// digits of month and day, read in one pass; false for any other text and for a date that does not exist,
// which ParseDateText then reads the general way. Not an optional day: GCC builds a returned one on the
// stack and reads it back, a stall paid for every line of a data file.
bool ParseShortDateDay(std::string_view text, std::int32_t& day_number);

// The store's date text "ddmmmyyyy", as 01JAN1990.
std::string StoreDateText(std::int32_t day_number);

// The store's time text "HHNN" of a serial date's time of day.
std::string StoreTimeText(SerialDate date);

// Reads the store's "ddmmmyyyy" and "HHNN" texts; an empty time is midnight.
std::optional<SerialDate> ParseStoreDateTime(std::string_view date_text, std::string_view time_text);

// "JAN" .. "DEC"; the month number (1-12) of such a text in any letter case, or none.
std::string_view MonthAbbreviation(int month);
std::optional<int> MonthFromAbbreviation(std::string_view text);

}  // namespace quor
