// Reading the store library's catalog text.
#include "editor/catalog/catalog_text.h"

#include <limits>

namespace quor::catalog {

namespace {

// Lines Open skips before the first record line.
constexpr int kHeaderLines = 10;

bool ParseCatalogLine(const QString& line, CatalogPathname& record) {
  // The pathname starts at the line's first slash; a line without one is left out.
  const qsizetype slash = line.indexOf(QLatin1Char('/'));
  if (slash < 0) return false;
  if (!SplitPathname(line.mid(slash), record)) return false;
  // The text before the pathname is the record number and the tag.
  const QStringList number_and_tag = line.left(slash).simplified().split(QLatin1Char(' '));
  record.tag = number_and_tag.size() >= 2 ? number_and_tag[1] : QString();
  return true;
}

}  // namespace

bool ReadCatalogText(const QString& catalog_file, std::vector<CatalogPathname>& records) {
  CatalogTextReader reader;
  if (!reader.Open(catalog_file)) return false;
  // Takes the whole remaining file in one call; the loop stops when ReadLines reports the end.
  while (reader.ReadLines(std::numeric_limits<int>::max(), records)) {
  }
  return true;
}

bool CatalogTextReader::Open(const QString& catalog_file) {
  file_.setFileName(catalog_file);
  if (!file_.open(QIODevice::ReadOnly | QIODevice::Text)) return false;
  stream_.setDevice(&file_);
  // Stops skipping at the file's end, so a file shorter than the header still opens with no
  // records.
  for (int skipped = 0; skipped < kHeaderLines && !stream_.atEnd(); ++skipped) stream_.readLine();
  return true;
}

bool CatalogTextReader::ReadLines(int lines, std::vector<CatalogPathname>& records) {
  CatalogPathname record;
  for (int line = 0; line < lines && !stream_.atEnd(); ++line) {
    if (ParseCatalogLine(stream_.readLine(), record)) records.push_back(record);
  }
  // A call that reads the last line already returns false, even if it appended records.
  return !stream_.atEnd();
}

}  // namespace quor::catalog
