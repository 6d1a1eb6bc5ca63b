// SPDX-License-Identifier: GPL-3.0-or-later
// The main window on real projects: its questions, recent projects, opening and saving failures, the
// compute window and the results pane, host-output mode and printing. Pages are checked through their text.
#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QSettings>
#include <QStatusBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <optional>

#include "editor/compute/quor.h"
#include "editor/ui/flow_regime_table_model.h"
#include "editor/ui/main_window.h"
#include "editor/ui/results_pane.h"
#include "engine/model/criterion.h"
#include "engine/model/model_data.h"
#include "tests/editor/modal_answerer.h"
#include "tests/editor/queued_files.h"
#include "tests/editor/scratch_project.h"
#include "tests/editor/window_test_main.h"

namespace quor::ui {

namespace {

// Drives a real MainWindow through Qt Test slots: each slot builds its own window, usually on a
// ScratchProject copy, then checks menus, titles, recent entries and the results pane. Modal
// questions are met by a ModalAnswerer, whose Seen() list records each dialog's title and text.
// File dialogs are met by QueuedFiles, which hands out its answers one per dialog and counts them
// in `asked`. init() clears the stored settings group before each slot, so recent lists and menu
// choices start from defaults. Pane pages are read back as plain text: the web page delivers it
// asynchronously, and the wait gives up after 10 s with an empty string.
QString PageText(ResultsPane& pane) {
  std::optional<QString> text;
  pane.View()->page()->toPlainText([&text](const QString& page) { text = page; });
  if (!QTest::qWaitFor([&text] { return text.has_value(); }, 10000)) return {};
  return *text;
}

// Waits for the pane to finish loading a page that holds `expected`.
bool PageShows(ResultsPane& pane, const QString& expected) {
  // Polls for up to 30 s, and each poll is a full PageText round trip of up to 10 s. A page that
  // is still loading just gives text without `expected`, and the poll repeats.
  return QTest::qWaitFor([&] { return PageText(pane).contains(expected); }, 30000);
}

// Looks up a menu action by the object name the window gives it.
QAction* Action(MainWindow& window, const char* name) { return window.findChild<QAction*>(name); }

// A new project's regime passes the check before a compute once it names a file that exists.
void GiveTheOnlyRegimeAFile(MainWindow& window, const QString& file) {
  // The regimes table is only handed out const, so the cast is what lets the test set the record
  // file of row 0.
  const_cast<FlowRegimeTableModel&>(window.FlowRegimes()).SetRecordFile(0, file);
}

}  // namespace

class MainWindowTest : public QObject {
  Q_OBJECT

 private slots:
  // Runs before every test slot. Removing the Settings group empties the stored recent list and
  // choices, so each window starts from its defaults.
  void init() {
    QSettings settings(QStringLiteral("Tolv-Quor"), QStringLiteral("Tolv-Quor"));
    settings.remove(QStringLiteral("Settings"));
  }

  // A window with no project: the tabs are hidden, output actions are off, and the recent submenu
  // stays hidden until it has an entry. The checked items are the default plotting-position, array
  // and unit choices.
  void StartsWithTheGettingStartedPanelAndNoOutputMenus() {
    MainWindow window;
    QCOMPARE(window.windowTitle(), QStringLiteral("Tolv-Quor"));
    QVERIFY(!window.findChild<QTabWidget*>("SSTab1")->isVisibleTo(&window));
    QVERIFY(!Action(window, "mnuFilePrint")->isEnabled());
    QVERIFY(!Action(window, "mnuFileResults")->isEnabled());
    QVERIFY(!Action(window, "mnuEditRefresh")->isEnabled());
    QVERIFY(!Action(window, "mnuRecentProjects")->isVisible());
    QCOMPARE(Action(window, "mnuFileOpen")->shortcut(), QKeySequence(QStringLiteral("Ctrl+O")));
    QVERIFY(Action(window, "mnuPPff0")->isChecked());
    QVERIFY(Action(window, "mnuPPfd1")->isChecked());
    QVERIFY(Action(window, "mnuArrays0")->isChecked());
    QVERIFY(Action(window, "mnuUnits1")->isChecked());
  }

  void ClosingAsksTheQuestionOfTheProjectsKind() {
    MainWindow unsaved;
    unsaved.show();
    unsaved.New();
    {
      // Cancel at the close question makes close() return false and leaves the window shown. The
      // one question seen is checked word for word.
      ModalAnswerer answers({"Cancel"});
      QVERIFY(!unsaved.close());
      QCOMPARE(answers.Seen().size(), 1);
      QCOMPARE(answers.Seen().at(0).title, QStringLiteral("Tolv-Quor  Close project"));
      QCOMPARE(answers.Seen().at(0).text, QStringLiteral("Have you saved your work? Any unsaved changes will be "
                                                         "lost.  Proceed with close project?"));
    }
    QVERIFY(unsaved.isVisible());

    ScratchProject scratch;
    MainWindow saved;
    saved.show();
    QVERIFY(saved.OpenProjectFile(scratch.Project()));
    // A project opened from a file gets a different question, and answering No lets the window
    // close.
    ModalAnswerer answers({"No"});
    QVERIFY(saved.close());
    QCOMPARE(answers.Seen().at(0).title, QStringLiteral("Tolv-Quor  Save Data"));
    QCOMPARE(answers.Seen().at(0).text, QStringLiteral("Save your changes?"));
  }

  void RecentProjectsFollowTheOpenedFiles() {
    QTemporaryDir folder;
    QStringList files;
    for (int i = 1; i <= 6; ++i) {
      files.append(folder.filePath(QStringLiteral("p%1.quor").arg(i)));
      QFile::copy(QStringLiteral(QUOR_TEST_DATA_DIR "/compute/fixture.quor"), files.last());
    }
    MainWindow window;
    window.show();
    // Only five of the six files are queued here; the sixth is handed in later through `answers`.
    QueuedFiles dialogs{files.mid(0, 5)};
    window.SetFileDialogs(dialogs.Dialogs());
    // These are enough No answers for any modal question the opens below may raise.
    ModalAnswerer answers({"No", "No", "No", "No", "No", "No", "No", "No"});
    for (int i = 0; i < 5; ++i) window.Open();
    // The list is newest first: after opening p1 to p5 in turn it reads p5, p4, p3, p2, p1. Menu
    // item 1 puts the &1 accelerator before the path.
    QCOMPARE(window.Recent().Entries(), (QStringList{files[4], files[3], files[2], files[1], files[0]}));
    QCOMPARE(Action(window, "mnuFileMRU1")->text(), QStringLiteral("&1 ") + files[4]);

    // Opening the first again leaves the list as it is; through the list nothing moves.
    dialogs.answers = {files[4]};
    window.Open();
    QCOMPARE(window.Recent().Entries().first(), files[4]);
    // MRU3 names the third entry, files[2], which becomes the open project.
    Action(window, "mnuFileMRU3")->trigger();
    QCOMPARE(QString::fromStdString(window.Holder().ProjectPathname()), files[2]);
    QCOMPARE(window.Recent().Entries(), (QStringList{files[4], files[3], files[2], files[1], files[0]}));

    // A sixth drops the oldest, and the list is what the next window reads.
    dialogs.answers = {files[5]};
    window.Open();
    // The list holds five entries, so p6 goes in front and p1, the oldest, falls off.
    QCOMPARE(window.Recent().Entries(), (QStringList{files[5], files[4], files[3], files[2], files[1]}));
    // A fresh window reads the list back from the settings the first window wrote.
    MainWindow next;
    QCOMPARE(next.Recent().Entries(), window.Recent().Entries());
  }

  void ARecentProjectThatIsGoneIsReportedAndRemoved() {
    QTemporaryDir folder;
    const QString gone = folder.filePath("gone.quor");
    {
      // The settings object is scoped so that it is destroyed, and its value written out, before
      // the window reads the recent list.
      QSettings settings(QStringLiteral("Tolv-Quor"), QStringLiteral("Tolv-Quor"));
      settings.setValue(QStringLiteral("Settings/MRUfile1"), gone);
    }
    MainWindow window;
    window.show();
    ModalAnswerer answers({"OK"});
    // Triggering the stale entry warns once and drops the path. With the list now empty, the
    // submenu is hidden again.
    Action(window, "mnuFileMRU1")->trigger();
    QCOMPARE(answers.Seen().at(0).title, QStringLiteral("Warning"));
    QCOMPARE(answers.Seen().at(0).text, QStringLiteral("File not found: ") + gone);
    QVERIFY(window.Recent().Entries().isEmpty());
    QVERIFY(!Action(window, "mnuRecentProjects")->isVisible());
  }

  // Five ways a file can fail to open. The directory and missing rows carry no content, because
  // the test builds them from the name alone.
  void AProjectThatCannotBeReadLeavesTheCurrentOne_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("bad XML") << "bad.quor" << QByteArray("<QuorModel><Title>x</QuorModel");
    QTest::newRow("wrong root") << "root.quor" << QByteArray("<Project/>");
    QTest::newRow("empty") << "empty.quor" << QByteArray();
    QTest::newRow("a directory") << "folder.quor" << QByteArray();
    QTest::newRow("missing") << "missing.quor" << QByteArray();
  }
  void AProjectThatCannotBeReadLeavesTheCurrentOne() {
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    ScratchProject scratch;
    const QString file = scratch.File(name);
    // folder.quor becomes a directory at that path, missing.quor is never created, and every other
    // row's content is written out.
    if (name == "folder.quor") {
      QDir().mkpath(file);
    } else if (name != "missing.quor") {
      QFile out(file);
      QVERIFY(out.open(QIODevice::WriteOnly));
      out.write(content);
    }
    MainWindow window;
    window.show();
    QVERIFY(window.OpenProjectFile(scratch.Project()));
    // The project pointer is kept so the failed open can be shown to leave the very same object in
    // place, not merely an equal one.
    const auto project = window.Holder().Project();
    ModalAnswerer answers({"OK"});
    // Exactly one message is expected and it names the file; afterwards the pathname is still the
    // scratch project's.
    QVERIFY(!window.OpenProjectFile(file));
    QCOMPARE(answers.Seen().size(), 1);
    QVERIFY2(answers.Seen().at(0).text.contains(name), qPrintable(answers.Seen().at(0).text));
    QCOMPARE(window.Holder().Project(), project);
    QCOMPARE(QString::fromStdString(window.Holder().ProjectPathname()), scratch.Project());
  }

  void ASaveThatFailsSaysWhyAndKeepsThePathname() {
    ScratchProject scratch;
    MainWindow window;
    window.show();
    QVERIFY(window.OpenProjectFile(scratch.Project()));
    // A directory at the target name makes writing the file fail.
    QDir().mkpath(scratch.File("taken.quor"));
    QueuedFiles dialogs{{scratch.File("taken.quor")}};
    window.SetFileDialogs(dialogs.Dialogs());
    ModalAnswerer answers({"OK"});
    // SaveAs returns false on the failed write. The message starts with the chosen path, and the
    // window keeps its old pathname rather than the chosen one.
    QVERIFY(!window.SaveAs());
    QCOMPARE(answers.Seen().size(), 1);
    QVERIFY(answers.Seen().at(0).text.startsWith(QStringLiteral("Unable to save ") + scratch.File("taken.quor")));
    QCOMPARE(QString::fromStdString(window.Holder().ProjectPathname()), scratch.Project());
  }

  void RecalculateOnANeverSavedProjectAsksToSaveFirst() {
    ScratchProject scratch;
    MainWindow window;
    window.show();
    window.New();
    GiveTheOnlyRegimeAFile(window, scratch.File("ref.txt"));
    // The empty first entry stands for a cancelled file dialog; the second gives the name the save
    // uses.
    QueuedFiles dialogs{{"", scratch.File("saved.quor")}};
    window.SetFileDialogs(dialogs.Dialogs());
    {
      // Save, then a cancelled file dialog: asked again; Save with a file name: the compute runs.
      ModalAnswerer answers({"Save", "Save"});
      // The path is Save, then a cancelled dialog, the same warning again, Save, saved.quor
      // written, then the compute. The check allows modals after the two warnings.
      window.Recalculate();
      QCOMPARE(dialogs.asked, 2);
      QVERIFY(answers.Seen().size() >= 2);
      for (int i = 0; i < 2; ++i) {
        QCOMPARE(answers.Seen().at(i).title, QStringLiteral("Warning"));
        QCOMPARE(answers.Seen().at(i).text,
                 QStringLiteral("Please save your project before continuing with Recalculate."));
      }
      QVERIFY(QFile::exists(scratch.File("saved.quor")));
      QCOMPARE(window.windowTitle(), QStringLiteral("Tolv-Quor - saved.quor"));
    }

    MainWindow cancelled;
    cancelled.show();
    cancelled.New();
    GiveTheOnlyRegimeAFile(cancelled, scratch.File("ref.txt"));
    // Cancel at the warning stops before any compute, so no output filename is set.
    ModalAnswerer cancel({"Cancel"});
    cancelled.Recalculate();
    QCOMPARE(cancel.Seen().size(), 1);
    QVERIFY(cancelled.LastOutputXMLFilename().isEmpty());
  }

  void RecalculateShowsTheResultsInThePane() {
    ScratchProject scratch;
    MainWindow window;
    window.show();
    QVERIFY(window.OpenProjectFile(scratch.Project()));
    // Refresh is enabled as soon as a project is open.
    QVERIFY(Action(window, "mnuEditRefresh")->isEnabled());
    window.Recalculate();
    // The output is written as quoroutput.xml in the project's folder.
    QCOMPARE(window.LastOutputXMLFilename(), scratch.File("quoroutput.xml"));
    // The fixture's note about the lost gauge marks that the transformed results page has arrived.
    QVERIFY(PageShows(window.Results(), QStringLiteral("Gauge lost in 2003")));
    const QString page = PageText(window.Results());
    for (const char* regime : {"Reference", "Wetter", "Drier"}) QVERIFY2(page.contains(regime), regime);
    // After the compute the window switches to the tables tab and enables the results and
    // data-summary items.
    QCOMPARE(window.findChild<QTabWidget*>("SSTab1")->currentIndex(), int{MainWindow::kTablesTab});
    QVERIFY(Action(window, "mnuFileResults")->isEnabled());
    QVERIFY(Action(window, "mnuFileDataSummary")->isEnabled());

    // Data summary and report use the same pane. The report is also written as quorreport.xml next
    // to the project.
    window.ShowDataSummary();
    QVERIFY(PageShows(window.Results(), QStringLiteral("fixture.quor")));
    window.Report();
    QVERIFY(QFile::exists(scratch.File("quorreport.xml")));
    QVERIFY(PageShows(window.Results(), QStringLiteral("Drier")));
  }

  void CancelStopsTheCompute() {
    ScratchProject scratch;
    MainWindow window;
    window.show();
    QVERIFY(window.OpenProjectFile(scratch.Project()));
    // The single modal here is answered Cancel. That ends the compute before any output file,
    // results item or pane document exists.
    ModalAnswerer answers({"Cancel"});
    window.Recalculate();
    QCOMPARE(answers.Seen().size(), 1);
    QVERIFY(window.LastOutputXMLFilename().isEmpty());
    QVERIFY(!QFile::exists(scratch.File("quoroutput.xml")));
    QVERIFY(!Action(window, "mnuFileResults")->isEnabled());
    QVERIFY(window.Results().Document().isEmpty());
  }

  void AFailedComputeFlashesItsErrorAndShowsNoResults() {
    ScratchProject scratch;
    // The file is there, so the flow regime check passes, but it holds no series: reading it fails.
    QFile damaged(scratch.File("wetter.txt"));
    QVERIFY(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
    damaged.write("this is not a series\n");
    damaged.close();
    MainWindow window;
    window.show();
    QVERIFY(window.OpenProjectFile(scratch.Project()));
    // The compute fails on wetter.txt, and its error goes to the label named msg, shown in bold at
    // first.
    window.Recalculate();
    auto* message = window.findChild<QLabel*>("msg");
    QVERIFY2(message->text().contains(QStringLiteral("in state 1")), qPrintable(message->text()));
    QVERIFY(message->font().bold());
    QVERIFY(window.LastOutputXMLFilename().isEmpty());
    QVERIFY(!Action(window, "mnuFileResults")->isEnabled());
    // QTRY_VERIFY polls, up to its default timeout, until the bold flash has ended.
    QTRY_VERIFY(!message->font().bold());
  }

  void ADocumentThatCannotBeRenderedSaysWhy() {
    ScratchProject scratch;
    // A bare root with no xml-stylesheet instruction gives the pane nothing to transform the
    // document with.
    QFile bare(scratch.File("bare.xml"));
    QVERIFY(bare.open(QIODevice::WriteOnly));
    bare.write("<output/>");
    bare.close();
    MainWindow window;
    window.show();
    window.Results().ShowDocument(bare.fileName());
    // The pane shows its own explanation, and that text mentions xml-stylesheet.
    QVERIFY(PageShows(window.Results(), QStringLiteral("The document cannot be shown")));
    QVERIFY(PageText(window.Results()).contains(QStringLiteral("xml-stylesheet")));
  }

  void HostOutputModeShowsOnlyTheTablesAndClosesWithoutAsking() {
    ScratchProject scratch;
    MainWindow window;
    window.show();
    QVERIFY(window.OpenProjectFile(scratch.Project()));
    // In host-output mode with the menus hidden, the tables tab is current and tabs 0, 1 and 3 are
    // disabled. The refresh button is hidden and the first menu is off.
    window.SetIsNimboOutput(true);
    window.HideMenus();
    auto* tabs = window.findChild<QTabWidget*>("SSTab1");
    QCOMPARE(tabs->currentIndex(), int{MainWindow::kTablesTab});
    for (const int tab : {0, 1, 3}) QVERIFY(!tabs->isTabEnabled(tab));
    QVERIFY(!window.findChild<QToolButton*>("refresh")->isVisible());
    QVERIFY(!window.menuBar()->actions().at(0)->isEnabled());
    // An answerer given no answers only records modals, so an empty Seen() proves close() asked
    // nothing.
    ModalAnswerer answers({});
    QVERIFY(window.close());
    QVERIFY(answers.Seen().isEmpty());
  }

  // Each row pairs plotting-position values with the menu item that must be checked for them. For
  // example, ppMedAsym checks mnuPPff4. The second row uses values whose items are hidden but
  // still have to reflect the document.
  void SettingsMenusShowTheDocumentsChoicesEvenHiddenOnes_data() {
    QTest::addColumn<int>("ff");
    QTest::addColumn<int>("fd");
    QTest::addColumn<QString>("ff_item");
    QTest::addColumn<QString>("fd_item");
    QTest::newRow("shown items") << int{ppMedAsym} << int{ppDiscrete} << "mnuPPff4"
                                 << "mnuPPfd2";
    QTest::newRow("hidden items") << int{ppMedian} << int{ppWeibull} << "mnuPPff5"
                                  << "mnuPPfd0";
  }
  void SettingsMenusShowTheDocumentsChoicesEvenHiddenOnes() {
    QFETCH(int, ff);
    QFETCH(int, fd);
    QFETCH(QString, ff_item);
    QFETCH(QString, fd_item);
    auto document = std::make_shared<ModelData>();
    document->SetPlottingPositionMethodFF(static_cast<enuPlotPosns>(ff));
    document->SetPlottingPositionMethodFD(static_cast<enuPlotPosns>(fd));
    document->SetUseSI(true);
    MainWindow window;
    // The window is given the same ModelData the test keeps, so its menus reflect it and a unit
    // choice writes back to it.
    window.SetModelData(document, QString());
    QVERIFY(window.findChild<QAction*>(ff_item)->isChecked());
    QVERIFY(window.findChild<QAction*>(fd_item)->isChecked());
    // UseSI true checks mnuUnits0; mnuUnits1 is the other system, the one checked in a new window.
    QVERIFY(window.findChild<QAction*>("mnuUnits0")->isChecked());
    // The unit system reaches the document at once.
    window.findChild<QAction*>("mnuUnits1")->trigger();
    QVERIFY(!document->UseSI());
  }

  void PageKeysStepThroughTheRelationshipsWithinTheEnds() {
    ScratchProject scratch;
    MainWindow window;
    window.show();
    // Activating the window lets the key clicks reach the combo box.
    window.activateWindow();
    QVERIFY(window.OpenProjectFile(scratch.Project()));
    // Each step checks the relationship shown first: the fixture's relationship without its individual
    // year gets one here so that the keys reach the end.
    window.Holder().Project()->CriterionByIndex(5)->TimeSeriesSpec().SetWaterYearIndividual("2002");
    // The keys go to the criterion selector on the relationships tab.
    window.SelectTab(MainWindow::kRelationshipsTab);
    auto* selector = window.findChild<QComboBox*>("cmbCriterionSelector");
    QVERIFY(selector->count() > 2);
    // PageUp lands on index 0 and PageDown moves one step. The holder's current criterion follows
    // the selector.
    QTest::keyClick(selector, Qt::Key_PageUp);
    QCOMPARE(selector->currentIndex(), 0);
    QTest::keyClick(selector, Qt::Key_PageDown);
    QCOMPARE(selector->currentIndex(), 1);
    QCOMPARE(QString::fromStdString(window.Holder().CurrentCriterion()->CriterionName()), selector->currentText());
    // More PageDowns than there are entries stop at the last one instead of wrapping round.
    for (int i = 0; i < selector->count() + 2; ++i) QTest::keyClick(selector, Qt::Key_PageDown);
    QCOMPARE(selector->currentIndex(), selector->count() - 1);
  }

  void HelpShowsTheLicenceAndThePlotterSaysWhenThereIsNothingToPlot() {
    ScratchProject scratch;
    MainWindow window;
    window.show();
    QVERIFY(window.OpenProjectFile(scratch.Project()));
    QString licence;
    {
      ModalAnswerer answers({});
      // The action runs on the licence dialog: it copies the terms text, then rejects the dialog
      // to close it.
      answers.SetAction([&licence](QDialog& dialog) {
        licence = dialog.findChild<QPlainTextEdit*>("txtTerms")->toPlainText();
        dialog.reject();
      });
      window.ViewTerms();
    }
    QVERIFY(licence.contains(QStringLiteral("GNU GENERAL PUBLIC LICENSE")));
    ModalAnswerer answers({"OK"});
    // The project has not been computed here, so the plotter only shows one Message pointing to
    // the "Write Computation Arrays" option.
    window.ActivatePlotter();
    QCOMPARE(answers.Seen().size(), 1);
    QCOMPARE(answers.Seen().at(0).title, QStringLiteral("Message"));
    QVERIFY(answers.Seen().at(0).text.contains(QStringLiteral("\"Write Computation Arrays\"")));
  }

  void InstallsTheDemonstrationProjectAndOpensIt() {
    QTemporaryDir folder;
    MainWindow window;
    window.show();
    // The file dialog answers with the demo folder to install into.
    QueuedFiles dialogs{{folder.filePath("demo")}};
    window.SetFileDialogs(dialogs.Dialogs());
    // OK answers the notice about File - Open, then Yes is given, after which the installed
    // project is open.
    ModalAnswerer answers({"OK", "Yes"});
    window.InstallDemonstrationProject();
    QCOMPARE(answers.Seen().size(), 2);
    QVERIFY(answers.Seen().at(0).text.startsWith(
        QStringLiteral("After installing the demonstration project, use the \"File - Open...\" menu")));
    QCOMPARE(window.windowTitle(), QStringLiteral("Tolv-Quor - demo.quor"));
    // The project, its .rkv and existing.txt are all copied into the folder, and the recent list
    // then holds only the demo project.
    for (const char* file : {"demo.quor", "demo.rkv", "existing.txt"})
      QVERIFY2(QFile::exists(folder.filePath("demo/") + file), file);
    QCOMPARE(window.Recent().Entries(), QStringList{folder.filePath("demo/demo.quor")});
  }

  void PrintingFitsThePageOnThePaper() {
    ScratchProject scratch;
    MainWindow window;
    window.show();
    QVERIFY(window.OpenProjectFile(scratch.Project()));
    window.Recalculate();
    QVERIFY(PageShows(window.Results(), QStringLiteral("Gauge lost in 2003")));
    // A high-resolution PDF printer set to A4 lets the printed page size be read back from the
    // file.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(scratch.File("printed.pdf"));
    printer.setPageSize(QPageSize(QPageSize::A4));
    std::optional<bool> printed;
    // Print reports through its callback; the test waits up to 30 s for it and requires success.
    window.Results().Print(printer, [&printed](bool ok) { printed = ok; });
    QTRY_VERIFY_WITH_TIMEOUT(printed.has_value(), 30000);
    QVERIFY(*printed);
    QPdfDocument pdf;
    pdf.load(scratch.File("printed.pdf"));
    QVERIFY(pdf.pageCount() >= 1);
    const QSizeF page = pdf.pagePointSize(0);
    // Only the rounded width is compared. A4 is about 595.3 points wide, so both sides round to
    // 595.
    QCOMPARE(qRound(page.width()), qRound(QPageSize(QPageSize::A4).size(QPageSize::Point).width()));

    // The preview gets its own printer and shows the same pages.
    ModalAnswerer answers({});
    // The preview comes up as a modal. The empty answerer just records it, and exactly one must
    // appear within 30 s.
    window.PrintPreview();
    QTRY_COMPARE_WITH_TIMEOUT(answers.Seen().size(), 1, 30000);
  }
};

}  // namespace quor::ui

// Hands the test class to the shared window-test runner, which executes its slots.
int main(int argc, char** argv) { return quor::ui::RunWindowTest<quor::ui::MainWindowTest>(argc, argv); }
#include "main_window_test.moc"
