// Reads the flow regimes of a several-regime plan from a CSV file, the reference first.
#pragma once

#include <filesystem>
#include <vector>

#include "editor/compute/regime_fill.h"

namespace quor::cli {

// One regime per line: identifier, record file, flow pathname, stage pathname (may be empty). Fields
// may be double-quoted (a doubled quote inside stands for one). Blank lines, lines starting with "#"
// and a header line whose first field is "identifier" are skipped. A relative record file is taken
// from the CSV file's folder. Raises naming the file and line when a line does not have four fields.
std::vector<HostRegime> ReadRegimeList(const std::filesystem::path& file);

}  // namespace quor::cli
