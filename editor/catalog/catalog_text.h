// Reads the catalog text the store library writes: a 10-line header, then one line per record.
#pragma once

#include <QString>
#include <vector>

#include "editor/catalog/catalog_pathname.h"

namespace quor::catalog {

// Each line after the header: record number, tag, then "/A/B/C/D/E/F/". Lines that do not split into
// six parts are left out. Returns false when the file cannot be read.
bool ReadCatalogText(const QString& catalog_file, std::vector<CatalogPathname>& records);

}  // namespace quor::catalog
