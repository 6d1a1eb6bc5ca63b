/*
 * Turns dated rows into a regular series. Each date maps to an integer grid position: whole days
 * for daily series, minutes for sub-daily ones. Positions must strictly increase, and the slots
 * between them are filled with kMissingValue and counted as gaps. StoreStartOf and DateOfValue
 * convert the result back to dates for the store.
 */
#include "cli/regular_series_builder.h"

#include <cmath>

#include "cli/cli_error.h"
#include "engine/core/enumerations.h"
#include "engine/store/store_intervals.h"

namespace quor::cli {

namespace {

// The grid position of a date: whole days for daily series, minutes for sub-daily ones.
std::int64_t GridPosition(SerialDate date, std::int32_t interval_minutes) {
  // Daily dates are floored, so any time within a day maps to that day. Sub-daily dates are
  // rounded to the nearest minute; for example, 0.5 of a day becomes minute 720.
  if (interval_minutes == kMinutesPerDay) return static_cast<std::int64_t>(std::floor(date));
  return std::llround(date * kMinutesPerDay);
}

// 200 years of days: a longer series is taken for a typing mistake in a year, not for data.
constexpr std::int64_t kLongestSeriesDays = 73050;

std::string ValueDateText(SerialDate date, bool daily) {
  return daily ? FormatShortDate(static_cast<std::int32_t>(std::floor(date))) : FormatDateTime(date);
}

void CheckSpan(const std::filesystem::path& file, const DatedValue& first, const DatedValue& row, std::size_t index,
               std::int32_t interval_minutes) {
  // The cap is converted to grid slots: 73050 for daily series, and 73050 × 96 = 7012800 for a
  // 15-minute interval. An index equal to the cap already raises.
  const std::int64_t most = kLongestSeriesDays * kMinutesPerDay / interval_minutes;
  if (static_cast<std::int64_t>(index) < most) return;
  const bool daily = interval_minutes == kMinutesPerDay;
  Raise(CliErrorId::ImportSpanTooLong, file.string(), first.line, row.line, ValueDateText(first.date, daily),
        ValueDateText(row.date, daily), index + 1, most);
}

}  // namespace

RegularSeries PlaceOnGrid(const std::filesystem::path& file, const DatedValues& input, std::int32_t interval_minutes) {
  const bool daily = interval_minutes == kMinutesPerDay;
  const std::int64_t step = daily ? 1 : interval_minutes;
  const std::int64_t first = GridPosition(input.rows.front().date, interval_minutes);
  RegularSeries series;
  series.interval_minutes = interval_minutes;
  series.first_date = daily ? static_cast<double>(first) : static_cast<double>(first) / kMinutesPerDay;
  // Starting one step before the first position lets the first row pass the strictly-increasing
  // check.
  std::int64_t previous = first - step;
  for (const DatedValue& row : input.rows) {
    const std::int64_t position = GridPosition(row.date, interval_minutes);
    // A sub-daily position must be a whole multiple of the interval. For example, 10:30 passes a
    // 30-minute grid but fails a 60-minute one.
    if (!daily && position % interval_minutes != 0) {
      Raise(CliErrorId::ImportOffGrid, file.string(), row.line, FormatDateTime(row.date), interval_minutes);
    }
    if (position <= previous)
      Raise(CliErrorId::ImportDateOrder, file.string(), row.line, ValueDateText(row.date, daily));
    // For daily series the step is 1, so the index is the day offset. For 15 minutes, a row one
    // hour after the first gets index 60 / 15 = 4.
    const auto index = static_cast<std::size_t>((position - first) / step);
    CheckSpan(file, input.rows.front(), row, index, interval_minutes);
    // The gaps are the slots skipped before this row. With 4 values already stored and index 7,
    // gaps grows by 3 and slots 4 to 6 become missing.
    series.gaps += static_cast<int>(index - series.values.size());
    series.values.resize(index, kMissingValue);
    series.values.push_back(row.value);
    previous = position;
  }
  return series;
}

SerialDate StoreStartOf(SerialDate first_date, std::int32_t interval_minutes) {
  // Daily values are stamped at the end of their day, so the store start is one day later;
  // sub-daily starts are unchanged.
  return interval_minutes == kMinutesPerDay ? first_date + 1.0 : first_date;
}

SerialDate DateOfValue(SerialDate first_date, std::int32_t interval_minutes, std::size_t index) {
  return first_date + static_cast<double>(index) * interval_minutes / kMinutesPerDay;
}

}  // namespace quor::cli
