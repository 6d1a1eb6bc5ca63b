// quor-demo-flows: writes the daily flow and stage series of the demonstration project.
#include <fmt/format.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "engine/core/dates.h"
#include "examples/demo/synthetic_river.h"

namespace {

// A water year runs from October through September, so 65 water years starting with 1951 cover 1
// October 1950 to 30 September 2015.
constexpr int kFirstWaterYear = 1951;
constexpr int kWaterYears = 65;
// A fixed seed makes every run write the same series.
constexpr std::uint64_t kSeed = 20261211;

// `separator` between date, flow and stage; `iso_dates` for YYYY-MM-DD, else M/D/YYYY.
void WriteSeries(const std::filesystem::path& file, const quor::demo::DailyFlows& flows, char separator,
                 bool iso_dates) {
  std::ofstream out(file);
  for (std::size_t i = 0; i < flows.flow.size(); ++i) {
    // Rows use consecutive day numbers starting from the series' first day.
    const auto day = flows.first_day + static_cast<std::int32_t>(i);
    const quor::CivilDate date = quor::CivilFromDayNumber(day);
    const std::string date_text =
        iso_dates ? fmt::format("{:04d}-{:02d}-{:02d}", date.year, date.month, date.day) : quor::FormatShortDate(day);
    // Each row's stage is computed from that row's flow.
    out << fmt::format("{}{}{}{}{}\n", date_text, separator, flows.flow[i], separator,
                       quor::demo::StageOfFlow(flows.flow[i]));
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 || std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h") {
    std::cout << "Usage: quor-demo-flows FOLDER\n\n"
                 "Writes the demonstration's daily series for water years 1951-2015 into FOLDER:\n"
                 "  existing.txt   existing conditions (tab-separated: date, flow, stage)\n"
                 "  reservoir.csv  with a flood-control reservoir (date,flow,stage)\n"
                 "  diversion.csv  with a summer diversion (date,flow,stage)\n"
                 "The series are the same on every run.\n";
    // Asking for help exits with 0; a wrong number of arguments exits with 2.
    return argc == 2 ? 0 : 2;
  }
  const std::filesystem::path folder = argv[1];
  std::filesystem::create_directories(folder);
  // The reservoir and diversion series are both derived from this one series, so all three files
  // share the same dates.
  const auto existing = quor::demo::ExistingConditions(kFirstWaterYear, kWaterYears, kSeed);
  WriteSeries(folder / "existing.txt", existing, '\t', false);
  WriteSeries(folder / "reservoir.csv", quor::demo::WithReservoir(existing), ',', true);
  WriteSeries(folder / "diversion.csv", quor::demo::WithSummerDiversion(existing), ',', true);
  std::cout << fmt::format("Wrote {} days of three flow regimes to {}\n", existing.flow.size(), folder.string());
  return 0;
}
