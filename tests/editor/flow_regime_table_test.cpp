// SPDX-License-Identifier: GPL-3.0-or-later
// The flow regime grid of the Properties tab on the compute fixture project: the reference rule, the
// placeholder row, the check before a compute, the Filename button, the Flow Regimes menu and what the
// table writes back into the document.
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include "editor/compute/quor.h"
#include "editor/ui/flow_regime_table_model.h"
#include "editor/ui/main_window.h"
#include "engine/model/model_data.h"
#include "tests/editor/modal_answerer.h"
#include "tests/editor/queued_files.h"
#include "tests/editor/scratch_project.h"
#include "tests/editor/window_test_main.h"

namespace quor::ui {

namespace {

using Column = FlowRegimeTableModel::Column;

// The fixture's rows: Reference (the reference), Wetter, Drier, Gauge lost in 2003, Inactive (inactive).
constexpr int kReferenceRow = 0;
// Wetter is the fixture's second row; its dates are 10/01/2000 to 09/30/2003, as the date tests
// below check.
constexpr int kWetterRow = 1;
// The fifth row, Inactive, is the one row of the fixture that is not active, so ticking its Ref
// shows whether a new reference also becomes active.
constexpr int kInactiveRow = 4;

// Looks up a menu command by its object name; callers trigger the result directly, so the name
// must exist in the window.
QAction* Action(MainWindow& window, const char* name) { return window.findChild<QAction*>(name); }

// Only Qt::Checked counts: a partly checked cell or one with no check state at all reads as
// unchecked.
bool Checked(const FlowRegimeTableModel& model, int row, int column) {
  return model.index(row, column).data(Qt::CheckStateRole).value<Qt::CheckState>() == Qt::Checked;
}

// A row is locked when its Active cell loses ItemIsUserCheckable, so it cannot be unticked; the
// tests use this as the mark of the reference row.
bool Locked(const FlowRegimeTableModel& model, int row) {
  return !model.flags(model.index(row, Column::kActive)).testFlag(Qt::ItemIsUserCheckable);
}

// FlowRegimes() hands out a const reference, and the tests need setData, Store and SetRecordFile
// on it; the window keeps the model, so the reference is good only while that window lives.
FlowRegimeTableModel& Grid(MainWindow& window) { return const_cast<FlowRegimeTableModel&>(window.FlowRegimes()); }

}  // namespace

// Each slot builds its own window or ModelData, so rows changed in one slot never reach the next.
class FlowRegimeTableTest : public QObject {
  Q_OBJECT

 private slots:
  // QtTest runs init before every slot; dropping the "Settings" group under these organization and
  // application names keeps what one slot's window stored from steering the next.
  void init() {
    QSettings settings(QStringLiteral("Tolv-Quor"), QStringLiteral("Tolv-Quor"));
    settings.remove(QStringLiteral("Settings"));
  }

  void RefMovesTheLockAndMakesItsRowActive() {
    ScratchProject scratch;
    MainWindow window;
    QVERIFY(window.OpenProjectFile(scratch.Project()));
    FlowRegimeTableModel& grid = Grid(window);
    QVERIFY(Locked(grid, kReferenceRow));
    QVERIFY(!Checked(grid, kInactiveRow, Column::kActive));
    // The reference's Active tick cannot be taken off: setData returns false.
    QVERIFY(!grid.setData(grid.index(kReferenceRow, Column::kActive), Qt::Unchecked, Qt::CheckStateRole));

    // Ticking Ref on Inactive moves the reference there: that row becomes checked, active and
    // locked, and Reference loses both its Ref tick and its lock.
    QVERIFY(grid.setData(grid.index(kInactiveRow, Column::kRef), Qt::Checked, Qt::CheckStateRole));
    QVERIFY(Checked(grid, kInactiveRow, Column::kRef));
    QVERIFY(Checked(grid, kInactiveRow, Column::kActive));
    QVERIFY(Locked(grid, kInactiveRow));
    QVERIFY(!Checked(grid, kReferenceRow, Column::kRef));
    QVERIFY(!Locked(grid, kReferenceRow));

    // Deselecting the reference clears every Ref tick, but the row it leaves stays active, now
    // with its lock released.
    Action(window, "mnuDeselectReference")->trigger();
    for (int row = 0; row < grid.rowCount(); ++row) QVERIFY(!Checked(grid, row, Column::kRef));
    QVERIFY(Checked(grid, kInactiveRow, Column::kActive));
    QVERIFY(!Locked(grid, kInactiveRow));
  }

  // Each row gives Gauge's Active flag, its file name inside the temporary folder, its two dates
  // and the expected message; an empty message means that validation passes.
  void ValidationNamesTheFirstActiveRowThatCannotBeComputed_data() {
    QTest::addColumn<bool>("active");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("starting");
    QTest::addColumn<QString>("ending");
    QTest::addColumn<QString>("message");
    // An empty cell leaves the matching attribute or record file unset, because the test body
    // skips empty strings.
    const QString none;
    const QString reversed = QStringLiteral("Start date must be earlier or equal to end date (Gauge).");
    QTest::newRow("no file") << true << none << none << none << "Filename is missing for active flow regime (Gauge).";
    // gone.txt is never written, so the row has a file name that points at nothing.
    QTest::newRow("file gone") << true << "gone.txt" << none << none
                               << "Unable to locate file for active flow regime (Gauge).";
    QTest::newRow("start after end") << true << "flows.txt"
                                     << "10/2/2003"
                                     << "10/1/2003" << reversed;
    // A start with no end is reported as out of order, while the reverse case below passes.
    QTest::newRow("start without end") << true << "flows.txt"
                                       << "10/2/2003" << none << reversed;
    // A start that does not parse, with a valid end, raises no failure here.
    QTest::newRow("start not a date") << true << "flows.txt"
                                      << "someday"
                                      << "10/1/2003" << none;
    QTest::newRow("end without start") << true << "flows.txt" << none << "10/1/2003" << none;
    QTest::newRow("both dates empty") << true << "flows.txt" << none << none << none;
    QTest::newRow("same day") << true << "flows.txt"
                              << "10/1/2003"
                              << "10/1/2003" << none;
    // An inactive row is not checked, even though it has no file.
    QTest::newRow("inactive row without file") << false << none << none << none << none;
  }

  // The document is built by hand: record 1 has a real file, so only record 2, Gauge, can be named
  // in the message.
  void ValidationNamesTheFirstActiveRowThatCannotBeComputed() {
    QFETCH(bool, active);
    QFETCH(QString, file);
    QFETCH(QString, starting);
    QFETCH(QString, ending);
    QFETCH(QString, message);
    QTemporaryDir folder;
    QFile flows(folder.filePath("flows.txt"));
    QVERIFY(flows.open(QIODevice::WriteOnly));
    // One line is enough, because only the file's existence is checked here.
    flows.write("10/1/2003,5\n");
    flows.close();
    ModelData document;
    document.SetTimeSeriesIdentifier(1, "Reference");
    document.SetTimeSeriesRecordFile(1, flows.fileName().toStdString());
    document.SetTimeSeriesIdentifier(2, "Gauge");
    document.SetTimeSeriesRecordActive(2, active);
    if (!file.isEmpty()) document.SetTimeSeriesRecordFile(2, folder.filePath(file).toStdString());
    // The dates go on record 2's RKVInfo element as "starting" and "ending", where Fill reads
    // them.
    pugi::xml_node info = document.QZData(2).RKVInfo();
    if (!starting.isEmpty()) info.append_attribute("starting").set_value(starting.toUtf8().constData());
    if (!ending.isEmpty()) info.append_attribute("ending").set_value(ending.toUtf8().constData());
    FlowRegimeTableModel grid;
    grid.Fill(document, folder.path());
    // value_or turns "no failure" into an empty string, so it compares equal to the rows whose
    // message is empty.
    QCOMPARE(grid.ValidationFailure().value_or(QString()), message);
  }

  // Each row types into one of Wetter's date cells; the first two cross the other date, and the
  // last does not parse at all.
  void DatesOutOfOrderAreRefusedWithTheirMessage_data() {
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    // 10/01/2004 falls after Wetter's end of 09/30/2003.
    QTest::newRow("start after the end") << int{Column::kStarting} << "10/01/2004"
                                         << "Start date must be earlier or equal to end date (Wetter).";
    // 9/30/2000 falls one day before Wetter's start of 10/01/2000.
    QTest::newRow("end before the start") << int{Column::kEnding} << "9/30/2000"
                                          << "Start date must be earlier or equal to end date (Wetter).";
    QTest::newRow("not a date") << int{Column::kEnding} << "someday"
                                << "\"someday\" is not a date: enter it as MM/DD/YYYY.";
  }

  void DatesOutOfOrderAreRefusedWithTheirMessage() {
    QFETCH(int, column);
    QFETCH(QString, text);
    QFETCH(QString, message);
    ScratchProject scratch;
    MainWindow window;
    QVERIFY(window.OpenProjectFile(scratch.Project()));
    FlowRegimeTableModel& grid = Grid(window);
    // The answerer must exist before setData, because the refusal raises a modal box; it records
    // that box's title and text and answers it with OK.
    ModalAnswerer answers({"OK"});
    QVERIFY(!grid.setData(grid.index(kWetterRow, column), text));
    QCOMPARE(answers.Seen().size(), 1);
    QCOMPARE(answers.Seen().at(0).title, QStringLiteral("Warning"));
    QCOMPARE(answers.Seen().at(0).text, message);
    // Both dates remain as loaded, so a refused edit changes neither cell.
    QCOMPARE(grid.Row(kWetterRow).starting, QStringLiteral("10/01/2000"));
    QCOMPARE(grid.Row(kWetterRow).ending, QStringLiteral("09/30/2003"));
  }

  // The catalog button depends only on the last extension, matched without regard to case.
  void TheFilenameButtonEnablesTheCatalogForStoreFiles_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("catalog");
    QTest::newRow("rkv") << "flows.rkv" << true;
    QTest::newRow("RKV in capitals") << "FLOWS.RKV" << true;
    QTest::newRow("mixed case") << "flows.Rkv" << true;
    QTest::newRow("text") << "flows.txt" << false;
    QTest::newRow("rkv inside the name") << "flows.rkv.csv" << false;
  }

  void TheFilenameButtonEnablesTheCatalogForStoreFiles() {
    QFETCH(QString, file);
    QFETCH(bool, catalog);
    ScratchProject scratch;
    MainWindow window;
    QVERIFY(window.OpenProjectFile(scratch.Project()));
    // The first dialog returns the chosen file, and the second returns an empty string, which the
    // command takes as a cancel.
    QueuedFiles dialogs{{scratch.File(file), QString()}};
    window.SetFileDialogs(dialogs.Dialogs());
    // Makes Wetter's file cell the current cell of the grid view, as a click there would, before
    // the command runs.
    window.findChild<QAbstractItemView*>("fgTSGrid")
        ->setCurrentIndex(Grid(window).index(kWetterRow, Column::kFileName));
    window.ChooseRecordFile(kWetterRow);
    // The first dialog opens at Wetter's existing file.
    QCOMPARE(dialogs.starts.at(0), scratch.File("wetter.txt"));
    // file_name keeps the bare name as chosen, and pathname keeps the full path.
    QCOMPARE(Grid(window).Row(kWetterRow).file_name, file);
    QCOMPARE(Grid(window).Row(kWetterRow).pathname, scratch.File(file));
    QCOMPARE(window.findChild<QPushButton*>("cmdOpenRKV")->isEnabled(), catalog);

    // Cancelling changes nothing; the next dialog starts in the folder chosen last.
    Grid(window).SetRecordFile(kWetterRow, QString());
    window.ChooseRecordFile(kWetterRow);
    QCOMPARE(dialogs.starts.at(1), scratch.Folder());
    QCOMPARE(Grid(window).Row(kWetterRow).pathname, QString());
  }

  // A new project has a single placeholder row, and Add stays disabled until that row is renamed.
  void DeletingTheLastRegimeLeavesThePlaceholderUntilItIsRenamed() {
    MainWindow window;
    window.New();
    window.SelectTab(MainWindow::kPropertiesTab);
    FlowRegimeTableModel& grid = Grid(window);
    QCOMPARE(grid.Row(0).identifier, kPlaceholderIdentifier);
    QVERIFY(!Action(window, "mnuFlowRegimeAdd")->isEnabled());

    // Resetting the answerer after the rename stops it from answering the delete boxes further
    // down.
    std::unique_ptr<ModalAnswerer> rename(NameAnswers({"Upstream"}, {}));
    Action(window, "mnuFlowRegimeRename")->trigger();
    rename.reset();
    QCOMPARE(grid.Row(0).identifier, QStringLiteral("Upstream"));
    // The rename reaches the document's record 1 at once, without a Store.
    QCOMPARE(window.Holder().Project()->TimeSeriesIdentifier(1), "Upstream");
    for (const char* item : {"mnuFlowRegimeAdd", "mnuFlowRegimeReorder", "mnuFlowRegimeDelete"}) {
      QVERIFY(Action(window, item)->isEnabled());
    }

    // Two boxes are answered; only the second, the warning about spatial layers, is checked.
    ModalAnswerer confirm({"OK", "OK"});
    Action(window, "mnuFlowRegimeDelete")->trigger();
    QCOMPARE(confirm.Seen().at(1).title, QStringLiteral("Warning"));
    QCOMPARE(confirm.Seen().at(1).text,
             QStringLiteral("Deleting a flow regime will also remove any spatial layers and layer\r\nproperties "
                            "associated with this flow regime.  Continue with delete?"));
    QCOMPARE(grid.rowCount(), 1);
    QCOMPARE(grid.Row(0).identifier, kPlaceholderIdentifier);
    // The restored placeholder is both reference and active, like the one in a new project.
    QVERIFY(Checked(grid, 0, Column::kRef) && Checked(grid, 0, Column::kActive));
    for (const char* item : {"mnuFlowRegimeAdd", "mnuFlowRegimeReorder", "mnuFlowRegimeDelete"}) {
      QVERIFY(!Action(window, item)->isEnabled());
    }
    // The document still holds one record, not zero.
    QCOMPARE(window.Holder().Project()->TimeSeriesRecordFileCount(), 1);
  }

  // The delete removes Reference, the fixture's first row: four records remain, Wetter moves up to
  // record 1, and a reference record of 0 means that none is set.
  void DeletingTheReferenceLeavesNoReference() {
    ScratchProject scratch;
    MainWindow window;
    QVERIFY(window.OpenProjectFile(scratch.Project()));
    ModalAnswerer confirm({"OK", "OK"});
    Action(window, "mnuFlowRegimeDelete")->trigger();
    const ModelData& project = *window.Holder().Project();
    QCOMPARE(project.TimeSeriesRecordFileCount(), 4);
    QCOMPARE(project.TimeSeriesIdentifier(1), "Wetter");
    QCOMPARE(project.ReferenceTimeSeriesRecord(), 0);
    QCOMPARE(Grid(window).Identifiers(), QStringList({"Wetter", "Drier", "Gauge lost in 2003", "Inactive"}));
  }

  // The name prompt is answered Wetter, Wetter, Spring; both questions that the name exists are
  // answered Yes, so five boxes appear: three prompts and two questions.
  void AddAsksAgainForANameThatExists() {
    ScratchProject scratch;
    MainWindow window;
    QVERIFY(window.OpenProjectFile(scratch.Project()));
    std::unique_ptr<ModalAnswerer> answers(NameAnswers({"Wetter", "Wetter", "Spring"}, {"Yes", "Yes"}));
    Action(window, "mnuFlowRegimeAdd")->trigger();
    QCOMPARE(answers->Seen().at(1).text,
             QStringLiteral(" A flow regime exists with this name.  \r\nWould you like to enter a new name?"));
    QCOMPARE(answers->Seen().size(), 5);
    answers.reset();
    FlowRegimeTableModel& grid = Grid(window);
    // Five fixture rows plus Spring gives six.
    QCOMPARE(grid.rowCount(), 6);
    QCOMPARE(grid.Row(5).identifier, QStringLiteral("Spring"));
    ModelData& project = *window.Holder().Project();
    // Store writes the grid into the document; Spring becomes record 6 and gets an ID that differs
    // from record 5's.
    grid.Store(project);
    QCOMPARE(project.TimeSeriesIdentifier(6), "Spring");
    QVERIFY(project.TimeSeriesID(6) != project.TimeSeriesID(5));

    // Cancel ends the command without a row.
    std::unique_ptr<ModalAnswerer> cancelled(NameAnswers({"Wetter"}, {"Cancel"}));
    Action(window, "mnuFlowRegimeAdd")->trigger();
    cancelled.reset();
    QCOMPARE(grid.rowCount(), 6);
  }

  void ReorderWritesTheRecordsInTheRowsOrder() {
    ScratchProject scratch;
    MainWindow window;
    QVERIFY(window.OpenProjectFile(scratch.Project()));
    FlowRegimeTableModel& grid = Grid(window);
    // Wetter's start is emptied so that the reorder can show that the empty date moves with its
    // record.
    grid.setData(grid.index(kWetterRow, Column::kStarting), "");
    // No button answers are given; the action drives the reorder dialog itself.
    ModalAnswerer answers({});
    answers.SetAction([](QDialog& dialog) {
      // Wetter up to the top.
      auto* list = dialog.findChild<QAbstractItemView*>("lstItems");
      // The list follows the grid's order, so item 1 is Wetter; Up puts it above Reference.
      list->setCurrentIndex(list->model()->index(kWetterRow, 0));
      dialog.findChild<QPushButton*>("cmdUp")->click();
      dialog.findChild<QPushButton*>("OKButton")->click();
    });
    Action(window, "mnuFlowRegimeReorder")->trigger();
    ModelData& project = *window.Holder().Project();
    QCOMPARE(project.TimeSeriesIdentifier(1), "Wetter");
    QCOMPARE(project.TimeSeriesIdentifier(2), "Reference");
    QCOMPARE(project.TimeSeriesRecordFile(1), scratch.File("wetter.txt").toStdString());
    // The reference index follows Reference to its new slot, 2.
    QCOMPARE(project.ReferenceTimeSeriesRecord(), 2);
    // Wetter's emptied start moved with it: no date of the record that was first before stays behind.
    QVERIFY(!project.QZData(1).RKVInfo().attribute("starting"));
    QCOMPARE(std::string(project.QZData(2).RKVInfo().attribute("starting").value()), "10/01/2000");
  }

  // Fill reformats dates in other forms to MM/DD/YYYY (1/5/1990 to 01/05/1990, 1990-12-31 to
  // 12/31/1990).
  void TheStoreColumnsGoToTheElementAndComeBack() {
    ModelData document;
    document.SetTimeSeriesIdentifier(1, "Gauge");
    document.SetTimeSeriesRecordFile(1, "/data/gauge.rkv");
    pugi::xml_node info = document.QZData(1).RKVInfo();
    for (const auto& [name, value] :
         {std::pair{"ApartFlow", "RIVER"}, std::pair{"BpartFlow", "GAUGE"}, std::pair{"CpartFlow", "FLOW-OBS"},
          std::pair{"FpartFlow", "OBS"}, std::pair{"ApartStage", "RIVER"}, std::pair{"CpartStage", "STAGE-OBS"},
          std::pair{"starting", "1/5/1990"}, std::pair{"ending", "1990-12-31"}}) {
      info.append_attribute(name).set_value(value);
    }
    FlowRegimeTableModel grid;
    grid.Fill(document, "/data");
    QCOMPARE(grid.Row(0).starting, QStringLiteral("01/05/1990"));
    QCOMPARE(grid.Row(0).ending, QStringLiteral("12/31/1990"));
    // The tooltip joins each part list as /A/B/C//1DAY/F/, with absent parts left empty: stage has
    // no B or F, so it reads /RIVER//STAGE-OBS//1DAY//.
    QCOMPARE(grid.index(0, Column::kPartB).data(Qt::ToolTipRole).toString(),
             QStringLiteral("flow = /RIVER/GAUGE/FLOW-OBS//1DAY/OBS/\n stage = /RIVER//STAGE-OBS//1DAY//"));
    QCOMPARE(grid.index(0, Column::kFileName).data(Qt::ToolTipRole).toString(),
             QStringLiteral("/data/gauge.rkv\nSelect to browse for new file."));
    // Store adds RatingCurve "0", writes the reformatted start, keeps the stage parts and makes
    // the single record the reference.
    grid.Store(document);
    QCOMPARE(std::string(info.attribute("RatingCurve").value()), "0");
    QCOMPARE(std::string(info.attribute("starting").value()), "01/05/1990");
    QCOMPARE(std::string(info.attribute("CpartStage").value()), "STAGE-OBS");
    QCOMPARE(document.ReferenceTimeSeriesRecord(), 1);
  }
};

}  // namespace quor::ui

// RunWindowTest wraps the test run with this class.
int main(int argc, char** argv) { return quor::ui::RunWindowTest<quor::ui::FlowRegimeTableTest>(argc, argv); }
#include "flow_regime_table_test.moc"
