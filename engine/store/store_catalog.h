// The rows of a store's catalog, as the catalog text of the store library lists them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/store/typ_pathname.h"

namespace quor {

struct CatalogRow {
  std::int32_t rec_num = 0;
  std::string tag;
  typPathname pathname;
};

// Reads a catalog file: ten header lines, then "number tag /A/B/C/D/E/F/" per line. A missing file
// gives no rows; a line that does not split into number, tag and six parts raises.
std::vector<CatalogRow> ReadCatalogFile(const std::filesystem::path& catalog_file);

}  // namespace quor
