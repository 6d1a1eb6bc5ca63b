// Pathname texts of catalog records.
#include "editor/catalog/catalog_pathname.h"

#include <QStringList>

namespace quor::catalog {

namespace {

QString JoinParts(const CatalogPathname& parts, const QString& d) {
  return QStringLiteral("/%1/%2/%3/%4/%5/%6/").arg(parts.a, parts.b, parts.c, d, parts.e, parts.f);
}

}  // namespace

QString CatalogPathname::Pathname() const { return JoinParts(*this, d); }

QString CatalogPathname::SeriesPathname() const { return JoinParts(*this, QString()); }

bool SplitPathname(const QString& pathname, CatalogPathname& parts) {
  const QStringList pieces = pathname.trimmed().split(QLatin1Char('/'));
  // "/A/B/C/D/E/F/" splits into an empty text, the six parts and an empty text.
  if (pieces.size() != 8 || !pieces.front().isEmpty() || !pieces.back().isEmpty()) return false;
  parts.a = pieces[1];
  parts.b = pieces[2];
  parts.c = pieces[3];
  parts.d = pieces[4];
  parts.e = pieces[5];
  parts.f = pieces[6];
  return true;
}

QString WithoutDatePart(const QString& pathname) {
  CatalogPathname parts;
  if (!SplitPathname(pathname, parts)) return pathname.trimmed();
  return parts.SeriesPathname();
}

}  // namespace quor::catalog
