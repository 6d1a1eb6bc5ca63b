// One record of a store's catalog: its tag and the six pathname parts.
#pragma once

#include <QString>

namespace quor::catalog {

struct CatalogPathname {
  QString tag;  // "RTS" for a block of a regular series, "PD" for paired data
  QString a, b, c, d, e, f;

  // "/A/B/C/D/E/F/"
  QString Pathname() const;
  // The pathname without its D part: what the date blocks of one series share.
  QString SeriesPathname() const;
  bool IsRegularSeries() const { return tag == QLatin1String("RTS"); }
};

// Splits "/A/B/C/D/E/F/" into its parts; false when the text is not a pathname of six parts.
bool SplitPathname(const QString& pathname, CatalogPathname& parts);

// The pathname with its D part emptied, so that pathnames of one series compare equal.
QString WithoutDatePart(const QString& pathname);

}  // namespace quor::catalog
