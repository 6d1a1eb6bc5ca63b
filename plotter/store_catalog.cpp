// Grouping catalog records and finding related records.
#include "plotter/store_catalog.h"

#include <algorithm>

namespace quor::plot {

// Records sharing A, B, C, E and F fall into one entry, keyed by the series pathname. The first
// record of a group supplies the entry's parts, with D cleared. Every record, the first one
// included, adds its full pathname in the order given.
StoreCatalog::StoreCatalog(const std::vector<catalog::CatalogPathname>& records) {
  for (const catalog::CatalogPathname& record : records) {
    CatalogEntry& entry = entries_[record.SeriesPathname()];
    if (entry.pathnames.isEmpty()) {
      entry.parts = record;
      entry.parts.d.clear();
    }
    entry.pathnames << record.Pathname();
  }
}

const CatalogEntry* StoreCatalog::Find(const QString& pathname) const {
  // The date part is dropped so that the pathname of any block of a series finds the same entry as
  // the series pathname itself.
  const auto found = entries_.find(catalog::WithoutDatePart(pathname));
  return found == entries_.end() ? nullptr : &found->second;
}

std::vector<const CatalogEntry*> StoreCatalog::Regimes(const CatalogEntry& entry, const QString& reference) const {
  std::vector<const CatalogEntry*> regimes;
  // The entry passed in matches itself, so it is always among the results. Candidates arrive in
  // map key order.
  for (const auto& [pathname, candidate] : entries_) {
    const catalog::CatalogPathname& parts = candidate.parts;
    if (parts.b == entry.parts.b && parts.c == entry.parts.c && parts.e == entry.parts.e && parts.f == entry.parts.f) {
      regimes.push_back(&candidate);
    }
  }
  // Entries whose A equals the reference sort first and the rest follow in ascending A. The sort
  // is stable, so entries with equal A keep their key order.
  std::stable_sort(regimes.begin(), regimes.end(), [&](const CatalogEntry* left, const CatalogEntry* right) {
    const bool left_is_reference = left->parts.a == reference;
    const bool right_is_reference = right->parts.a == reference;
    if (left_is_reference != right_is_reference) return left_is_reference;
    return left->parts.a < right->parts.a;
  });
  return regimes;
}

const CatalogEntry* StoreCatalog::SelectedValueOf(const CatalogEntry& curve) const {
  // Only "X1 -" curves have a partner. The first entry in key order with the same A, B, C and E
  // and an F starting "X2 -" (in any letter case) is returned.
  if (!curve.parts.f.startsWith(QLatin1String("X1 -"), Qt::CaseInsensitive)) return nullptr;
  for (const auto& [pathname, candidate] : entries_) {
    const catalog::CatalogPathname& parts = candidate.parts;
    if (parts.a == curve.parts.a && parts.b == curve.parts.b && parts.c == curve.parts.c && parts.e == curve.parts.e &&
        parts.f.startsWith(QLatin1String("X2 -"), Qt::CaseInsensitive)) {
      return &candidate;
    }
  }
  return nullptr;
}

}  // namespace quor::plot
