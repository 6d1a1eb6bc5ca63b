// Places dated values on the interval grid of a regular series, with -901 where a date has no value.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "cli/dated_values_reader.h"

namespace quor::cli {

struct RegularSeries {
  SerialDate first_date = 0;  // the day of the first daily value, or the first sub-daily stamp
  std::int32_t interval_minutes = 0;
  std::vector<float> values;
  int gaps = 0;  // grid times between the first and last date that had no line
};

// Dates must increase; sub-daily times must fall on the grid counted from midnight.
RegularSeries PlaceOnGrid(const std::filesystem::path& file, const DatedValues& input, std::int32_t interval_minutes);

// The start the store binding takes for a series whose first value stands at `first_date`: daily
// values are stamped at the end of their day.
SerialDate StoreStartOf(SerialDate first_date, std::int32_t interval_minutes);

// The date of value `index` of a series that starts at `first_date`.
SerialDate DateOfValue(SerialDate first_date, std::int32_t interval_minutes, std::size_t index);

}  // namespace quor::cli
