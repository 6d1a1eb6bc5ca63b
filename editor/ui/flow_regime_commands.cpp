// SPDX-License-Identifier: GPL-3.0-or-later
// The flow regime grid of the Properties tab: its cells' delegates, the Filename button, the Flow Regimes
// menu and the check before a compute.
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>

#include <array>

#include "editor/compute/quor.h"
#include "editor/ui/catalog_browser.h"
#include "editor/ui/file_selector.h"
#include "editor/ui/flow_regime_delegates.h"
#include "editor/ui/flow_regime_table_model.h"
#include "editor/ui/main_window.h"
#include "editor/ui/message_boxes.h"
#include "editor/ui/missing_data_dialog.h"
#include "editor/ui/name_dialogs.h"
#include "editor/ui/reorder_dialog.h"
#include "engine/model/model_data.h"

namespace quor::ui {

namespace {

using Column = FlowRegimeTableModel::Column;

// Widths of the shown columns, from Ref to Ending, in the grid's units; a unit is 1.4 pixels.
constexpr std::array<int, 9> kShownColumnWidths{30, 40, 80, 95, 75, 75, 75, 70, 70};
// E.g. Ref's 30 units become 42 pixels, and Ending's 70 become 98.
constexpr double kPixelsPerGridUnit = 1.4;

const QString kRecordFileFilter =
    QStringLiteral("RKV files (*.rkv);;Text files (*.txt);;DAT files (*.dat);;CSV files (*.csv);;PRN files (*.prn)");

// Blank-separated because FileSelector splits its pattern on blanks; RKV files are left out, so
// only text record files are listed.
const QString kTextRecordFilePattern = QStringLiteral("*.txt *.dat *.csv *.prn");

const QString kExistsQuestion =
    QStringLiteral(" A flow regime exists with this name.  \r\nWould you like to enter a new name?");
// The Add and Rename questions differ only in spacing; each is shown as written.
const QString kRenameExistsQuestion =
    QStringLiteral(" A flow regime exists with this name.  \r\n Would you like to enter a new name? ");

bool AskAgain(QWidget* parent, const QString& question) {
  // Only Yes asks again; No and Cancel both end the caller's loop.
  return ShowMessage(parent, question, kApplicationTitle, QMessageBox::Question,
                     QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel) == QMessageBox::Yes;
}

void LayOutColumns(QTableView& grid) {
  // The row header and every column from kStageA on are hidden; the nine widths go, in order, to
  // the columns starting at kRef.
  grid.setColumnHidden(Column::kRowHeader, true);
  for (int column = Column::kStageA; column < Column::kColumnCount; ++column) grid.setColumnHidden(column, true);
  for (std::size_t shown = 0; shown < kShownColumnWidths.size(); ++shown) {
    grid.setColumnWidth(Column::kRef + static_cast<int>(shown),
                        static_cast<int>(kShownColumnWidths[shown] * kPixelsPerGridUnit));
  }
  grid.horizontalHeader()->setStretchLastSection(true);
  grid.verticalHeader()->setVisible(false);
  grid.setSelectionBehavior(QAbstractItemView::SelectRows);
  grid.setSelectionMode(QAbstractItemView::SingleSelection);
  // AnyKeyPressed lets typing start an edit in the current cell.
  grid.setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                       QAbstractItemView::AnyKeyPressed);
}

}  // namespace

void MainWindow::ConnectFlowRegimeTable() {
  LayOutColumns(*flow_regimes_);
  auto* file_button = new FileButtonDelegate(flow_regimes_);
  // Filename cells get the button delegate; Starting and Ending share one date delegate.
  flow_regimes_->setItemDelegateForColumn(Column::kFileName, file_button);
  auto* date_cell = new DateCellDelegate(flow_regimes_);
  flow_regimes_->setItemDelegateForColumn(Column::kStarting, date_cell);
  flow_regimes_->setItemDelegateForColumn(Column::kEnding, date_cell);
  connect(file_button, &FileButtonDelegate::Clicked, this, [this](const QModelIndex& index) {
    // Making the clicked cell current first means the buttons and later commands act on the row
    // whose button was pressed.
    flow_regimes_->setCurrentIndex(index);
    ChooseRecordFile(index.row());
  });
  // The Open Catalog and text-dates buttons follow the current row's file, and they are updated
  // again after the model resets.
  connect(flow_regimes_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          &MainWindow::EnableOpenCatalog);
  connect(flow_regime_model_, &QAbstractItemModel::modelReset, this, &MainWindow::EnableOpenCatalog);
  connect(flow_regime_model_, &FlowRegimeTableModel::EditRefused, this,
          [this](const QString& message) { ShowWarning(this, message); });
  connect(flow_regime_model_, &FlowRegimeTableModel::ReferenceChosen, this, [this] {
    // When a criterion is current, the form's fields are written back before RefreshWindow.
    if (holder_->CurrentCriterion() != nullptr) StoreFormFields();
    RefreshWindow();
  });
  connect(open_rkv_, &QPushButton::clicked, this, &MainWindow::OpenRkvCatalog);
  connect(text_dates_, &QPushButton::clicked, this, &MainWindow::OpenFileSelector);
  connect(menus_.flow_regime_items[0], &QAction::triggered, this, &MainWindow::AddFlowRegime);
  connect(menus_.flow_regime_items[1], &QAction::triggered, this, &MainWindow::RenameFlowRegime);
  connect(menus_.flow_regime_items[2], &QAction::triggered, this, &MainWindow::ReorderFlowRegimes);
  connect(menus_.flow_regime_items[3], &QAction::triggered, this, &MainWindow::DeleteFlowRegime);
  connect(menus_.deselect_reference, &QAction::triggered, this, &MainWindow::DeselectReference);
}

void MainWindow::EnableFlowRegimeMenus() {
  // While the placeholder is the only row, only Rename can give the table its first regime.
  const bool regimes = ProjectLoaded() && !flow_regime_model_->OnlyPlaceholder();
  // Items 0, 2 and 3 are Add, Reorder and Delete, as connected above; item 1 is Rename.
  for (const std::size_t item : {0U, 2U, 3U}) menus_.flow_regime_items[item]->setEnabled(regimes);
  menus_.flow_regime_items[1]->setEnabled(ProjectLoaded());
  bool reference = false;
  // Deselect Reference is enabled when any row is marked as the reference.
  for (int row = 0; row < flow_regime_model_->rowCount(); ++row) reference |= flow_regime_model_->Row(row).reference;
  menus_.deselect_reference->setEnabled(ProjectLoaded() && reference);
}

void MainWindow::EnableOpenCatalog() {
  const int row = flow_regimes_->currentIndex().row();
  const QString pathname = row < 0 ? QString() : flow_regime_model_->Row(row).pathname;
  // One button needs a store file and the other needs a non-store file, so the two are never both
  // enabled.
  open_rkv_->setEnabled(NamesStoreFile(pathname));
  text_dates_->setEnabled(!pathname.isEmpty() && !NamesStoreFile(pathname));
}

QString MainWindow::RecordFileDialogStart(int row) const {
  const QString current = flow_regime_model_->Row(row).pathname;
  // Order of choice: the row's file if it exists, then the last folder chosen in this window, then
  // the working folder if it exists, then the home folder.
  if (QFileInfo(current).isFile()) return current;
  if (!last_record_folder_.isEmpty()) return last_record_folder_;
  return QDir(WorkingFolder()).exists() ? WorkingFolder() : QDir::homePath();
}

void MainWindow::ChooseRecordFile(int row) {
  const QString chosen = dialogs_.open(this, QStringLiteral("Select time series record file"),
                                       RecordFileDialogStart(row), kRecordFileFilter, QString());
  // An empty answer means the dialog was cancelled.
  if (chosen.isEmpty()) return;
  const QString pathname = QFileInfo(chosen).absoluteFilePath();
  flow_regime_model_->SetRecordFile(row, pathname);
  // The folder is remembered for the next record-file dialog.
  last_record_folder_ = QFileInfo(pathname).absolutePath();
  EnableOpenCatalog();
}

void MainWindow::OpenRkvCatalog() {
  const int row = flow_regimes_->currentIndex().row();
  // Nothing happens without a current row or when its file is not a store file.
  if (row < 0 || !NamesStoreFile(flow_regime_model_->Row(row).pathname)) return;
  ModelData& project = *holder_->Project();
  // The row's store columns are written to the project before the browser opens and shown again
  // from the project after it closes.
  flow_regime_model_->StoreStoreColumns(row, project);
  // Records are numbered from 1, so grid row r is record r + 1, e.g. row 0 is record 1.
  CatalogBrowser browser(this, project.QZData(static_cast<std::int16_t>(row + 1)).RKVInfo(),
                         flow_regime_model_->Row(row).pathname);
  browser.exec();
  flow_regime_model_->ShowStoreColumns(row, project);
  flow_regimes_->setFocus();
}

void MainWindow::OpenFileSelector() {
  const int row = flow_regimes_->currentIndex().row();
  if (row < 0) return;
  ModelData& project = *holder_->Project();
  flow_regime_model_->StoreStoreColumns(row, project);
  // The selector lists the folder of the row's current file and preselects that file.
  const QFileInfo current(flow_regime_model_->Row(row).pathname);
  FileSelector selector(this, current.absolutePath(), kTextRecordFilePattern,
                        project.QZData(static_cast<std::int16_t>(row + 1)).RKVInfo());
  selector.SetFileName(current.fileName());
  selector.exec();
  // The name is empty when the dialog was cancelled or when OK was pressed with nothing selected.
  if (selector.FileName().isEmpty()) return;
  // The chosen file is in the same folder; the store columns are reread because the selector may
  // have written dates into RKVinfo.
  flow_regime_model_->SetRecordFile(row, current.dir().filePath(selector.FileName()));
  flow_regime_model_->ShowStoreColumns(row, project);
  EnableOpenCatalog();
}

void MainWindow::EditMissingDataIdentifiers() {
  if (!ProjectLoaded()) return;
  MissingDataDialog dialog(this, *holder_->Project());
  dialog.exec();
}

void MainWindow::AddFlowRegime() {
  ModelData& project = *holder_->Project();
  QString name;
  // The loop asks until the name is free; an empty name or any answer but Yes ends it without
  // adding.
  for (;;) {
    AddNameDialog ask(this, QStringLiteral("Add Flow Regime"), QString());
    ask.exec();
    name = ask.NewName();
    if (name.isEmpty()) return;
    // FindFlowRegime answers 0 when no row has the name.
    if (flow_regime_model_->FindFlowRegime(name) == 0) break;
    if (!AskAgain(this, kExistsQuestion)) return;
  }
  // The new regime takes the next record number, e.g. with 3 records its name goes to record 4.
  project.SetTimeSeriesIdentifier(static_cast<std::int16_t>(project.TimeSeriesRecordFileCount() + 1),
                                  name.toStdString());
  flow_regime_model_->AppendRegime(name, QString::number(project.GetNextTSID()));
  RefreshWindow();
}

void MainWindow::RenameFlowRegime() {
  ModelData& project = *holder_->Project();
  for (;;) {
    RenameDialog rename(this, QStringLiteral("Rename Flow Regime"), flow_regime_model_->Identifiers());
    rename.exec();
    const QString new_name = rename.NewName();
    // An index below 0 means no regime was picked.
    if (rename.Index() < 0 || new_name.isEmpty()) return;
    // Any row with the new name, including the one being renamed, brings the question back.
    if (flow_regime_model_->FindFlowRegime(new_name) > 0) {
      if (AskAgain(this, kRenameExistsQuestion)) continue;
      return;
    }
    const int row = rename.Index();
    const QString old_name = flow_regime_model_->Row(row).identifier;
    project.SetTimeSeriesIdentifier(static_cast<std::int16_t>(row + 1), new_name.toStdString());
    // The geo data's FlowRegime elements are renamed from the old name to the new one as well.
    project.GeoQuorData().RenameElements("FlowRegime", old_name.toStdString(), new_name.toStdString());
    flow_regime_model_->SetIdentifier(row, new_name);
    RefreshWindow();
    return;
  }
}

void MainWindow::ReorderFlowRegimes() {
  ReorderDialog reorder(this, QStringLiteral("Reorder Flow Regime"), flow_regime_model_->Identifiers());
  reorder.exec();
  // No items means the dialog was cancelled; otherwise the grid takes the new order and is then
  // written to the project.
  if (!reorder.Items()) return;
  flow_regime_model_->Reorder(*reorder.Items());
  flow_regime_model_->Store(*holder_->Project());
}

void MainWindow::DeleteFlowRegime() {
  DeleteDialog choose(this, QStringLiteral("Delete Flow Regime"), flow_regime_model_->Identifiers());
  choose.exec();
  const QString name = choose.DeleteName();
  if (name.isEmpty()) return;
  if (ShowMessage(this,
                  QStringLiteral("Deleting a flow regime will also remove any spatial layers and layer\r\nproperties "
                                 "associated with this flow regime.  Continue with delete?"),
                  QStringLiteral("Warning"), QMessageBox::Warning,
                  QMessageBox::Ok | QMessageBox::Cancel) != QMessageBox::Ok) {
    return;
  }
  // Here the found row is used directly as the record number, unlike the row + 1 used elsewhere; 0
  // means not found.
  const int row = flow_regime_model_->FindFlowRegime(name);
  if (row == 0) {
    ShowMessage(this, QStringLiteral(" Sorry, unable to delete time series.  "), kApplicationTitle,
                QMessageBox::Warning);
    return;
  }
  if (flow_regime_model_->rowCount() == 1) {
    // When the regime is the only row, it becomes the placeholder instead of leaving the grid
    // empty; the project is not changed in this branch.
    flow_regime_model_->MakePlaceholder();
  } else {
    ModelData& project = *holder_->Project();
    // The grid is written to the project first, so its edits survive the refill from the project
    // after the delete.
    flow_regime_model_->Store(project);
    const auto record = static_cast<std::int16_t>(row);
    // A reference pointing at the deleted record is cleared to 0 first.
    if (project.ReferenceTimeSeriesRecord() == record) project.SetReferenceTimeSeriesRecord(0);
    project.TimeSeriesDelete(record);
    flow_regime_model_->Fill(project, WorkingFolder());
  }
  RefreshWindow();
}

void MainWindow::DeselectReference() {
  flow_regime_model_->DeselectReference();
  RefreshWindow();
}

bool MainWindow::ValidateFlowRegimes() {
  // An empty optional means the grid passed; otherwise its message is shown and false is returned.
  const std::optional<QString> failure = flow_regime_model_->ValidationFailure();
  if (failure) ShowWarning(this, *failure);
  return !failure;
}

}  // namespace quor::ui
