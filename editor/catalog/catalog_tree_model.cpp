// The catalog tree in a model.
#include "editor/catalog/catalog_tree_model.h"

namespace quor::catalog {

void CatalogTreeModel::SetCatalog(const QString& root_text, std::vector<CatalogPathname> records) {
  // Sorting comes first because the builder only merges records that are adjacent.
  SortCatalogRecords(records);
  SetTree(BuildCatalogTree(root_text, records));
}

void CatalogTreeModel::SetTree(CatalogTree tree) {
  clear();
  leaves_ = std::move(tree.leaves);
  records_ = tree.records;
  // The model takes ownership of the root, and leaves_ points into this same tree.
  appendRow(tree.root.release());
}

std::unique_ptr<QStandardItem> CatalogTreeModel::TakeTree() {
  leaves_.clear();
  records_ = 0;
  // Leaves and count are reset even when there is no tree to take.
  if (rowCount() == 0) return nullptr;
  return std::unique_ptr<QStandardItem>(takeRow(0).front());
}

QStandardItem* CatalogTreeModel::Leaf(const QString& pathname) const {
  // Dropping D maps the pathname of any block to its series key.
  return leaves_.value(WithoutDatePart(pathname), nullptr);
}

}  // namespace quor::catalog
