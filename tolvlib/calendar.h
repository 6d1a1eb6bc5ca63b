// calendar.h: interval names, "ddmmmyyyy"/"HHNN" texts and the block arithmetic of regular series.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tolv {

// A point in time: minutes since 1 Jan 1970 00:00 (no time zone).
using Minutes = std::int64_t;

inline constexpr int kMinutesPerDay = 1440;

// Minutes of an interval name ("1DAY" 1440 ... "1MIN" 1), or nothing for another name.
std::optional<int> IntervalMinutes(std::string_view name);

// Midnight of a "ddmmmyyyy" date (day of one or two digits, month in any case), or nothing.
std::optional<Minutes> ParseDate(std::string_view text);

// Time of the first value. Daily data take "", "0000" and "2400" as the day itself; sub-daily data take
// "" as "0000" and "2400" as the next midnight, and the time must lie on the interval grid.
Minutes StartTime(std::string_view date, std::string_view time, int interval);

// Time of the value count intervals after start; fails BAD_DATE past the last representable year.
Minutes CheckedEnd(Minutes start, std::int64_t count, int interval);

// Blocks: a daily series is kept per calendar year, a sub-daily one per calendar month.
Minutes BlockStart(Minutes time, int interval);
Minutes NextBlockStart(Minutes block_start, int interval);
std::int64_t BlockValueCount(Minutes block_start, int interval);

// "01JAN1990" for midnight of that day.
std::string DateText(Minutes time);

}  // namespace tolv
