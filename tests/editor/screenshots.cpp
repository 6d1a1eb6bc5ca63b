// SPDX-License-Identifier: GPL-3.0-or-later
// editor-screenshots OUTPUT_FOLDER: installs the demonstration project in a temporary folder, opens it in
// the editor, computes it and saves pictures of the window's tabs, the compute window, the results and
// the dialogs as PNG files. scripts/screenshots-editor runs it on the offscreen platform.
#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QPrinter>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QWebEngineView>

#include <functional>
#include <iostream>

#include "editor/catalog/catalog_tree_model.h"
#include "editor/catalog/catalog_tree_widget.h"
#include "editor/compute/quor.h"
#include "editor/ui/about_box.h"
#include "editor/ui/catalog_browser.h"
#include "editor/ui/demo_installer.h"
#include "editor/ui/flow_regime_table_model.h"
#include "editor/ui/hypothesis_curve_dialog.h"
#include "editor/ui/indices_manager_dialog.h"
#include "editor/ui/main_window.h"
#include "editor/ui/message_boxes.h"
#include "editor/ui/name_dialogs.h"
#include "editor/ui/reorder_dialog.h"
#include "editor/ui/results_pane.h"
#include "editor/ui/splash_window.h"
#include "editor/ui/tag_description_dialog.h"
#include "editor/ui/tag_manager_dialog.h"
#include "editor/ui/tag_selector_dialog.h"
#include "engine/model/criterion.h"
#include "engine/model/model_data.h"

namespace {

using quor::ui::MainWindow;

// Writes every picture into the one output folder given on the command line, under the name passed
// plus ".png"; a repeated name overwrites the earlier picture.
class Shooter {
 public:
  explicit Shooter(QString folder) : folder_(std::move(folder)) {}

  void Save(QWidget& widget, const QString& name) {
    // Pending events run first, so that layout and painting caused just before the call show in
    // the grab.
    QApplication::processEvents();
    const QString file = QDir(folder_).filePath(name + QStringLiteral(".png"));
    // A picture that cannot be written is reported, and the run goes on with the next one.
    if (!widget.grab().save(file)) std::cerr << "editor-screenshots: cannot write " << file.toStdString() << "\n";
    std::cout << "Wrote " << file.toStdString() << "\n";
  }

  // Shows a dialog without blocking, pictures it and closes it.
  void SaveDialog(QDialog& dialog, const QString& name) {
    dialog.show();
    // Spins the event loop for 200 ms, so the dialog is laid out and painted before the grab.
    QTest::qWait(200);
    Save(dialog, name);
    dialog.close();
  }

  // Runs a command that shows a modal window, pictures the window and closes it.
  void SaveModal(const std::function<void()>& command, const QString& name) {
    // The timer is armed before command() because the command blocks in the modal window's own
    // event loop. The timer fires inside that loop after 600 ms, grabs whichever QDialog is the
    // active modal widget, then rejects it so the command can return. If no dialog is modal by
    // then, no picture is written.
    QTimer::singleShot(600, [this, name] {
      if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
        Save(*modal, name);
        modal->reject();
      }
    });
    command();
  }

  // Prints the shown page on Letter paper into a PDF file, as File > Print would.
  void Print(MainWindow& window, const QString& name) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::Letter));
    printer.setOutputFileName(QDir(folder_).filePath(name));
    // The results pane reports the end of printing through a callback, which may run later.
    // qWaitFor keeps handling events until the flag is set or 60 s pass.
    bool done = false;
    window.Results().Print(printer, [&done](bool) { done = true; });
    if (!QTest::qWaitFor([&done] { return done; }, 60000)) std::cerr << "editor-screenshots: printing hangs\n";
    std::cout << "Wrote " << printer.outputFileName().toStdString() << "\n";
  }

  // The page needs a moment after loading to be painted.
  void SavePage(MainWindow& window, const QString& name) {
    QTest::qWait(1500);
    Save(window, name);
  }

 private:
  QString folder_;
};

// The catalog browser on the demonstration's store, over a copy of the Reservoir regime's element.
void SaveCatalogBrowser(Shooter& shooter, MainWindow& window) {
  // Row 1 of the flow regime table is the same row main makes current in the grid.
  const quor::ui::FlowRegimeRow& reservoir = window.FlowRegimes().Row(1);
  // The row is stored into an RKVinfo element of a document local to this function, and that
  // element is what the browser receives.
  pugi::xml_document copy;
  const pugi::xml_node element = copy.append_child("RKVinfo");
  quor::ui::StoreFlowRegimeRow(reservoir, element);
  quor::ui::CatalogBrowser browser(&window, element, reservoir.pathname);
  browser.show();
  // The picture waits until the browser stops cataloguing, for at most 60 s.
  if (!QTest::qWaitFor([&browser] { return !browser.Cataloguing(); }, 60000)) {
    std::cerr << "editor-screenshots: the catalogue does not finish\n";
  }
  QAbstractItemModel* tree = browser.Tree().Tree()->model();
  // Searches the whole tree for the first item whose series pathname role equals this pathname
  // exactly; when nothing matches, the current item stays as it was.
  const QModelIndexList leaf =
      tree->match(tree->index(0, 0), quor::catalog::CatalogTreeModel::kSeriesPathnameRole,
                  QStringLiteral("/BEAR CREEK/RESERVOIR/FLOW//1DAY/DEMO/"), 1, Qt::MatchExactly | Qt::MatchRecursive);
  if (!leaf.isEmpty()) browser.Tree().Tree()->setCurrentIndex(leaf.front());
  shooter.Save(browser, QStringLiteral("catalog-browser"));
  browser.Cancel();
}

}  // namespace

int main(int argc, char** argv) {
  // Qt WebEngine needs shared OpenGL contexts to be set before the QApplication is constructed.
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication application(argc, argv);
  // Exits with 2 for wrong usage and with 1 when the demonstration cannot be installed.
  if (argc != 2) {
    std::cerr << "usage: editor-screenshots OUTPUT_FOLDER\n";
    return 2;
  }
  // Creates the output folder together with any missing parents; a folder that already exists is
  // accepted.
  QDir().mkpath(QString::fromLocal8Bit(argv[1]));
  Shooter shooter(QString::fromLocal8Bit(argv[1]));
  QTemporaryDir demo_folder;
  QString failure;
  // Install returns the project's path, or an empty string with the reason in `failure`.
  const QString project = quor::ui::DemoInstaller().Install(demo_folder.path(), failure);
  if (project.isEmpty()) {
    std::cerr << "editor-screenshots: " << failure.toStdString() << "\n";
    return 1;
  }

  MainWindow window;
  window.resize(1180, 780);
  window.show();
  // Taken before any project is opened, so it shows the empty window.
  shooter.Save(window, QStringLiteral("editor-getting-started"));
  window.OpenProjectFile(project);
  // The Reservoir regime, read from the demonstration's store, as the current row.
  auto* grid = window.findChild<QAbstractItemView*>("fgTSGrid");
  // Makes the identifier cell of row 1 current, so the properties picture shows that regime.
  grid->setCurrentIndex(grid->model()->index(1, quor::ui::FlowRegimeTableModel::kIdentifier));
  shooter.Save(window, QStringLiteral("editor-properties"));
  SaveCatalogBrowser(shooter, window);
  auto* tabs = window.findChild<QTabWidget*>("SSTab1");
  tabs->setCurrentIndex(MainWindow::kRelationshipsTab);
  shooter.Save(window, QStringLiteral("editor-relationships"));
  tabs->setCurrentIndex(MainWindow::kComboTab);
  shooter.Save(window, QStringLiteral("editor-combo"));

  // Recalculate blocks while the compute window is modal, so a 5 ms timer polls from inside that
  // loop for the modal widget named frmCanceller. compute_shot limits the capture to one picture
  // even though the timer keeps firing.
  bool compute_shot = false;
  QTimer watcher;
  QObject::connect(&watcher, &QTimer::timeout, [&] {
    auto* compute = QApplication::activeModalWidget();
    if (compute == nullptr || compute_shot || compute->objectName() != "frmCanceller") return;
    compute_shot = true;
    shooter.Save(*compute, QStringLiteral("compute-window"));
  });
  watcher.start(5);
  window.Recalculate();
  // If the compute window never became the active modal widget, no compute-window picture is
  // written.
  watcher.stop();
  shooter.SavePage(window, QStringLiteral("editor-results"));
  // The name already carries ".pdf" because Print uses it exactly as given, unlike Save, which
  // appends ".png".
  shooter.Print(window, QStringLiteral("printed-results.pdf"));
  window.ShowDataSummary();
  shooter.SavePage(window, QStringLiteral("editor-data-summary"));
  window.Report();
  shooter.SavePage(window, QStringLiteral("editor-report"));

  quor::ui::AboutBox about(&window);
  shooter.SaveDialog(about, QStringLiteral("dialog-about"));
  quor::ui::CustomMessageBox save_first(&window,
                                        QStringLiteral("Please save your project before continuing with Recalculate."),
                                        {QStringLiteral("Save"), QStringLiteral("Cancel")}, QStringLiteral("Warning"),
                                        quor::ui::MessageIcon::Exclamation);
  shooter.SaveDialog(save_first, QStringLiteral("dialog-save-first"));
  quor::ui::RenameDialog rename(&window, QStringLiteral("Rename Relationship"),
                                {QStringLiteral("Spring pulse"), QStringLiteral("Summer low flow")});
  shooter.SaveDialog(rename, QStringLiteral("dialog-rename"));
  quor::ui::AddNameDialog add(&window, QStringLiteral("Add Relationship"), QStringLiteral("New relationship"));
  shooter.SaveDialog(add, QStringLiteral("dialog-add"));
  quor::ui::DeleteDialog remove(&window, QStringLiteral("Delete Relationship"), {QStringLiteral("Spring pulse")});
  shooter.SaveDialog(remove, QStringLiteral("dialog-delete"));
  quor::ui::DeleteRelationshipDialog remove_combo(&window, QString(), QString());
  shooter.SaveDialog(remove_combo, QStringLiteral("dialog-delete-combo"));
  // Each command opens a modal window; SaveModal grabs that window and rejects it, so the command
  // returns before the next step.
  shooter.SaveModal([&window] { window.ViewTerms(); }, QStringLiteral("dialog-terms"));
  shooter.SaveModal([&window] { window.New(); }, QStringLiteral("dialog-save-changes"));
  auto* splash = new quor::ui::SplashWindow;
  splash->show();
  shooter.Save(*splash, QStringLiteral("splash"));
  splash->close();
  quor::ui::ReorderDialog reorder(
      &window, QString(),
      {QStringLiteral("Existing conditions"), QStringLiteral("Reservoir"), QStringLiteral("Diversion")});
  shooter.SaveDialog(reorder, QStringLiteral("dialog-reorder"));

  // Dereferenced without a check, so the opened demonstration project must still be loaded here,
  // and so must a current relationship for the curve dialog below.
  quor::ModelData& document = *window.Holder().Project();
  quor::ui::IndicesManagerDialog indices(&window, document);
  shooter.SaveDialog(indices, QStringLiteral("dialog-indices-manager"));
  quor::ui::HypothesisCurveDialog curve(&window, window.Holder().CurrentCriterion()->HypoCurve(), false);
  shooter.SaveDialog(curve, QStringLiteral("dialog-hypothesis-curve"));
  quor::ui::TagManagerDialog tags(&window, document);
  shooter.SaveDialog(tags, QStringLiteral("dialog-tag-manager"));
  quor::ui::TagSelectorDialog selector(&window, {QStringLiteral("Wetland")},
                                       {QStringLiteral("Channel"), QStringLiteral("Floodplain")});
  shooter.SaveDialog(selector, QStringLiteral("dialog-tag-selector"));
  quor::ui::TagDescriptionDialog description(&window, QStringLiteral("Wetland"),
                                             QStringLiteral("Flooded meadows below the weir"));
  shooter.SaveDialog(description, QStringLiteral("dialog-tag-description"));
  // Returns 0 even when some pictures could not be written, since those failures are only
  // reported.
  return 0;
}
