/*
 * Converts between calendar dates, day numbers counted from 30 December 1899, and serial dates
 * whose fraction is the time of day, and reads and writes the date texts. Every conversion goes
 * through the civil-date helpers' count from 1 January 1970, shifted by kSerialEpoch. The parsers
 * split a text into a date part and an optional time part and check each, refusing years outside
 * 100-9999 and days past the month's end. The store's ddmmmyyyy/HHNN forms and the short M/D/YYYY
 * form have their own readers and writers.
 */
#include "engine/core/dates.h"

#include <fmt/format.h>

#include <array>
#include <charconv>
#include <cmath>
#include <ctime>

#include "engine/core/text_case.h"

namespace quor {

namespace {

constexpr std::array<std::string_view, 12> kMonthAbbreviations = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                                                  "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

// Days from 1 January 1970 (proleptic Gregorian), after Howard Hinnant's civil-date algorithms.
std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
  // January and February count as the last months of the previous year, so each year starts in
  // March and the leap day falls last, where it shifts no other month's offset.
  y -= m <= 2 ? 1 : 0;
  // An era is 400 years, or 146097 days; subtracting 399 makes the division floor for negative
  // years.
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const std::int64_t yoe = y - era * 400;
  // Gives the day of the year counted from March: March 1 gives 0, and January 1 (m=1, offset 10)
  // gives (1530+2)/5 = 306.
  const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

CivilDate CivilFromDays(std::int64_t z) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const std::int64_t doe = z - era * 146097;
  // Gives the year of the era; the subtracted quotients take out the leap days, so day 1460, the
  // last of a four-year cycle, still maps to year 3.
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  // mp counts months from March; values 10 and 11 are January and February, which belong to the
  // next civil year, hence the +1 below.
  const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  return CivilDate{static_cast<int>(yoe + era * 400 + (m <= 2 ? 1 : 0)), m, d};
}

// 30 December 1899 counted from 1 January 1970.
constexpr std::int64_t kSerialEpoch = -25569;

// A minus sign is accepted; trailing text or an int overflow gives none.
std::optional<int> ParseInt(std::string_view text) {
  if (text.empty()) return std::nullopt;
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

bool IsValidDate(int year, int month, int day) {
  // February's length follows the leap rule, so 2/29/1900 fails and 2/29/2000 passes.
  return year >= 100 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
         day <= DaysInMonth(month, IsLeapYear(year));
}

std::optional<CivilDate> ParseDatePart(std::string_view text) {
  int year = 0;
  int month = 0;
  int day = 0;
  // A slash selects M/D/Y. Both slashes are needed, and the fields may have any number of digits,
  // since IsValidDate does the range checks.
  if (const std::size_t slash = text.find('/'); slash != std::string_view::npos) {
    const std::size_t slash2 = text.find('/', slash + 1);
    if (slash2 == std::string_view::npos) return std::nullopt;
    const auto m = ParseInt(text.substr(0, slash));
    const auto d = ParseInt(text.substr(slash + 1, slash2 - slash - 1));
    const auto y = ParseInt(text.substr(slash2 + 1));
    if (!m || !d || !y) return std::nullopt;
    month = *m, day = *d, year = *y;
  } else if (text.size() == 10 && text[4] == '-' && text[7] == '-') {
    const auto y = ParseInt(text.substr(0, 4));
    const auto m = ParseInt(text.substr(5, 2));
    const auto d = ParseInt(text.substr(8, 2));
    if (!m || !d || !y) return std::nullopt;
    month = *m, day = *d, year = *y;
  } else if (text.size() == 9) {
    const auto d = ParseInt(text.substr(0, 2));
    const auto m = MonthFromAbbreviation(text.substr(2, 3));
    const auto y = ParseInt(text.substr(5, 4));
    if (!m || !d || !y) return std::nullopt;
    month = *m, day = *d, year = *y;
  } else {
    return std::nullopt;
  }
  if (!IsValidDate(year, month, day)) return std::nullopt;
  return CivilDate{year, month, day};
}

// The number of the digits at `at`, at most `most` of them, moving `at` past them; -1 when there are fewer
// than `fewest`.
int DigitsAt(std::string_view text, std::size_t& at, std::size_t fewest, std::size_t most) {
  // `at` moves past the digits read even when too few are found; the callers then refuse the whole
  // text.
  int value = 0;
  std::size_t count = 0;
  for (; at < text.size() && count < most && text[at] >= '0' && text[at] <= '9'; ++at, ++count) {
    value = value * 10 + (text[at] - '0');
  }
  return count < fewest ? -1 : value;
}

// Month or day: one or two digits and the slash after them; -1 when they are not there.
int ShortDateFieldAt(std::string_view text, std::size_t& at) {
  const int value = DigitsAt(text, at, 1, 2);
  if (value < 0 || at >= text.size() || text[at] != '/') return -1;
  ++at;
  return value;
}

// "HH:MM" or "HH:MM:SS" as a fraction of a day; 24:00 is allowed as the end of the day.
std::optional<double> ParseTimePart(std::string_view text) {
  // Hours and minutes are required; seconds count only after a second colon, otherwise they are 0.
  // For example, "06:30" gives 23400 / 86400 = 0.2708.
  const std::size_t colon = text.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  const std::size_t colon2 = text.find(':', colon + 1);
  const auto hour = ParseInt(text.substr(0, colon));
  const auto minute =
      ParseInt(text.substr(colon + 1, colon2 == std::string_view::npos ? text.npos : colon2 - colon - 1));
  const auto second = colon2 == std::string_view::npos ? std::optional<int>(0) : ParseInt(text.substr(colon2 + 1));
  if (!hour || !minute || !second) return std::nullopt;
  if (*hour < 0 || *hour > 24 || *minute < 0 || *minute > 59 || *second < 0 || *second > 59) return std::nullopt;
  // An hour of 24 is allowed only as 24:00 or 24:00:00, which gives exactly 1.0.
  if (*hour == 24 && (*minute != 0 || *second != 0)) return std::nullopt;
  return (*hour * 3600 + *minute * 60 + *second) / 86400.0;
}

std::string_view TrimBlanks(std::string_view text) { return Trim(text, kWhitespace); }

struct TimeOfDay {
  int hour;
  int minute;
  int second;
};

TimeOfDay TimeOfDayOf(SerialDate date) {
  // floor keeps the fraction non-negative before day 0, so -0.25 is 18:00 of the previous day.
  const double fraction = date - std::floor(date);
  // The value is rounded to the nearest second, so a fraction built from whole seconds reads back
  // as those seconds.
  const auto seconds = static_cast<int>(std::lround(fraction * 86400.0));
  return TimeOfDay{seconds / 3600, seconds / 60 % 60, seconds % 60};
}

}  // namespace

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int month, bool leap_length) {
  switch (month) {
    case 1:
    case 3:
    case 5:
    case 7:
    case 8:
    case 10:
    case 12:
      return 31;
    case 4:
    case 6:
    case 9:
    case 11:
      return 30;
    case 2:
      return leap_length ? 29 : 28;
    default:
      return 0;
  }
}

std::int32_t DayNumber(int year, int month, int day) {
  return static_cast<std::int32_t>(DaysFromCivil(year, month, day) - kSerialEpoch);
}

std::int32_t DateSerial(int year, int month, int day) {
  const int month_index = month - 1;
  // This floors month_index / 12 for negative indexes. Month 0 of 2020 gives index -1 and shift
  // -1, which is December 2019; month 14 gives shift 1, which is February of the next year.
  const int year_shift = month_index >= 0 ? month_index / 12 : (month_index - 11) / 12;
  const int normal_month = month_index - year_shift * 12 + 1;
  // Days beyond the month's length, or below 1, are added to its first day, so they roll over by
  // plain addition.
  return DayNumber(year + year_shift, normal_month, 1) + day - 1;
}

CivilDate CivilFromDayNumber(std::int32_t day_number) { return CivilFromDays(day_number + kSerialEpoch); }

SerialDate SerialDateTime(int year, int month, int day, int hour, int minute, int second) {
  return DayNumber(year, month, day) + (hour * 3600 + minute * 60 + second) / 86400.0;
}

SerialDate LocalNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  // localtime_r gives years since 1900 and months from 0; both are converted below.
  localtime_r(&now, &local);
  return SerialDateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                        local.tm_sec);
}

int WaterYearOf(std::int32_t day_number) {
  const CivilDate date = CivilFromDayNumber(day_number);
  // October to December belong to the next water year: 15 October 2020 is in water year 2021.
  return date.month >= 10 ? date.year + 1 : date.year;
}

std::string FormatShortDate(std::int32_t day_number) { return std::string(ShortDateText(day_number).View()); }

ShortDateText::ShortDateText(std::int32_t day_number) {
  const CivilDate date = CivilFromDayNumber(day_number);
  char* end = text_;
  // Month and day take one or two digits with no padding.
  const auto append_small = [&end](int number) {
    if (number >= 10) *end++ = static_cast<char>('0' + number / 10);
    *end++ = static_cast<char>('0' + number % 10);
  };
  append_small(date.month);
  *end++ = '/';
  append_small(date.day);
  *end++ = '/';
  end = std::to_chars(end, text_ + sizeof text_ - 1, date.year).ptr;
  *end = '\0';
  length_ = static_cast<std::size_t>(end - text_);
}

std::string FormatDateTime(SerialDate date) {
  // Using floor rather than DayNumberOf's rounding keeps the date with its time: 0.75 is
  // 12/30/1899 18:00:00, not the next day.
  const auto day = static_cast<std::int32_t>(std::floor(date));
  const TimeOfDay time = TimeOfDayOf(date);
  return fmt::format("{} {:02d}:{:02d}:{:02d}", FormatShortDate(day), time.hour, time.minute, time.second);
}

std::optional<SerialDate> ParseDateText(std::string_view text) {
  text = TrimBlanks(text);
  // The first blank splits the date from the time; a "T" counts only at index 10, right after a
  // YYYY-MM-DD date, and only when there is no blank.
  std::size_t separator = text.find(' ');
  if (separator == std::string_view::npos && text.size() > 10 && text[10] == 'T') separator = 10;
  const auto date = ParseDatePart(text.substr(0, separator));
  if (!date) return std::nullopt;
  double time = 0.0;
  if (separator != std::string_view::npos) {
    const auto parsed_time = ParseTimePart(TrimBlanks(text.substr(separator + 1)));
    if (!parsed_time) return std::nullopt;
    time = *parsed_time;
  }
  return DayNumber(date->year, date->month, date->day) + time;
}

bool ParseShortDateDay(std::string_view text, std::int32_t& day_number) {
  std::size_t at = 0;
  const int month = ShortDateFieldAt(text, at);
  const int day = month < 0 ? -1 : ShortDateFieldAt(text, at);
  // The year must be exactly four digits, and nothing may follow it.
  const int year = day < 0 ? -1 : DigitsAt(text, at, 4, 4);
  if (year < 0 || at != text.size() || !IsValidDate(year, month, day)) return false;
  day_number = DayNumber(year, month, day);
  return true;
}

std::string StoreDateText(std::int32_t day_number) {
  const CivilDate date = CivilFromDayNumber(day_number);
  return fmt::format("{:02d}{}{:04d}", date.day, MonthAbbreviation(date.month), date.year);
}

std::string StoreTimeText(SerialDate date) {
  const TimeOfDay time = TimeOfDayOf(date);
  return fmt::format("{:02d}{:02d}", time.hour, time.minute);
}

std::optional<SerialDate> ParseStoreDateTime(std::string_view date_text, std::string_view time_text) {
  const auto date = ParseDatePart(TrimBlanks(date_text));
  // Only the nine-character DDMMMYYYY form is accepted here, although ParseDatePart would also
  // take slash and ISO dates.
  if (!date || TrimBlanks(date_text).size() != 9) return std::nullopt;
  time_text = TrimBlanks(time_text);
  int minutes = 0;
  if (!time_text.empty()) {
    const auto hhnn = ParseInt(time_text);
    // The time must be exactly four digits HHNN: "0630" gives 6 * 60 + 30 = 390 minutes, which is
    // 390 / 1440 of a day.
    if (time_text.size() != 4 || !hhnn || *hhnn / 100 > 24 || *hhnn % 100 > 59) return std::nullopt;
    minutes = *hhnn / 100 * 60 + *hhnn % 100;
  }
  return DayNumber(date->year, date->month, date->day) + minutes / 1440.0;
}

// at() throws std::out_of_range for a month outside 1-12.
std::string_view MonthAbbreviation(int month) { return kMonthAbbreviations.at(static_cast<std::size_t>(month - 1)); }

std::optional<int> MonthFromAbbreviation(std::string_view text) {
  if (text.size() != 3) return std::nullopt;
  // The text is compared in upper case, so "oct" and "Oct" both give 10.
  const std::string upper = UpperCase(text);
  for (std::size_t i = 0; i < kMonthAbbreviations.size(); ++i) {
    if (kMonthAbbreviations[i] == upper) return static_cast<int>(i) + 1;
  }
  return std::nullopt;
}

}  // namespace quor
