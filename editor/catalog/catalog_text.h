// Reads the catalog text the store library writes: a 10-line header, then one line per record.
#pragma once

#include <QFile>
#include <QString>
#include <QTextStream>
#include <vector>

#include "editor/catalog/catalog_pathname.h"

namespace quor::catalog {

// Each line after the header: record number, tag, then "/A/B/C/D/E/F/". Lines that do not split into
// six parts are left out. Returns false when the file cannot be read.
bool ReadCatalogText(const QString& catalog_file, std::vector<CatalogPathname>& records);

// The same a number of lines at a time, for a window that shows its progress over a large catalog.
class CatalogTextReader {
 public:
  // False when the file cannot be read.
  bool Open(const QString& catalog_file);
  // Appends the records of up to `lines` further lines; false once the file is read to its end.
  bool ReadLines(int lines, std::vector<CatalogPathname>& records);

 private:
  QFile file_;
  QTextStream stream_;
};

}  // namespace quor::catalog
