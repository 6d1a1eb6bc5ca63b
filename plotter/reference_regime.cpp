// Reading the reference regime from the results document's "dataset" elements.
#include "plotter/reference_regime.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>

namespace quor::plot {

namespace {

// "dataset" elements carry reference="-1" for the reference (older documents: "true").
QString ReferenceInDocument(const QString& document) {
  // A document that cannot be opened, or that has no reference dataset, gives an empty string.
  QFile file(document);
  if (!file.open(QIODevice::ReadOnly)) return {};
  QXmlStreamReader reader(&file);
  while (!reader.atEnd()) {
    // Only start tags named dataset are inspected; all other tokens are skipped.
    if (reader.readNext() != QXmlStreamReader::StartElement || reader.name() != QLatin1String("dataset")) continue;
    const QString reference = reader.attributes().value(QLatin1String("reference")).toString().trimmed();
    if (reference == QLatin1String("-1") || reference.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) {
      // Returns the trimmed id of the first dataset marked as reference; later datasets are not
      // read.
      return reader.attributes().value(QLatin1String("id")).toString().trimmed();
    }
  }
  return {};
}

}  // namespace

QString ReferenceRegime(const QString& store_file) {
  const QDir folder = QFileInfo(store_file).absoluteDir();
  // The folder above the store is tried first, then the store's own folder. The first document
  // that names a reference wins, and an empty result means neither did.
  for (const QString& document :
       {folder.filePath(QStringLiteral("../quoroutput.xml")), folder.filePath(QStringLiteral("quoroutput.xml"))}) {
    const QString reference = ReferenceInDocument(document);
    if (!reference.isEmpty()) return reference;
  }
  return {};
}

}  // namespace quor::plot
