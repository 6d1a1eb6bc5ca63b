// The window: title, single instance per store file, reload after the file changed.
#include <qcustomplot.h>

#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <future>

#include "editor/catalog/catalog_tree_widget.h"
#include "plotter/plotter_window.h"
#include "plotter/single_instance.h"
#include "tests/plotter/scratch_store.h"
#include "tests/plotter/test_registry.h"

using namespace quor::plot;

namespace {

// The two pathnames differ only in their third part. kStage is written mid-test as a record that
// appears while the window is open.
const QString kFlow = QStringLiteral("/EXISTING/FLOW/FLOW//1DAY/OBS/");
const QString kStage = QStringLiteral("/EXISTING/FLOW/STAGE//1DAY/OBS/");

// The hand-over blocks on its socket while the running plotter answers from the event loop, so it runs
// in a thread of its own, as a second process would.
bool HandOverFromAnotherStart(const QString& store_file) {
  // std::launch::async forces a new thread. A deferred call would run on this thread only at
  // get(), after the polling loop.
  auto second = std::async(std::launch::async, [store_file] { return SingleInstance(store_file).HandOver(); });
  // Every 10 ms the main thread's event loop runs, so a SingleInstance listening in this process
  // can accept and answer. Without that, the hand-over would wait on a server that never runs.
  while (second.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready) {
    QCoreApplication::processEvents();
  }
  // get() returns HandOver's result, and it rethrows anything the thread threw.
  return second.get();
}

// Returns -1 when the figure has no series. With RisingDays(10, 1) the last value is 1 + 9 = 10,
// and after the rewrite starting at 101 it is 110.
double LastPlottedValue(const PlotterWindow& window) {
  const auto& series = window.CurrentFigure().series;
  return series.empty() ? -1 : series.front().y.back();
}

}  // namespace

class PlotterWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void TitleIsTheStoreBaseNameAndThePlotterName() {
    // Only the base name of the store is kept, with .plt in place of .rkv; the folder does not
    // appear.
    QCOMPARE(PlotterWindow::TitleFor(QStringLiteral("/work/Arrays/arrays.rkv")),
             QStringLiteral("arrays.plt - Tolv-Quor Plotter"));
  }

  void ASecondStartForTheSameFileHandsOver() {
    ScratchStore store;
    ScratchStore other(QStringLiteral("other.rkv"));
    SingleInstance running(store.File());
    QVERIFY(running.Listen());
    // The spy counts ActivationRequested, emitted on the listening instance for each accepted
    // hand-over.
    QSignalSpy activations(&running, &SingleInstance::ActivationRequested);
    QVERIFY(HandOverFromAnotherStart(store.File()));
    QCOMPARE(activations.count(), 1);
    // The same file by another spelling is the same plotter; another file is not.
    const QString detour = QFileInfo(store.File()).absolutePath() + QStringLiteral("/../Arrays/arrays.rkv");
    QVERIFY(HandOverFromAnotherStart(detour));
    QCOMPARE(activations.count(), 2);
    // other.rkv lies in another scratch folder, so no listener answers and the count stays at 2.
    QVERIFY(!HandOverFromAnotherStart(other.File()));
    QCOMPARE(activations.count(), 2);
  }

  void ASecondProgramForTheSameFileLeavesTheFirstInFront() {
    ScratchStore store;
    store.WriteDaily(kFlow, 1990, RisingDays(10));
    QProcess first;
    first.start(QStringLiteral(QUOR_PLOT), {store.File()});
    QVERIFY(first.waitForStarted());
    // The first plotter is ready once it answers on its socket.
    QTRY_VERIFY_WITH_TIMEOUT(HandOverFromAnotherStart(store.File()), 20000);
    QProcess second;
    second.start(QStringLiteral(QUOR_PLOT), {store.File()});
    // The second program must exit with 0 after handing over, while the first keeps running until
    // it is terminated.
    QVERIFY(second.waitForFinished(20000));
    QCOMPARE(second.exitCode(), 0);
    QCOMPARE(first.state(), QProcess::Running);
    first.terminate();
    QVERIFY(first.waitForFinished(20000));
  }

  void AStaleSocketDoesNotBlockANewPlotter() {
    ScratchStore store;
    {
      // A plotter that died without closing leaves the name behind for the next one.
      QLocalServer stale;
      // The server listens on the name that ServerNameFor gives for this store, then closes and is
      // destroyed before the new instance starts.
      stale.setSocketOptions(QLocalServer::UserAccessOption);
      QVERIFY(stale.listen(SingleInstance::ServerNameFor(store.File())));
      stale.close();
    }
    SingleInstance next(store.File());
    // HandOver finds no live plotter and returns false; Listen must then succeed on the same name.
    QVERIFY(!next.HandOver());
    QVERIFY(next.Listen());
  }

  void BringForwardRestoresAMinimisedWindow() {
    ScratchStore store;
    // An empty PlotRequest selects no pathnames.
    PlotterWindow window(store.File(), {});
    QCOMPARE(window.windowTitle(), QStringLiteral("arrays.plt - Tolv-Quor Plotter"));
    window.showMinimized();
    // Minimising goes through the window system, so the state is polled rather than checked at
    // once.
    QTRY_VERIFY(window.isMinimized());
    window.BringForward();
    QTRY_VERIFY(!window.isMinimized());
    QVERIFY(window.isVisible());
  }

  void ReloadsAfterTheFileChangesKeepingTheSelection() {
    ScratchStore store;
    // Values 1 to 10, so the last plotted value is 10.
    store.WriteDaily(kFlow, 1990, RisingDays(10, 1));
    PlotRequest request;
    request.pathnames = QStringList{kFlow};
    PlotterWindow window(store.File(), request);
    window.show();
    QCOMPARE(window.Tree().SelectedLeaves(), QStringList{kFlow});
    QCOMPARE(LastPlottedValue(window), 10.0);

    // A recompute writes new values and a new record.
    store.WriteDaily(kFlow, 1990, RisingDays(10, 101));
    store.WriteDaily(kStage, 1990, RisingDays(10), "FEET");
    QTRY_COMPARE_WITH_TIMEOUT(LastPlottedValue(window), 110.0, 10000);
    QTRY_VERIFY(window.Tree().Model().Leaf(kStage) != nullptr);
    // The tree gained kStage, but the selection must still be only kFlow.
    QCOMPARE(window.Tree().SelectedLeaves(), QStringList{kFlow});

    // A record that disappears leaves the plot with a word, not blank.
    store.Delete(kFlow);
    QTRY_VERIFY_WITH_TIMEOUT(window.Tree().Model().Leaf(kFlow) == nullptr, 10000);
    // After the record is removed, the figure has no series and a message is shown.
    QVERIFY(window.CurrentFigure().series.empty());
    QVERIFY(!window.MessageText().isEmpty());
  }

  void AFileThatIsNotAStoreShowsWhy() {
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("notes.rkv"));
    QFile written(file);
    QVERIFY(written.open(QIODevice::WriteOnly));
    // Plain text, not in the store's format.
    written.write("not a store\n");
    written.close();
    PlotterWindow window(file, {});
    // The message names the file, and the tree stays empty.
    QVERIFY(window.MessageText().contains(file));
    QCOMPARE(window.Tree().Model().LeafCount(), 0);
  }

  void CompareRegimesFromTheWindow() {
    ScratchStore store;
    for (const QString regime : {"RESERVOIR", "EXISTING"}) {
      // The two records differ only in the regime part of the pathname.
      store.WriteDaily(QStringLiteral("/%1/SPAWNING/FLOW//1DAY/T1 - SEASONAL EXTRACTS/").arg(regime), 1990,
                       RisingDays(10));
    }
    store.WriteResultsNamingReference(QStringLiteral("EXISTING"), {QStringLiteral("RESERVOIR")});
    PlotRequest request;
    request.pathnames = QStringList{QStringLiteral("/RESERVOIR/SPAWNING/FLOW//1DAY/T1 - SEASONAL EXTRACTS/")};
    PlotterWindow window(store.File(), request);
    QCOMPARE(window.CurrentFigure().series.size(), std::size_t{1});
    // Turning comparison on adds the reference regime's series. It becomes graph 0 with the
    // reference label, and the legend is shown.
    window.SetCompareRegimes(true);
    QCOMPARE(window.CurrentFigure().series.size(), std::size_t{2});
    QCOMPARE(window.Plot().graph(0)->name(), QStringLiteral("EXISTING (reference)"));
    QVERIFY(window.Plot().legend->visible());
  }
};

// Registers the class under this name for test_main.
static const RegisterTest<PlotterWindowTest> kRegistered("PlotterWindowTest");

#include "plotter_window_test.moc"
