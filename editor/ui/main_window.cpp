// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/ui/main_window.h"

#include <algorithm>

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWebEngineView>

#include "editor/compute/quor.h"
#include "editor/ui/combo_box_list.h"
#include "editor/ui/combo_panel.h"
#include "editor/ui/flow_regime_table_model.h"
#include "editor/ui/message_boxes.h"
#include "editor/ui/relationship_panel.h"
#include "editor/ui/results_pane.h"
#include "engine/core/data_directory.h"
#include "engine/model/model_data.h"

namespace quor::ui {

namespace {

// How long a flashed status message stays bold: SetMessage starts the single-shot timer with this
// interval, and the timeout set up in the constructor restores the normal weight.
constexpr int kFlashMilliseconds = 800;

// The plotting positions behind the items of the settings menus, in menu order.
constexpr std::array<enuPlotPosns, 6> kFlowFrequencyPositions{ppWeibull, ppNormal,  ppGumbel,
                                                              ppBeard,   ppMedAsym, ppMedian};
// StoreFormFields turns a checked item's index into a position through these arrays, and
// ShowSettingsOf turns a position back into an index. Reordering an array without reordering its
// menu therefore swaps settings.
constexpr std::array<enuPlotPosns, 3> kFlowDurationPositions{ppWeibull, ppCalifornia, ppDiscrete};

// Linear search for `value`. A value that is not listed falls back to index 0, so an unknown
// plotting position shows the first menu item (Weibull) as checked.
template <typename T, std::size_t N>
std::size_t MenuIndexOf(const std::array<T, N>& values, T value) {
  for (std::size_t i = 0; i < N; ++i) {
    if (values[i] == value) return i;
  }
  return 0;
}

// Index of the first checked action. With none checked it returns 0, so storing writes the first
// listed value instead of failing.
template <std::size_t N>
std::size_t CheckedIndex(const std::array<QAction*, N>& items) {
  for (std::size_t i = 0; i < N; ++i) {
    if (items[i]->isChecked()) return i;
  }
  return 0;
}

// Shared body of the open and save dialogs. It returns an empty QString when the user cancels or
// selects nothing, which is what every FileDialogs member reports on cancel.
QString ShowFileDialog(QWidget* parent, QFileDialog::AcceptMode mode, const QString& title, const QString& start,
                       const QString& filter, const QString& suffix) {
  QFileDialog dialog(parent, title, start, filter);
  dialog.setAcceptMode(mode);
  // Open mode accepts only an existing file; save mode also accepts a new name.
  dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  dialog.setDefaultSuffix(suffix);
  // Only a start path naming an existing file is preselected. A folder or a missing path just
  // serves as the starting location.
  if (QFileInfo(start).isFile()) dialog.selectFile(start);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().constFirst();
}

QString DocumentsFolder() { return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation); }

}  // namespace

// These are the dialogs the constructor installs; SetFileDialogs can replace them. The folder
// dialog always starts in the documents folder, whatever project is loaded.
FileDialogs DesktopFileDialogs() {
  FileDialogs dialogs;
  dialogs.open = [](QWidget* parent, const QString& title, const QString& start, const QString& filter,
                    const QString& suffix) {
    return ShowFileDialog(parent, QFileDialog::AcceptOpen, title, start, filter, suffix);
  };
  dialogs.save = [](QWidget* parent, const QString& title, const QString& start, const QString& filter,
                    const QString& suffix) {
    return ShowFileDialog(parent, QFileDialog::AcceptSave, title, start, filter, suffix);
  };
  dialogs.folder = [](QWidget* parent, const QString& title) {
    return QFileDialog::getExistingDirectory(parent, title, DocumentsFolder());
  };
  return dialogs;
}

// notifier_ is constructed with this window as the parent of its message boxes, before any holder
// is made that could report through it.
MainWindow::MainWindow(Quor* holder) : notifier_(this), dialogs_(DesktopFileDialogs()) {
  // With no holder given, the window creates one that reports through its own notifier and owns it
  // in own_holder_. A holder passed in is only pointed to, never owned.
  if (holder == nullptr) {
    own_holder_ = std::make_unique<Quor>(notifier_);
    holder = own_holder_.get();
  }
  holder_ = holder;
  setObjectName("frmMain");
  setWindowIcon(QIcon(QStringLiteral(":/quor/quor.svg")));
  setMinimumSize(500, 500);
  // The menus must exist before the Connect calls below, which wire up their actions.
  menus_ = BuildMainMenus(*menuBar());
  BuildLayout();
  BuildStatusBar();
  ConnectMenus();
  ConnectSettingsMenus();
  ConnectRelationshipMenus();
  ConnectComboMenus();
  flash_timer_.setSingleShot(true);
  flash_timer_.setInterval(kFlashMilliseconds);
  // Uses the status bar's font with bold cleared, undoing the bold that SetMessage applied for a
  // flash.
  connect(&flash_timer_, &QTimer::timeout, this, [this] {
    QFont font = statusBar()->font();
    font.setBold(false);
    message_->setFont(font);
  });
  // An application-wide filter lets PageUp and PageDown reach eventFilter whatever widget has
  // focus. The destructor removes it.
  qApp->installEventFilter(this);

  // The recent-projects submenu and its separator start hidden; ShowRecentProjects decides what
  // becomes visible from the loaded list.
  menus_.recent_projects->menuAction()->setVisible(false);
  menus_.recent_projects_separator->setVisible(false);
  recent_.Load();
  ShowRecentProjects();
  tabs_->setCurrentIndex(kPropertiesTab);
  // With no project loaded yet, RefreshWindow shows the getting-started page and
  // EnableOutputMenus(false) disables the output commands.
  ClearResults();
  RefreshWindow();
  EnableOutputMenus(false);
  resize(1000, 720);
}

MainWindow::~MainWindow() { qApp->removeEventFilter(this); }

// A project counts as loaded exactly when the holder has a document; ProjectPathname may still be
// empty for an unsaved one.
bool MainWindow::ProjectLoaded() const { return holder_->Project() != nullptr; }

void MainWindow::BuildLayout() {
  getting_started_ = new QLabel(QStringLiteral(
      "From the File menu, choose Open to work on an existing model, or choose New to begin working on a new model."));
  getting_started_->setObjectName("GettingStarted");
  getting_started_->setAlignment(Qt::AlignCenter);
  getting_started_->setWordWrap(true);
  getting_started_->setMargin(40);

  // The tabs are added in the order of the Tab enum (Properties 0, Relationships 1, Tables 2,
  // Combo 3), so the enum values double as tab indexes throughout.
  tabs_ = new QTabWidget;
  tabs_->setObjectName("SSTab1");
  tabs_->addTab(BuildPropertiesTab(), QStringLiteral("Properties"));
  tabs_->addTab(BuildRelationshipsTab(), QStringLiteral("Relationships"));
  results_ = new ResultsPane;
  tabs_->addTab(results_, QStringLiteral("Tables"));
  tabs_->addTab(BuildComboTab(), QStringLiteral("&Combo Relationships"));
  connect(tabs_, &QTabWidget::currentChanged, this, &MainWindow::OnTabChanged);
  // Jumps to the Tables tab only when the results pane or the tabs are visible. While the
  // getting-started page is showing, a shown document does not switch tabs.
  connect(results_, &ResultsPane::DocumentShown, this, [this] {
    if (!results_->isVisible() && !tabs_->isVisible()) return;
    SelectTab(kTablesTab);
    results_->View()->setFocus();
  });

  // The stack holds exactly two pages, and RefreshWindow picks between them depending on whether a
  // project is loaded.
  stack_ = new QStackedWidget;
  stack_->addWidget(getting_started_);
  stack_->addWidget(tabs_);
  setCentralWidget(stack_);
}

QWidget* MainWindow::BuildPropertiesTab() {
  auto* information = new QGroupBox(QStringLiteral("Model information"));
  auto* form = new QFormLayout(information);
  const std::array<const char*, 4> captions{"&Title:", "&Author:", "&Description:", "Location:"};
  // info_ and captions both have four entries, giving object names txtInfo0 to txtInfo3.
  // SetModelData and StoreFormFields use the same index i for Info and SetInfo.
  for (std::size_t i = 0; i < info_.size(); ++i) {
    info_[i] = new QLineEdit;
    info_[i]->setObjectName(QStringLiteral("txtInfo%1").arg(i));
    form->addRow(captions[i], info_[i]);
  }
  working_folder_ = new QLineEdit;
  working_folder_->setObjectName("txtWorkingFolder");
  working_folder_->setReadOnly(true);
  auto* browse = new QPushButton(QStringLiteral("..."));
  browse->setObjectName("cmdBrowseWorkingFolder");
  browse->setToolTip(QStringLiteral("Browse to select working directory"));
  // The working directory always follows the project file: the button stays without action.
  browse->setEnabled(false);
  auto* folder_row = new QHBoxLayout;
  folder_row->addWidget(working_folder_);
  folder_row->addWidget(browse);
  form->addRow(QStringLiteral("Working directory:"), folder_row);
  pathname_ = new QLineEdit;
  pathname_->setObjectName("txtQuorPathname");
  pathname_->setReadOnly(true);
  form->addRow(QStringLiteral("Quor model pathname:"), pathname_);

  auto* regimes = new QGroupBox(QStringLiteral("Flow regimes (paired time series of flow and stage)"));
  flow_regimes_ = new QTableView;
  flow_regimes_->setObjectName("fgTSGrid");
  // The model is parented to the view, so it is deleted along with it.
  flow_regime_model_ = new FlowRegimeTableModel(flow_regimes_);
  flow_regimes_->setModel(flow_regime_model_);
  open_rkv_ = new QPushButton(QStringLiteral("Open RKV Catalog..."));
  open_rkv_->setObjectName("cmdOpenRKV");
  open_rkv_->setEnabled(false);
  text_dates_ = new QPushButton(QStringLiteral("Text File Dates..."));
  text_dates_->setObjectName("cmdTextFileDates");
  text_dates_->setToolTip(QStringLiteral("Choose a text record file and take its first and last dates as the period"));
  text_dates_->setEnabled(false);
  // Called only after the view, the model and both buttons have been created.
  ConnectFlowRegimeTable();
  auto* regimes_layout = new QVBoxLayout(regimes);
  regimes_layout->addWidget(flow_regimes_);
  auto* regime_buttons = new QHBoxLayout;
  regime_buttons->addWidget(open_rkv_);
  regime_buttons->addWidget(text_dates_);
  regime_buttons->addStretch();
  regimes_layout->addLayout(regime_buttons);

  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(information);
  // Stretch factor 1 gives the flow-regime group all the spare height; the information group keeps
  // its natural size.
  layout->addWidget(regimes, 1);
  return page;
}

QWidget* MainWindow::BuildRelationshipsTab() {
  relationships_ = new RelationshipPanel;
  // The selector belongs to the panel; the window keeps only a pointer for reading and setting the
  // current relationship.
  relationship_selector_ = &relationships_->Selector();
  connect(relationship_selector_, &QComboBox::currentIndexChanged, this, &MainWindow::OnRelationshipSelected);
  connect(relationships_, &RelationshipPanel::StatusMessage, this, &MainWindow::SetMessage);
  connect(relationships_, &RelationshipPanel::CurveRequested, this, &MainWindow::EditHypothesisCurve);
  connect(relationships_, &RelationshipPanel::IndexesRequested, this, &MainWindow::ManageIndexes);
  connect(relationships_, &RelationshipPanel::DescriptionRequested, this, &MainWindow::EditTagDescription);
  return relationships_;
}

QWidget* MainWindow::BuildComboTab() {
  combos_ = new ComboPanel;
  combo_selector_ = &combos_->Selector();
  // As for relationships, the combo selector is owned by its panel and only pointed to here.
  connect(combo_selector_, &QComboBox::currentIndexChanged, this, &MainWindow::OnComboSelected);
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(combos_);
  return page;
}

void MainWindow::BuildStatusBar() {
  message_ = new QLabel;
  message_->setObjectName("msg");
  refresh_ = new QToolButton;
  refresh_->setObjectName("refresh");
  refresh_->setText(QStringLiteral("Recalculate"));
  refresh_->setToolTip(QStringLiteral("Click to recalculate statistics and update table"));
  refresh_->setAutoRaise(true);
  // The button and the Recalculate menu item share the same slot, and RefreshWindow enables or
  // disables both together.
  connect(refresh_, &QToolButton::clicked, this, &MainWindow::Recalculate);
  // Stretch 1 lets the message take the width; the Recalculate button stays fixed at the right as
  // a permanent widget.
  statusBar()->addWidget(message_, 1);
  statusBar()->addPermanentWidget(refresh_);
}

void MainWindow::ConnectMenus() {
  connect(menus_.file_new, &QAction::triggered, this, &MainWindow::New);
  connect(menus_.file_open, &QAction::triggered, this, &MainWindow::Open);
  connect(menus_.file_save, &QAction::triggered, this, &MainWindow::Save);
  connect(menus_.file_save_as, &QAction::triggered, this, &MainWindow::SaveAs);
  connect(menus_.file_report, &QAction::triggered, this, &MainWindow::Report);
  connect(menus_.file_results, &QAction::triggered, this, &MainWindow::ShowResults);
  connect(menus_.file_data_summary, &QAction::triggered, this, &MainWindow::ShowDataSummary);
  connect(menus_.file_open_array, &QAction::triggered, this, &MainWindow::ViewArrayFile);
  connect(menus_.file_print_preview, &QAction::triggered, this, &MainWindow::PrintPreview);
  connect(menus_.file_print, &QAction::triggered, this, &MainWindow::Print);
  // Recent items are numbered from 1. Action number-1 opens entry `number`, which the lambda
  // captures by value.
  for (int number = 1; number <= RecentProjects::kMaximum; ++number) {
    connect(menus_.recent_items[static_cast<std::size_t>(number - 1)], &QAction::triggered, this,
            [this, number] { OpenRecentProject(number); });
  }
  connect(menus_.exit, &QAction::triggered, this, &QWidget::close);
  // Refreshing just before the Edit menu opens makes its enabled items match the current tab and
  // selection.
  connect(menus_.edit, &QMenu::aboutToShow, this, &MainWindow::RefreshWindow);
  connect(menus_.recalculate, &QAction::triggered, this, &MainWindow::Recalculate);
  connect(menus_.activate_plotter, &QAction::triggered, this, &MainWindow::ActivatePlotter);
  connect(menus_.quick_start, &QAction::triggered, this, &MainWindow::ShowQuickStartGuide);
  connect(menus_.install_demo, &QAction::triggered, this, &MainWindow::InstallDemonstrationProject);
  connect(menus_.view_terms, &QAction::triggered, this, &MainWindow::ViewTerms);
  connect(menus_.about, &QAction::triggered, this, &MainWindow::ShowAbout);
}

void MainWindow::ConnectSettingsMenus() {
  // The unit system is written at once; the other settings when the window's fields are stored.
  for (QAction* unit : menus_.units) {
    connect(unit, &QAction::triggered, this, [this] {
      // menus_.units[0] is the SI item. The choice is written to a loaded project at once, while
      // the unit labels are updated even without a project.
      if (ProjectLoaded()) holder_->Project()->SetUseSI(menus_.units[0]->isChecked());
      relationships_->ShowUnitLabels(menus_.units[0]->isChecked());
    });
  }
  connect(menus_.missing_data_identifiers, &QAction::triggered, this, &MainWindow::EditMissingDataIdentifiers);
  // This check is also written straight into a loaded project; without one it lives only in the
  // menu until ShowSettingsOf or StoreFormFields.
  connect(menus_.handle_missing_data, &QAction::triggered, this, [this](bool checked) {
    if (ProjectLoaded()) holder_->Project()->SetCheckMissing(checked);
  });
}

void MainWindow::SetModelData(std::shared_ptr<ModelData> document, const QString& pathname) {
  // While loading_ is set, RefreshWindow returns immediately, so the selector changes below do not
  // refresh a half-shown project. The single RefreshWindow call after loading_ is cleared does
  // that work once.
  loading_ = true;
  // Results from the previous project are dropped before the new document replaces it.
  ClearResults();
  holder_->SetProject(std::move(document), pathname.toStdString());
  ModelData& project = *holder_->Project();
  ComboBoxList relationships(*relationship_selector_);
  project.PopulateCombobox(relationships);
  ComboBoxList combos(*combo_selector_);
  project.PopulateProjComboRelbox(combos);
  // The working folder is taken from the file's folder only when there is a pathname. An unsaved
  // project keeps the one it has.
  if (!pathname.isEmpty()) project.SetWorkingFolder(QFileInfo(pathname).absolutePath().toStdString());
  for (std::size_t i = 0; i < info_.size(); ++i) {
    info_[i]->setText(QString::fromStdString(project.Info(static_cast<int>(i))));
  }
  working_folder_->setText(WorkingFolder());
  pathname_->setText(pathname);
  flow_regime_model_->Fill(project, WorkingFolder());
  ShowSettingsOf(project);
  relationships_->ShowUnitLabels(project.UseSI());
  SetMessage(QStringLiteral("Opened ") + pathname, false);
  // Selects the first entry, or -1 (no selection) when the project has no relationships; the same
  // applies to combos below.
  relationship_selector_->setCurrentIndex(relationship_selector_->count() > 0 ? 0 : -1);
  combo_selector_->setCurrentIndex(combo_selector_->count() > 0 ? 0 : -1);
  // Cleared first, so ShowRelationship has no earlier relationship to store the panel into, and
  // nothing from the previous project is written back.
  holder_->SetCurrentCriterion(nullptr);
  if (relationship_selector_->count() > 0) {
    ShowRelationship(project.Criterion(relationship_selector_->currentText().toStdString()));
  }
  // The document numbers combo relationships from 1, so index 1 is the first. It becomes current
  // only when the selector has entries; otherwise it is null.
  holder_->SetCurrentComboRel(combo_selector_->count() > 0 ? project.ComboRelByIndex(1) : nullptr);
  loading_ = false;
  RefreshWindow();
  ShowComboRelationship();
}

void MainWindow::ShowSettingsOf(const ModelData& document) {
  // Index 0 is the SI item and index 1 the other unit system; StoreFormFields reads index 0 back.
  CheckOnly(menus_.units, document.UseSI() ? 0 : 1);
  CheckOnly(menus_.plotting_position_ff, MenuIndexOf(kFlowFrequencyPositions, document.PlottingPositionMethodFF()));
  CheckOnly(menus_.plotting_position_fd, MenuIndexOf(kFlowDurationPositions, document.PlottingPositionMethodFD()));
  // The arrays-format enum value is used directly as the menu index, and StoreFormFields casts the
  // checked index back, so the enum order and the menu order must match.
  CheckOnly(menus_.arrays_format, static_cast<std::size_t>(document.ArraysFormat()));
  menus_.handle_missing_data->setChecked(document.CheckMissing());
}

// Based on the holder's project pathname, not on the folder stored with SetWorkingFolder. For
// example, "C:/m/a.quor" gives "C:/m".
QString MainWindow::WorkingFolder() const {
  if (!holder_->ProjectPathname().empty()) {
    return QFileInfo(QString::fromStdString(holder_->ProjectPathname())).absolutePath();
  }
  return DocumentsFolder();
}

// A flash makes the message bold, restarts the timer and beeps. A non-flash message leaves the
// font alone, so it stays bold until a running timer fires.
void MainWindow::SetMessage(const QString& text, bool flash) {
  message_->setText(text);
  if (!flash) return;
  QFont font = message_->font();
  font.setBold(true);
  message_->setFont(font);
  flash_timer_.start();
  QApplication::beep();
}

void MainWindow::RefreshWindow() {
  if (loading_) return;
  const bool loaded = ProjectLoaded();
  const QString pathname = QString::fromStdString(holder_->ProjectPathname());
  // The title is just kApplicationTitle for an unsaved or absent project; otherwise it gets the
  // file name, e.g. "<title> - river.quor".
  setWindowTitle(pathname.isEmpty() ? kApplicationTitle
                                    : kApplicationTitle + QStringLiteral(" - ") + QFileInfo(pathname).fileName());
  stack_->setCurrentWidget(loaded ? static_cast<QWidget*>(tabs_) : getting_started_);
  menus_.edit->menuAction()->setVisible(loaded);
  // Each Edit submenu is enabled only on its own tab.
  const int tab = tabs_->currentIndex();
  menus_.edit_flow_regimes->setEnabled(tab == kPropertiesTab);
  menus_.edit_relationships->setEnabled(tab == kRelationshipsTab);
  menus_.relationship_add->setEnabled(tab == kRelationshipsTab);
  menus_.edit_combo->setEnabled(tab == kComboTab);
  // Without a current relationship the panel shows nothing that could be edited.
  relationships_->setEnabled(loaded && holder_->CurrentCriterion() != nullptr);
  // Commands acting on the selected relationship or combo need both a non-empty selector text and
  // their tab to be current.
  const bool relationship_named = !relationship_selector_->currentText().isEmpty() && tab == kRelationshipsTab;
  for (QAction* item : menus_.relationship_named) item->setEnabled(relationship_named);
  const bool combo_named = !combo_selector_->currentText().isEmpty() && tab == kComboTab;
  for (QAction* item : menus_.combo_named) item->setEnabled(combo_named);
  menus_.connected_layer->setEnabled(combo_named);
  EnableConnectedLayerDelete();
  EnableFlowRegimeMenus();
  // Recalculation needs a loaded project with at least one relationship, at least one record file,
  // and a non-empty identifier for time series 1.
  const bool can_compute = loaded && holder_->Project()->CriterionCount() > 0 &&
                           holder_->Project()->TimeSeriesRecordFileCount() > 0 &&
                           !holder_->Project()->TimeSeriesIdentifier(1).empty();
  menus_.recalculate->setEnabled(can_compute);
  refresh_->setEnabled(can_compute);
}

void MainWindow::EnableOutputMenus(bool enable) {
  const QString program_folder = QString::fromStdString(DataDirectory().string());
  const auto exists_in = [](const QString& folder, const QString& file) {
    return !folder.isEmpty() && QFileInfo::exists(QDir(folder).filePath(file));
  };
  menus_.file_print->setEnabled(enable);
  menus_.file_print_preview->setEnabled(enable);
  // Save depends only on the project having a pathname, whatever `enable` is; Save As follows
  // `enable`.
  menus_.file_save->setEnabled(!holder_->ProjectPathname().empty());
  menus_.file_save_as->setEnabled(enable);
  // Data Summary needs a previous summary file, plus datasummary.xsl either in the program's data
  // folder or next to that summary.
  menus_.file_data_summary->setEnabled(!last_summary_.isEmpty() &&
                                       (exists_in(program_folder, "datasummary.xsl") ||
                                        exists_in(QFileInfo(last_summary_).absolutePath(), "datasummary.xsl")));
  // Results needs only a previous output file, not `enable`.
  menus_.file_results->setEnabled(!last_output_.isEmpty());
  // Report needs `enable` and report.xsl, either in the data folder or in a loaded project's
  // working folder.
  menus_.file_report->setEnabled(enable && (exists_in(program_folder, "report.xsl") ||
                                            (ProjectLoaded() && exists_in(WorkingFolder(), "report.xsl"))));
  // Disabling always turns the array viewer off. When enabling with no array files, the item keeps
  // whatever state it had.
  if (!enable) {
    menus_.file_open_array->setEnabled(false);
  } else if (ArrayFilesExist()) {
    menus_.file_open_array->setEnabled(true);
  }
}

// True only when the working folder has an Arrays subfolder containing at least one file.
bool MainWindow::ArrayFilesExist() const {
  const QDir arrays(QDir(WorkingFolder()).filePath(QStringLiteral("Arrays")));
  return arrays.exists() && !arrays.entryList(QDir::Files).isEmpty();
}

void MainWindow::StoreEdits() {
  if (!ProjectLoaded()) return;
  StoreFormFields();
  StoreComboFields();
}

// Flow regimes are stored first, then the panel's relationship, then the information fields and
// the menu settings. The caller must make sure a project is loaded.
void MainWindow::StoreFormFields() {
  ModelData& project = *holder_->Project();
  flow_regime_model_->Store(project);
  StoreCurrentRelationship();
  for (std::size_t i = 0; i < info_.size(); ++i) project.SetInfo(static_cast<int>(i), info_[i]->text().toStdString());
  project.SetUseSI(menus_.units[0]->isChecked());
  // Maps the checked menu item back to its plotting position. With none checked, the first
  // position in the array is written.
  project.SetPlottingPositionMethodFF(kFlowFrequencyPositions[CheckedIndex(menus_.plotting_position_ff)]);
  project.SetPlottingPositionMethodFD(kFlowDurationPositions[CheckedIndex(menus_.plotting_position_fd)]);
  project.SetArraysFormat(static_cast<enuArraysFormat>(CheckedIndex(menus_.arrays_format)));
  project.SetCheckMissing(menus_.handle_missing_data->isChecked());
}

// There is nothing to validate without a project or a current relationship; otherwise the panel
// decides.
bool MainWindow::ValidateRelationship() {
  return !ProjectLoaded() || holder_->CurrentCriterion() == nullptr || relationships_->ValidateRelationship();
}

void MainWindow::SelectTab(Tab tab) { tabs_->setCurrentIndex(tab); }

void MainWindow::OnTabChanged(int tab) {
  // previous_tab_ is updated before the guard check. Example: leaving Relationships (1) for Tables
  // (2) with an invalid relationship sets previous_tab_ to 2 and then bounces back. The second
  // call sees the guard, sets previous_tab_ back to 1, clears the guard and returns.
  const int previous = previous_tab_;
  previous_tab_ = tab;
  if (tab_guard_) {
    tab_guard_ = false;
    return;
  }
  if (previous == kRelationshipsTab && !ValidateRelationship()) {
    tab_guard_ = true;
    tabs_->setCurrentIndex(kRelationshipsTab);
    return;
  }
  // Entering the Relationships tab first writes the Properties form and the settings into the
  // project.
  if (tab == kRelationshipsTab && ProjectLoaded()) StoreFormFields();
  // Leaving the Combo tab writes the combo panel back into the project.
  if (previous == kComboTab) StoreComboFields();
  RefreshWindow();
}

// Works only on the Relationships tab with a named relationship selected. The target is clamped,
// e.g. with 5 entries at index 4, +1 gives clamp(5,0,4)=4. It still returns true there, so the key
// is consumed.
bool MainWindow::StepRelationship(int offset) {
  if (tabs_->currentIndex() != kRelationshipsTab || relationship_selector_->currentText().isEmpty()) return false;
  const int target =
      std::clamp(relationship_selector_->currentIndex() + offset, 0, relationship_selector_->count() - 1);
  relationship_selector_->setCurrentIndex(target);
  return true;
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  // Key presses are handled only while this window is active, so other windows' PageUp and
  // PageDown keys pass through.
  if (event->type() == QEvent::KeyPress && isActiveWindow()) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    // PageDown steps forward and PageUp steps back. The event is swallowed only when
    // StepRelationship acted; otherwise normal handling continues.
    if ((key == Qt::Key_PageDown || key == Qt::Key_PageUp) && StepRelationship(key == Qt::Key_PageDown ? 1 : -1)) {
      return true;
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

// Disables the File and Edit menus and the three editing tabs and hides Recalculate, leaving only
// the Tables tab reachable.
void MainWindow::HideMenus() {
  menus_.file->setEnabled(false);
  menus_.file->menuAction()->setEnabled(false);
  menus_.edit->menuAction()->setEnabled(false);
  for (const int tab : {kPropertiesTab, kRelationshipsTab, kComboTab}) tabs_->setTabEnabled(tab, false);
  refresh_->setVisible(false);
  SelectTab(kTablesTab);
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // In host-output mode the window closes without storing edits or asking about the project.
  if (!is_nimbo_output_) {
    RefreshWindow();
    StoreEdits();
    // Edits are stored before the question, so the project reflects the screen when the user is
    // asked whether to save. Cancel keeps the window open.
    if (QueryCloseProject().cancel) {
      event->ignore();
      return;
    }
  }
  event->accept();
}

void MainWindow::ShowDocument(const QString& document) { results_->ShowDocument(document); }

// Forgetting the last output and summary paths makes the next EnableOutputMenus disable Results
// and Data Summary.
void MainWindow::ClearResults() {
  results_->Clear();
  last_output_.clear();
  last_summary_.clear();
}

}  // namespace quor::ui
