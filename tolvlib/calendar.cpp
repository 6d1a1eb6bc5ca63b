// calendar.cpp: interval table, date texts and block arithmetic on std::chrono civil dates.
#include "calendar.h"

#include <array>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <utility>

#include "status.h"

namespace tolv {
namespace {

namespace chr = std::chrono;

// Minutes per interval name; IntervalMinutes scans the table for an exact, case-sensitive match,
// so the order does not affect results.
constexpr std::array<std::pair<std::string_view, int>, 17> kIntervals{{
    {"1DAY", 1440},
    {"12HOUR", 720},
    {"8HOUR", 480},
    {"6HOUR", 360},
    {"4HOUR", 240},
    {"3HOUR", 180},
    {"2HOUR", 120},
    {"1HOUR", 60},
    {"30MIN", 30},
    {"20MIN", 20},
    {"15MIN", 15},
    {"10MIN", 10},
    {"5MIN", 5},
    {"4MIN", 4},
    {"3MIN", 3},
    {"2MIN", 2},
    {"1MIN", 1},
}};

constexpr std::array<std::string_view, 12> kMonthNames{"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                                       "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

// Four-digit years only, so that every D part and date text has the same width.
constexpr int kFirstYear = 1;
// CheckedEnd lets values run up to 1 January 10000 and no further.
constexpr int kLastYear = 9999;

// Division that rounds toward negative infinity: -1 / 1440 gives -1, not 0, so one minute before
// the epoch falls on the day before.
std::int64_t FloorDiv(std::int64_t value, std::int64_t divisor) {
  const std::int64_t quotient = value / divisor;
  return (value % divisor != 0 && (value < 0) != (divisor < 0)) ? quotient - 1 : quotient;
}

// Days since the epoch times kMinutesPerDay.
Minutes FromDays(chr::sys_days days) { return Minutes{days.time_since_epoch().count()} * kMinutesPerDay; }

chr::year_month_day ToDate(Minutes time) {
  return chr::year_month_day{chr::sys_days{chr::days{FloorDiv(time, kMinutesPerDay)}}};
}

// An empty text is not digits.
bool AllDigits(std::string_view text) {
  for (const char c : text) {
    if (std::isdigit(static_cast<unsigned char>(c)) == 0) return false;
  }
  return !text.empty();
}

// No overflow check; callers pass at most four digits.
int ToInt(std::string_view digits) {
  int value = 0;
  for (const char c : digits) value = value * 10 + (c - '0');
  return value;
}

// Case-insensitive match that gives 1 to 12, so "jan" and "JAN" both give 1.
std::optional<int> MonthNumber(std::string_view text) {
  for (std::size_t i = 0; i < kMonthNames.size(); ++i) {
    const std::string_view name = kMonthNames[i];
    bool same = text.size() == name.size();
    for (std::size_t k = 0; same && k < name.size(); ++k) {
      same = std::toupper(static_cast<unsigned char>(text[k])) == name[k];
    }
    if (same) return static_cast<int>(i) + 1;
  }
  return std::nullopt;
}

// Minutes after midnight of "HHNN" ("" is 0, "2400" is 1440), or nothing.
std::optional<int> ParseTime(std::string_view text) {
  if (text.empty()) return 0;
  if (text.size() != 4 || !AllDigits(text)) return std::nullopt;
  const int hours = ToInt(text.substr(0, 2));
  const int minutes = ToInt(text.substr(2, 2));
  if (minutes > 59 || hours > 24 || (hours == 24 && minutes != 0)) return std::nullopt;
  return hours * 60 + minutes;
}

}  // namespace

std::optional<int> IntervalMinutes(std::string_view name) {
  for (const auto& [interval_name, minutes] : kIntervals) {
    if (interval_name == name) return minutes;
  }
  return std::nullopt;
}

// Takes 8 or 9 characters: 1 or 2 day digits, a 3-letter month, then 4 year digits ("1JAN2000",
// "01JAN2000"); date.ok() rejects days such as 31FEB2000, and year 0000 is refused.
std::optional<Minutes> ParseDate(std::string_view text) {
  if (text.size() != 8 && text.size() != 9) return std::nullopt;
  const std::size_t day_digits = text.size() - 7;
  const std::string_view day_text = text.substr(0, day_digits);
  const std::string_view year_text = text.substr(day_digits + 3);
  const auto month = MonthNumber(text.substr(day_digits, 3));
  if (!AllDigits(day_text) || !AllDigits(year_text) || !month) return std::nullopt;
  const int year = ToInt(year_text);
  const chr::year_month_day date{chr::year{year}, chr::month{static_cast<unsigned>(*month)},
                                 chr::day{static_cast<unsigned>(ToInt(day_text))}};
  if (year < kFirstYear || !date.ok()) return std::nullopt;
  return FromDays(chr::sys_days{date});
}

// For daily data, "0000" and "2400" both give the date's midnight; for other intervals the time
// must fall on the grid, so with 15MIN "0010" is refused, and with 1HOUR "2400" gives the next
// midnight.
Minutes StartTime(std::string_view date, std::string_view time, int interval) {
  const auto day = ParseDate(date);
  if (!day) Raise(Status::kBadDate, "\"" + std::string(date) + "\" is not a ddmmmyyyy date");
  const auto minutes = ParseTime(time);
  if (!minutes) Raise(Status::kBadTime, "\"" + std::string(time) + "\" is not an HHNN time");
  if (interval == kMinutesPerDay) {
    if (*minutes != 0 && *minutes != kMinutesPerDay) {
      Raise(Status::kBadTime, "daily data start at \"0000\" or \"2400\", not \"" + std::string(time) + "\"");
    }
    return *day;
  }
  if (*minutes % interval != 0) {
    Raise(Status::kBadTime,
          "\"" + std::string(time) + "\" is not on the " + std::to_string(interval) + "-minute interval grid");
  }
  return *day + *minutes;
}

// end = start + count × interval; an end exactly at 1 January 10000, meaning values through 31
// December 9999, is allowed.
Minutes CheckedEnd(Minutes start, std::int64_t count, int interval) {
  const Minutes limit = FromDays(chr::sys_days{chr::year{kLastYear + 1} / chr::January / 1});
  const Minutes end = start + count * interval;
  if (end > limit) Raise(Status::kBadDate, "the values reach past the year " + std::to_string(kLastYear));
  return end;
}

// Daily blocks start on 1 January of the year, and other blocks on the first of the month; for
// example, a 1HOUR time on 15 Mar 2000 gives 1 Mar 2000.
Minutes BlockStart(Minutes time, int interval) {
  const chr::year_month_day date = ToDate(time);
  const chr::month month = interval == kMinutesPerDay ? chr::January : date.month();
  return FromDays(chr::sys_days{date.year() / month / 1});
}

// Adds one year or one month to a block start; the first of a month stays a valid day either way.
Minutes NextBlockStart(Minutes block_start, int interval) {
  const chr::year_month_day date = ToDate(block_start);
  const chr::year_month_day next = interval == kMinutesPerDay ? date + chr::years{1} : date + chr::months{1};
  return FromDays(chr::sys_days{next});
}

// A daily block for 2000 holds 366 values; a 1HOUR block for February 2000 holds 29 × 24 = 696.
std::int64_t BlockValueCount(Minutes block_start, int interval) {
  return (NextBlockStart(block_start, interval) - block_start) / interval;
}

// Gives ddMMMyyyy with a two-digit day, such as 01JAN2000; 16 bytes hold the 9 characters and the
// terminator.
std::string DateText(Minutes time) {
  const chr::year_month_day date = ToDate(time);
  char text[16];
  std::snprintf(text, sizeof text, "%02u%s%04d", static_cast<unsigned>(date.day()),
                kMonthNames[static_cast<unsigned>(date.month()) - 1].data(), static_cast<int>(date.year()));
  return text;
}

}  // namespace tolv
