// The series of the compute fixture project (tests/data/compute/fixture.quor): flows constant within each
// water year, so that every result can be worked by hand. Reference: 100, 200 and 600 cfs in water years
// 2001-2003, stage = flow / 100. "Wetter" is 1.1 times the reference, "Drier" 0.75 times, "Gauge lost in
// 2003" 1.2 times with its stage missing (-99, a missing-data identifier) through water year 2003, so that
// its rating table ends at 240 cfs.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include <fmt/format.h>

#include "engine/core/dates.h"

namespace quor {

inline void WriteFixtureSeries(const std::filesystem::path& file, double factor, bool stage_lost_in_2003) {
  std::ofstream out(file);
  for (std::int32_t day = DayNumber(2000, 10, 1); day <= DayNumber(2003, 9, 30); ++day) {
    const CivilDate date = CivilFromDayNumber(day);
    const int water_year = date.month >= 10 ? date.year + 1 : date.year;
    const double flow = (water_year == 2003 ? 600.0 : 100.0 * (water_year - 2000)) * factor;
    const bool stage_missing = stage_lost_in_2003 && water_year == 2003;
    out << FormatShortDate(day) << '\t' << fmt::format("{:g}", flow) << '\t'
        << (stage_missing ? std::string("-99") : fmt::format("{:g}", flow / 100.0)) << '\n';
  }
}

// Writes the four record files of the fixture project into `folder`.
inline void WriteFixtureSeriesFiles(const std::filesystem::path& folder) {
  WriteFixtureSeries(folder / "ref.txt", 1.0, false);
  WriteFixtureSeries(folder / "wetter.txt", 1.1, false);
  WriteFixtureSeries(folder / "drier.txt", 0.75, false);
  WriteFixtureSeries(folder / "gauge.txt", 1.2, true);
}

}  // namespace quor
