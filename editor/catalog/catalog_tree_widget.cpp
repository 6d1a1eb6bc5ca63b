// The catalog tree widget and its filter.
#include "editor/catalog/catalog_tree_widget.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>

namespace quor::catalog {

namespace {

// The rows from the top of the tree down to the index: their order is the tree's order.
QList<int> RowPath(QModelIndex index) {
  // Walks up through the parents, prepending each row, so a leaf at row 2 under top-level row 0
  // gives [0, 2]; lists compare element by element, so comparing these paths orders indexes the
  // way the tree shows them.
  QList<int> rows;
  for (; index.isValid(); index = index.parent()) rows.prepend(index.row());
  return rows;
}

}  // namespace

CatalogFilterModel::CatalogFilterModel(QObject* parent) : QSortFilterProxyModel(parent) {
  // With recursive filtering a row is also kept when any row below it is accepted, so an accepted
  // leaf shows with every branch above it.
  setRecursiveFilteringEnabled(true);
}

void CatalogFilterModel::SetFilterWords(const QString& text) {
  // SkipEmptyParts drops the pieces between repeated, leading or trailing spaces; text of spaces
  // only leaves no words, so every row is accepted again.
  words_ = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
  invalidateFilter();
}

bool CatalogFilterModel::filterAcceptsRow(int source_row, const QModelIndex& source_parent) const {
  if (words_.isEmpty()) return true;
  // Only column 0 is consulted for the pathname.
  const QModelIndex index = sourceModel()->index(source_row, 0, source_parent);
  const QString pathname = index.data(CatalogTreeModel::kSeriesPathnameRole).toString();
  // Branches show when one of their leaves does (recursive filtering); they never match by themselves.
  if (pathname.isEmpty()) return false;
  // A leaf stays only when each word is found in its pathname, ignoring case; "flow b" keeps
  // "/A/Flow/B/" because both "flow" and "b" occur in it.
  return std::all_of(words_.begin(), words_.end(),
                     [&](const QString& word) { return pathname.contains(word, Qt::CaseInsensitive); });
}

CatalogTreeWidget::CatalogTreeWidget(QWidget* parent)
    : QWidget(parent), filter_box_(new QLineEdit(this)), tree_(new QTreeView(this)) {
  // The tree shows the proxy, so indexes from the tree and its selection model are proxy indexes,
  // while model_ answers in source indexes.
  filter_.setSourceModel(&model_);
  filter_box_->setPlaceholderText(tr("Filter records (words of the pathname)"));
  filter_box_->setClearButtonEnabled(true);
  tree_->setModel(&filter_);
  tree_->header()->hide();
  tree_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  tree_->setUniformRowHeights(true);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(filter_box_);
  layout->addWidget(tree_);

  connect(filter_box_, &QLineEdit::textChanged, this, [this](const QString& text) {
    filter_.SetFilterWords(text);
    // Expanding everything brings matches deep in the tree into view; clearing the text leaves the
    // expansion as it is.
    if (!text.isEmpty()) tree_->expandAll();
  });
  connect(tree_->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
    // While restoring_ is set, selection changes are not announced; SelectLeaves announces once
    // itself when it is done.
    if (!restoring_) AnnounceSelection();
  });
  // An expanded row with a single visible child expands that child, which raises expanded again,
  // so a chain of single children opens in one go.
  connect(tree_, &QTreeView::expanded, this, &CatalogTreeWidget::ExpandSingleChild);
}

void CatalogTreeWidget::SetCatalog(const QString& root_text, std::vector<CatalogPathname> records) {
  SortCatalogRecords(records);
  SetTree(BuildCatalogTree(root_text, records));
}

void CatalogTreeWidget::SetTree(CatalogTree tree) {
  // Any selection change raised while the model's tree is replaced is not announced.
  restoring_ = true;
  model_.SetTree(std::move(tree));
  restoring_ = false;
  // The first branch is shown open.
  QModelIndex index = filter_.index(0, 0);
  while (index.isValid()) {
    tree_->expand(index);
    index = filter_.index(0, 0, index);
  }
}

std::unique_ptr<QStandardItem> CatalogTreeWidget::TakeTree() {
  restoring_ = true;
  std::unique_ptr<QStandardItem> tree = model_.TakeTree();
  restoring_ = false;
  return tree;
}

QStringList CatalogTreeWidget::SelectedLeaves() const {
  QModelIndexList rows = tree_->selectionModel()->selectedIndexes();
  // Selected indexes come in the order they were selected; sorting them by their row paths gives
  // tree order.
  std::sort(rows.begin(), rows.end(),
            [](const QModelIndex& left, const QModelIndex& right) { return RowPath(left) < RowPath(right); });
  QStringList leaves;
  for (const QModelIndex& index : rows) {
    const QString pathname = index.data(CatalogTreeModel::kSeriesPathnameRole).toString();
    // Branches carry an empty pathname and are left out.
    if (!pathname.isEmpty()) leaves << pathname;
  }
  return leaves;
}

void CatalogTreeWidget::SelectLeaves(const QStringList& pathnames) {
  restoring_ = true;
  tree_->selectionModel()->clearSelection();
  for (const QString& pathname : pathnames) {
    const QStandardItem* leaf = model_.Leaf(pathname);
    // A pathname with no leaf in the model is skipped.
    if (leaf == nullptr) continue;
    const QModelIndex index = filter_.mapFromSource(leaf->index());
    // The mapped index is invalid when the filter hides the leaf, so hidden leaves stay
    // unselected.
    if (!index.isValid()) continue;
    tree_->selectionModel()->select(index, QItemSelectionModel::Select);
    tree_->scrollTo(index);
  }
  restoring_ = false;
  // Announced once, even when nothing was selected, in which case the list is empty.
  AnnounceSelection();
}

void CatalogTreeWidget::SetFilterText(const QString& text) { filter_box_->setText(text); }

void CatalogTreeWidget::AnnounceSelection() { emit LeavesSelected(SelectedLeaves()); }

void CatalogTreeWidget::ExpandSingleChild(const QModelIndex& index) {
  // Counts rows through the filter, so children the filter hides do not count.
  if (filter_.rowCount(index) == 1) tree_->expand(filter_.index(0, 0, index));
}

}  // namespace quor::catalog
