// SPDX-License-Identifier: GPL-3.0-or-later
// The editor's one document window: the current project on four tabs, the whole menu, and the project's
// lifecycle (new, open, recent projects, save, save as, recalculate, close).
#pragma once

#include <QMainWindow>
#include <QTimer>

#include <array>
#include <functional>
#include <memory>

#include "editor/ui/main_menus.h"
#include "editor/ui/message_box_notifier.h"
#include "editor/ui/recent_projects.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTabWidget;
class QTableView;
class QToolButton;

namespace quor {
class Criterion;
class ModelData;
class Quor;
}  // namespace quor

namespace quor::ui {

class ComboPanel;
class FlowRegimeTableModel;
class RelationshipPanel;
class ResultsPane;

// How the window asks for file and folder names; tests replace them.
struct FileDialogs {
  // Title, initial file or folder, filter ("Quor files (*.quor)"), default suffix; empty when cancelled.
  std::function<QString(QWidget*, const QString&, const QString&, const QString&, const QString&)> open;
  std::function<QString(QWidget*, const QString&, const QString&, const QString&, const QString&)> save;
  std::function<QString(QWidget*, const QString&)> folder;
};

FileDialogs DesktopFileDialogs();

class MainWindow : public QMainWindow {
  Q_OBJECT

 public:
  enum Tab { kPropertiesTab = 0, kRelationshipsTab = 1, kTablesTab = 2, kComboTab = 3 };

  // `holder` is the automation object that drives the window, or null for the window's own.
  explicit MainWindow(Quor* holder = nullptr);
  ~MainWindow() override;

  void SetFileDialogs(FileDialogs dialogs) { dialogs_ = std::move(dialogs); }
  Quor& Holder() { return *holder_; }
  bool ProjectLoaded() const;

  // Shows `document` as the current project with `pathname` ("" for a project never saved).
  void SetModelData(std::shared_ptr<ModelData> document, const QString& pathname);
  // Reads a project file and shows it; an unreadable file changes nothing and shows why.
  bool OpenProjectFile(const QString& pathname);
  void SetMessage(const QString& text, bool flash);
  // The folder of the project file, else the user's documents folder.
  QString WorkingFolder() const;
  void SetIsNimboOutput(bool host_output) { is_nimbo_output_ = host_output; }
  // Host-output mode: only the Tables tab, without the File and Edit menus and the Recalculate panel.
  void HideMenus();
  void SelectTab(Tab tab);
  ResultsPane& Results() { return *results_; }

  const RecentProjects& Recent() const { return recent_; }
  const QString& LastOutputXMLFilename() const { return last_output_; }

  // The commands of the menus.
  void New();
  void Open();
  // False when the save did not happen (cancelled or failed).
  bool Save();
  bool SaveAs();
  void OpenRecentProject(int number);
  void Recalculate();
  void Report();
  void ShowResults();
  void ShowDataSummary();
  void ViewArrayFile();
  void Print();
  void PrintPreview();
  void ActivatePlotter();
  void ShowQuickStartGuide();
  void InstallDemonstrationProject();
  void ViewTerms();
  void ShowAbout();
  // Edit > Relationships.
  void AddRelationship();
  void DuplicateRelationship();
  void RenameRelationship();
  void ReorderRelationships();
  void DeleteRelationship();
  void ClearRelationshipFields();
  // Edit > Combo Relationships.
  void AddComboRelationship();
  void RenameComboRelationship();
  void ReorderComboRelationships();
  void DeleteComboRelationship();
  void AddConnectedLayer();
  void DeleteConnectedLayer();
  // The relationship panel's table dialogs.
  void EditHypothesisCurve();
  void ManageIndexes();
  void EditTagDescription(int row);
  // Edit > Manage Geo Queries...
  void ManageTags();

  // The Flow Regimes menu of the Properties tab.
  void AddFlowRegime();
  void RenameFlowRegime();
  void ReorderFlowRegimes();
  void DeleteFlowRegime();
  void DeselectReference();
  // The Filename button of a row: the record file chosen with the file dialog.
  void ChooseRecordFile(int row);
  // Open RKV Catalog...: the catalog browser for the current row's store file.
  void OpenRkvCatalog();
  // Text File Dates...: the file selector over the current row's folder; the chosen text file becomes the
  // row's record file and its first and last dates the row's period.
  void OpenFileSelector();
  void EditMissingDataIdentifiers();
  const FlowRegimeTableModel& FlowRegimes() const { return *flow_regime_model_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct CloseAnswer {
    bool cancel = false;
    bool saved = false;
  };

  void BuildLayout();
  QWidget* BuildPropertiesTab();
  QWidget* BuildRelationshipsTab();
  QWidget* BuildComboTab();
  void BuildStatusBar();
  void ConnectMenus();
  void ConnectSettingsMenus();

  void RefreshWindow();
  void EnableOutputMenus(bool enable);
  bool ArrayFilesExist() const;
  void ShowRecentProjects();
  void AddRecentProject(const QString& pathname);
  void RemoveRecentProject(const QString& pathname);
  void ShowSettingsOf(const ModelData& document);
  void ConnectFlowRegimeTable();
  void EnableFlowRegimeMenus();
  void EnableOpenCatalog();
  QString RecordFileDialogStart(int row) const;
  void StoreEdits();
  void StoreFormFields();
  CloseAnswer QueryCloseProject();
  bool ValidateRelationship();
  void ConnectRelationshipMenus();
  void OnRelationshipSelected();
  // Shows `relationship` as the current one; the panel is stored into the one before it first.
  void ShowRelationship(const std::shared_ptr<Criterion>& relationship);
  void StoreCurrentRelationship();
  // Refills the selector from the document and selects `name`.
  void RefillRelationshipSelector(const QString& name);
  // Asks for a name that `taken` does not know yet; for a taken one the user is asked whether to try again,
  // the question naming the `kind` ("relationship"). Empty when the user gives up.
  QString AskUniqueName(const std::function<QString()>& ask, const std::function<bool(const std::string&)>& taken,
                        const QString& kind);
  QString AskUniqueRelationshipName(const std::function<QString()>& ask);
  void ConnectComboMenus();
  void OnComboSelected(int index);
  // Fills the combo panel from the current combo relationship.
  void ShowComboRelationship();
  void StoreComboFields();
  // Refills the combo selector from the document and selects `name`.
  void RefillComboSelector(const QString& name);
  void EnableConnectedLayerDelete();
  bool ValidateFlowRegimes();
  void OnTabChanged(int tab);
  bool StepRelationship(int offset);
  bool WriteProject(const QString& pathname);
  void ShowDocument(const QString& document);
  void ClearResults();

  std::unique_ptr<Quor> own_holder_;
  Quor* holder_ = nullptr;
  MessageBoxNotifier notifier_;
  FileDialogs dialogs_;
  MainMenus menus_;
  RecentProjects recent_;
  QString last_output_;
  QString last_summary_;
  bool loading_ = false;
  bool is_nimbo_output_ = false;
  bool tab_guard_ = false;
  int previous_tab_ = kPropertiesTab;

  QStackedWidget* stack_ = nullptr;
  QLabel* getting_started_ = nullptr;
  QTabWidget* tabs_ = nullptr;
  std::array<QLineEdit*, 4> info_{};
  QLineEdit* working_folder_ = nullptr;
  QLineEdit* pathname_ = nullptr;
  QTableView* flow_regimes_ = nullptr;
  FlowRegimeTableModel* flow_regime_model_ = nullptr;
  // The folder of the last record file chosen since the program started.
  QString last_record_folder_;
  QPushButton* open_rkv_ = nullptr;
  QPushButton* text_dates_ = nullptr;
  RelationshipPanel* relationships_ = nullptr;
  QComboBox* relationship_selector_ = nullptr;
  ComboPanel* combos_ = nullptr;
  QComboBox* combo_selector_ = nullptr;
  ResultsPane* results_ = nullptr;
  QLabel* message_ = nullptr;
  QToolButton* refresh_ = nullptr;
  QTimer flash_timer_;
};

}  // namespace quor::ui
