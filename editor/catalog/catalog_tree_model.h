// A store's catalog as a tree: the file, then the E, A, B, C and F parts. Records that differ only in D
// (the date blocks of one series) share one leaf.
#pragma once

#include <QHash>
#include <QStandardItem>
#include <QStandardItemModel>
#include <QStringList>
#include <array>
#include <memory>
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

  // The same in steps, so that a window stays responsive over a large catalog. StartCatalog empties the
  // tree and sorts the records; each ContinueCatalog adds up to `count` of them, out of any view's sight,
  // and answers true while some remain; the tree appears whole with the last step.
  void StartCatalog(const QString& root_text, std::vector<CatalogPathname> records);
  bool ContinueCatalog(std::size_t count);
  std::size_t RecordsDone() const { return done_; }
  std::size_t RecordCount() const { return records_.size(); }

  // The leaf of a pathname (its D part is ignored), or nullptr.
  QStandardItem* Leaf(const QString& pathname) const;
  int LeafCount() const { return static_cast<int>(leaves_.size()); }

 private:
  void AddRecord(const CatalogPathname& record, const CatalogPathname* previous);

  QHash<QString, QStandardItem*> leaves_;
  std::vector<CatalogPathname> records_;
  std::size_t done_ = 0;
  // The root while the tree is being built: not yet in the model, so that no view follows each node.
  std::unique_ptr<QStandardItem> building_;
  std::array<QStandardItem*, 5> current_{};
};

}  // namespace quor::catalog
