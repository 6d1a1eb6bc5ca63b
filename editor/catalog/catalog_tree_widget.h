// The catalog tree with a filter box above it. Selecting leaves announces their series pathnames.
#pragma once

#include <QSortFilterProxyModel>
#include <QStringList>
#include <QWidget>
#include <memory>
#include <vector>

#include "editor/catalog/catalog_pathname.h"
#include "editor/catalog/catalog_tree_model.h"

class QLineEdit;
class QTreeView;

namespace quor::catalog {

// Keeps the leaves whose pathname holds every word of the filter text (any case), with their branches.
class CatalogFilterModel : public QSortFilterProxyModel {
  Q_OBJECT
 public:
  explicit CatalogFilterModel(QObject* parent = nullptr);
  void SetFilterWords(const QString& text);

 protected:
  bool filterAcceptsRow(int source_row, const QModelIndex& source_parent) const override;

 private:
  QStringList words_;
};

class CatalogTreeWidget : public QWidget {
  Q_OBJECT
 public:
  explicit CatalogTreeWidget(QWidget* parent = nullptr);

  void SetCatalog(const QString& root_text, std::vector<CatalogPathname> records);
  // Shows a tree built beforehand (see CatalogTreeModel); its first branch opens.
  void SetTree(CatalogTree tree);
  std::unique_ptr<QStandardItem> TakeTree();
  const CatalogTreeModel& Model() const { return model_; }

  // Series pathnames ("/A/B/C//E/F/") of the selected leaves, in tree order.
  QStringList SelectedLeaves() const;
  // Selects the leaves that exist among the pathnames and shows them; announces the new selection once.
  void SelectLeaves(const QStringList& pathnames);
  void SetFilterText(const QString& text);
  QTreeView* Tree() const { return tree_; }

 signals:
  void LeavesSelected(const QStringList& series_pathnames);

 private:
  void AnnounceSelection();
  void ExpandSingleChild(const QModelIndex& index);

  CatalogTreeModel model_;
  CatalogFilterModel filter_;
  QLineEdit* filter_box_;
  QTreeView* tree_;
  bool restoring_ = false;
};

}  // namespace quor::catalog
