// A store's catalog as a tree: the file, then the E, A, B, C and F parts. Records that differ only in D
// (the date blocks of one series) share one leaf.
#pragma once

#include <QHash>
#include <QStandardItemModel>
#include <QStringList>
#include <vector>

#include "editor/catalog/catalog_pathname.h"

namespace quor::catalog {

class CatalogTreeModel : public QStandardItemModel {
  Q_OBJECT
 public:
  enum Role {
    kPartRole = Qt::UserRole + 1,  // "FILE", "E", "A", "B", "C" or "F"
    kSeriesPathnameRole,           // leaves: "/A/B/C//E/F/"
    kRecordPathnamesRole,          // leaves: the full pathnames (every D) of the records sharing the leaf
    kTagRole,                      // leaves: the catalog tag ("RTS" or "PD")
  };

  using QStandardItemModel::QStandardItemModel;

  // Rebuilds the tree under one root node holding root_text (the store file's name).
  void SetCatalog(const QString& root_text, std::vector<CatalogPathname> records);

  // The leaf of a pathname (its D part is ignored), or nullptr.
  QStandardItem* Leaf(const QString& pathname) const;
  int LeafCount() const { return static_cast<int>(leaves_.size()); }

 private:
  QHash<QString, QStandardItem*> leaves_;
};

}  // namespace quor::catalog
