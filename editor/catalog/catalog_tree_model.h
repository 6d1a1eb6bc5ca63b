// A store's catalog as a tree: the file, then the E, A, B, C and F parts. Records that differ only in D
// (the date blocks of one series) share one leaf.
#pragma once

#include <QHash>
#include <QStandardItem>
#include <QStandardItemModel>
#include <memory>
#include <vector>

#include "editor/catalog/catalog_pathname.h"
#include "editor/catalog/catalog_tree_builder.h"

namespace quor::catalog {

class CatalogTreeModel : public QStandardItemModel {
  Q_OBJECT
 public:
  using enum CatalogRole;
  using QStandardItemModel::QStandardItemModel;

  // Rebuilds the tree under one root node holding root_text (the store file's name).
  void SetCatalog(const QString& root_text, std::vector<CatalogPathname> records);
  // Shows a tree built beforehand (BuildCatalogTree) in place of the present one: one insertion, however
  // large the tree.
  void SetTree(CatalogTree tree);
  // Takes the present tree out of the model, so that it can be let go of away from the window.
  std::unique_ptr<QStandardItem> TakeTree();

  std::size_t RecordCount() const { return records_; }
  // The leaf of a pathname (its D part is ignored), or nullptr.
  QStandardItem* Leaf(const QString& pathname) const;
  int LeafCount() const { return static_cast<int>(leaves_.size()); }

 private:
  QHash<QString, QStandardItem*> leaves_;
  std::size_t records_ = 0;
};

}  // namespace quor::catalog
