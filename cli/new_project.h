// A project made from series files: the flow regimes of "quor-cli new", their periods read from the files.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace quor {
class ModelData;
}

namespace quor::cli {

// One flow regime as the command line names it: NAME=FILE (a text file of date, flow and optional
// stage) or NAME=FILE.rkv:FLOWPATH[:STAGEPATH].
struct RegimeSource {
  std::string name;
  std::filesystem::path file;
  std::string flow_path;   // "" for a text file
  std::string stage_path;  // "" when there is no stage series in the store
};

// None for an argument without a name and a file; raises StoreBadPathname for a pathname that is
// not one.
std::optional<RegimeSource> ParseRegimeSource(const std::string& argument);

struct DayPeriod {
  std::int32_t first_day = 0;
  std::int32_t last_day = 0;
};

// First and last day with a value in the regime's files.
DayPeriod DataPeriod(const RegimeSource& source);

// The days every period covers, cut to whole water years when at least one whole water year is left.
DayPeriod CommonPeriod(const std::vector<DayPeriod>& periods);

// Fills `model` with the regimes (the first is the reference) read over `period`; record files are
// written relative to `project_folder` when they lie inside it.
void AddRegimes(ModelData& model, const std::vector<RegimeSource>& sources, const DayPeriod& period,
                const std::filesystem::path& project_folder);

}  // namespace quor::cli
