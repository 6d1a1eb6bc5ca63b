// Reading the store library's catalog text.
#include "editor/catalog/catalog_text.h"

#include <QFile>
#include <QTextStream>

namespace quor::catalog {

namespace {

constexpr int kHeaderLines = 10;

bool ParseCatalogLine(const QString& line, CatalogPathname& record) {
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
  QFile file(catalog_file);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return false;
  QTextStream stream(&file);
  for (int skipped = 0; skipped < kHeaderLines && !stream.atEnd(); ++skipped) stream.readLine();
  CatalogPathname record;
  while (!stream.atEnd()) {
    if (ParseCatalogLine(stream.readLine(), record)) records.push_back(record);
  }
  return true;
}

}  // namespace quor::catalog
