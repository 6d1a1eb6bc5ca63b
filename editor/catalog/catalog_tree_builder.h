// Builds a catalog tree out of any model's sight, so that a large catalog can be built beside the window
// and handed to the model in one insertion.
#pragma once

#include <QHash>
#include <QStandardItem>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "editor/catalog/catalog_pathname.h"

namespace quor::catalog {

// Item data roles of the tree's nodes.
enum CatalogRole {
  kPartRole = Qt::UserRole + 1,  // "FILE", "E", "A", "B", "C" or "F"
  kSeriesPathnameRole,           // leaves: "/A/B/C//E/F/"
  kRecordPathnamesRole,          // leaves: the full pathnames (every D) of the records sharing the leaf
  kTagRole,                      // leaves: the catalog tag ("RTS" or "PD")
};

struct CatalogTree {
  std::unique_ptr<QStandardItem> root;
  QHash<QString, QStandardItem*> leaves;  // by series pathname
  std::size_t records = 0;
};

// The tree's order: E, A, B, C, F, then D.
void SortCatalogRecords(std::vector<CatalogPathname>& records);

// Called now and then with the count of records placed; answering false stops the building, leaving the
// tree as far as it got.
using CatalogBuildProgress = std::function<bool(std::size_t records_done)>;

// The tree of records sorted by SortCatalogRecords: the root holds root_text, the levels below it E, A, B,
// C and F; records that differ only in D share one leaf.
CatalogTree BuildCatalogTree(const QString& root_text, const std::vector<CatalogPathname>& records,
                             const CatalogBuildProgress& progress = {});

}  // namespace quor::catalog
