// The flow regime part of the project check: reference marks, files, store pathnames and periods.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "cli/project_check.h"

namespace quor::cli {

// What the check learned of one active flow regime's series.
struct RegimeFacts {
  std::string name;
  bool has_stage = false;
  std::optional<std::int32_t> first_water_year;  // of the period read, when it is known
  std::optional<std::int32_t> last_water_year;
};

// Checks every flow regime, adding findings, and returns the facts of the active ones.
std::vector<RegimeFacts> CheckRegimes(ModelData& model, TextReading reading, Findings& findings);

}  // namespace quor::cli
