// The catalog tree: levels E, A, B, C, F under the file, one leaf for the blocks of a series, the filter.
#include <QSortFilterProxyModel>
#include <QTest>
#include <QTreeView>

#include "editor/catalog/catalog_tree_widget.h"
#include "plotter/store_reader.h"
#include "tests/plotter/scratch_store.h"
#include "tests/plotter/test_registry.h"

using quor::catalog::CatalogTreeModel;
using quor::catalog::CatalogTreeWidget;

namespace {

// Texts from the root to each leaf, in tree order.
void CollectLeafPaths(const QAbstractItemModel& model, const QModelIndex& parent, QStringList path,
                      QList<QStringList>& paths) {
  // The root (an invalid index) adds no text; path is a copy, so each sibling starts from its
  // parent's path.
  if (parent.isValid()) path << parent.data().toString();
  // A valid node with no children is a leaf; the validity check keeps an empty model from yielding
  // one empty path.
  if (parent.isValid() && model.rowCount(parent) == 0) {
    paths << path;
    return;
  }
  for (int row = 0; row < model.rowCount(parent); ++row) {
    CollectLeafPaths(model, model.index(row, 0, parent), path, paths);
  }
}

QList<QStringList> LeafPaths(const QAbstractItemModel& model) {
  QList<QStringList> paths;
  CollectLeafPaths(model, {}, {}, paths);
  return paths;
}

}  // namespace

class CatalogTreeTest : public QObject {
  Q_OBJECT

 private slots:
  // Runs once before all slots, so records_ is shared by every test below.
  void initTestCase() {
    // Twelve records: a daily series in two yearly blocks (differing only in D) and ten others.
    store_.WriteDaily(QStringLiteral("/EXISTING/FLOW/FLOW/01JAN1990/1DAY/OBS/"), 1990, RisingDays(730));
    store_.WriteDaily(QStringLiteral("/EXISTING/FLOW/STAGE//1DAY/OBS/"), 1990, RisingDays(10), "FEET");
    for (const char* regime : {"EXISTING", "RESERVOIR", "DIVERSION"}) {
      const QString a = QString::fromLatin1(regime);
      store_.WriteCurve(QStringLiteral("/%1/SPAWNING/FREQ-FLOW/1990-2000//X1 - FREQUENCY CURVE/").arg(a), {0.1f, 0.5f},
                        {30, 20});
      store_.WriteCurve(QStringLiteral("/%1/SPAWNING/FREQ-FLOW///X2 - STATISTICAL RESULT/").arg(a), {0.5f}, {20});
      store_.WriteDaily(QStringLiteral("/%1/SPAWNING/FLOW//1DAY/T1 - SEASONAL EXTRACTS/").arg(a), 1995, RisingDays(5));
    }
    store_.WriteCurve(QStringLiteral("/EXISTING/RATING CURVE/FLOW-STAGE///01JAN1990 TO 31DEC1991/"), {1, 2}, {3, 4},
                      "CFS", "FEET");
    quor::plot::StoreReader reader(store_.File());
    records_ = reader.Catalog();
  }

  void RecordsDifferingOnlyInDShareALeaf() {
    // Thirteen records: two blocks of the FLOW series, one STAGE series, three per regime for
    // three regimes and one rating curve; the two FLOW blocks share a leaf, leaving 12.
    QCOMPARE(records_.size(), std::size_t{13});
    CatalogTreeModel model;
    model.SetCatalog(QStringLiteral("arrays.rkv"), records_);
    const QList<QStringList> paths = LeafPaths(model);
    QCOMPARE(paths.size(), 12);
    QCOMPARE(model.LeafCount(), 12);
    // A leaf is found by any of its blocks' pathnames, here the 1991 one.
    const QStandardItem* series = model.Leaf(QStringLiteral("/EXISTING/FLOW/FLOW/01JAN1991/1DAY/OBS/"));
    QVERIFY(series != nullptr);
    // The leaf lists every block's pathname, in D order.
    QCOMPARE(series->data(CatalogTreeModel::kRecordPathnamesRole).toStringList(),
             QStringList({QStringLiteral("/EXISTING/FLOW/FLOW/01JAN1990/1DAY/OBS/"),
                          QStringLiteral("/EXISTING/FLOW/FLOW/01JAN1991/1DAY/OBS/")}));
    QCOMPARE(series->data(CatalogTreeModel::kTagRole).toString(), QStringLiteral("RTS"));
  }

  void LevelsAreFileThenEABCF() {
    CatalogTreeModel model;
    model.SetCatalog(QStringLiteral("arrays.rkv"), records_);
    const QList<QStringList> paths = LeafPaths(model);
    // Sorted by E first: the curves (E empty) come before the daily series.
    QCOMPARE(paths.front(), QStringList({QStringLiteral("arrays.rkv"), QString(), QStringLiteral("DIVERSION"),
                                         QStringLiteral("SPAWNING"), QStringLiteral("FREQ-FLOW"),
                                         QStringLiteral("X1 - FREQUENCY CURVE")}));
    QCOMPARE(paths.back(), QStringList({QStringLiteral("arrays.rkv"), QStringLiteral("1DAY"),
                                        QStringLiteral("RESERVOIR"), QStringLiteral("SPAWNING"), QStringLiteral("FLOW"),
                                        QStringLiteral("T1 - SEASONAL EXTRACTS")}));
  }

  void FilterKeepsLeavesHoldingEveryWord() {
    CatalogTreeWidget widget;
    widget.SetCatalog(QStringLiteral("arrays.rkv"), records_);
    // Matching ignores case ("x1" finds the three X1 curves) and needs every word ("X2 reservoir"
    // finds only RESERVOIR's X2 result); an empty filter keeps all 12 leaves.
    const auto cases = std::vector<std::pair<QString, int>>{{QString(), 12},
                                                            {QStringLiteral("x1"), 3},
                                                            {QStringLiteral("X2 reservoir"), 1},
                                                            {QStringLiteral("nothing"), 0}};
    for (const auto& [filter, leaves] : cases) {
      widget.SetFilterText(filter);
      // Counted on the model the tree view shows, so the filter's effect is what is measured.
      QCOMPARE(LeafPaths(*widget.Tree()->model()).size(), leaves);
    }
  }

  void SelectLeavesAnnouncesSeriesPathnames() {
    CatalogTreeWidget widget;
    widget.SetCatalog(QStringLiteral("arrays.rkv"), records_);
    QStringList announced;
    connect(&widget, &CatalogTreeWidget::LeavesSelected, this, [&](const QStringList& leaves) { announced = leaves; });
    // One block pathname and one not in the catalog: the announcement carries the series pathname
    // with D empty and drops the unknown one.
    widget.SelectLeaves(
        {QStringLiteral("/EXISTING/FLOW/FLOW/01JAN1990/1DAY/OBS/"), QStringLiteral("/GONE/A/B//1DAY/C/")});
    QCOMPARE(announced, QStringList(QStringLiteral("/EXISTING/FLOW/FLOW//1DAY/OBS/")));
  }

 private:
  ScratchStore store_;
  std::vector<quor::catalog::CatalogPathname> records_;
};

static const RegisterTest<CatalogTreeTest> kRegistered("CatalogTreeTest");

#include "catalog_tree_test.moc"
