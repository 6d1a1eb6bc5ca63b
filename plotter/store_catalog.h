// The records of a store grouped by series: the blocks of one regular series (differing only in D) form
// one entry, as they share one leaf of the tree. Answers the plotter's questions about related records.
#pragma once

#include <QString>
#include <QStringList>
#include <map>
#include <vector>

#include "editor/catalog/catalog_pathname.h"

namespace quor::plot {

struct CatalogEntry {
  catalog::CatalogPathname parts;  // D is empty
  QStringList pathnames;           // the full pathnames of its records
  bool IsSeries() const { return parts.IsRegularSeries(); }
};

class StoreCatalog {
 public:
  StoreCatalog() = default;
  explicit StoreCatalog(const std::vector<catalog::CatalogPathname>& records);

  // The entry of a pathname (its D part is ignored), or nullptr.
  const CatalogEntry* Find(const QString& pathname) const;
  // The same record (B, C, E and F) of every regime (A), the reference regime first, then by name.
  std::vector<const CatalogEntry*> Regimes(const CatalogEntry& entry, const QString& reference) const;
  // The selected value ("X2 - ...") stored beside a frequency or duration curve ("X1 - ..."), or nullptr.
  const CatalogEntry* SelectedValueOf(const CatalogEntry& curve) const;
  std::size_t Size() const { return entries_.size(); }

 private:
  std::map<QString, CatalogEntry> entries_;  // by "/A/B/C//E/F/"
};

}  // namespace quor::plot
