// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's combo relationship commands: choosing the current combo relationship, storing and
// showing the panel, and Edit > Combo Relationships.
#include <QComboBox>

#include "editor/compute/quor.h"
#include "editor/ui/combo_box_list.h"
#include "editor/ui/combo_panel.h"
#include "editor/ui/main_window.h"
#include "editor/ui/message_boxes.h"
#include "editor/ui/name_dialogs.h"
#include "editor/ui/reorder_dialog.h"
#include "engine/model/geo_quor.h"
#include "engine/model/model_data.h"

namespace quor::ui {

namespace {

// The result of exec is not examined. The name is whatever the dialog holds when it closes.
QString AskName(QWidget* parent, const QString& title, const QString& preset) {
  AddNameDialog dialog(parent, title, preset);
  dialog.exec();
  return dialog.NewName();
}

}  // namespace

void MainWindow::ConnectComboMenus() {
  connect(menus_.combo_add, &QAction::triggered, this, &MainWindow::AddComboRelationship);
  // The entries of menus_.combo_named are matched to these commands by position: rename, reorder,
  // delete. Reordering either array changes which command a menu item runs.
  const std::array<void (MainWindow::*)(), 3> named{&MainWindow::RenameComboRelationship,
                                                    &MainWindow::ReorderComboRelationships,
                                                    &MainWindow::DeleteComboRelationship};
  for (std::size_t i = 0; i < named.size(); ++i) connect(menus_.combo_named[i], &QAction::triggered, this, named[i]);
  connect(menus_.connected_layer_add, &QAction::triggered, this, &MainWindow::AddConnectedLayer);
  connect(menus_.connected_layer_delete, &QAction::triggered, this, &MainWindow::DeleteConnectedLayer);
}

// Each command calls this first, so the panel's edits reach the current combo relationship before
// it is changed or replaced.
void MainWindow::StoreComboFields() {
  if (ProjectLoaded() && holder_->CurrentComboRel() != nullptr) combos_->Store(*holder_->CurrentComboRel());
}

void MainWindow::ShowComboRelationship() {
  if (!ProjectLoaded()) {
    combos_->Reset();
  } else {
    combos_->Show(*holder_->Project(), holder_->CurrentComboRel().get());
  }
  EnableConnectedLayerDelete();
}

void MainWindow::EnableConnectedLayerDelete() { menus_.connected_layer_delete->setEnabled(combos_->RowsInUse() > 0); }

void MainWindow::OnComboSelected(int index) {
  // loading_ is set while the selector is filled in code, so those index changes neither store the
  // panel nor switch the relationship.
  if (loading_ || !ProjectLoaded()) return;
  StoreComboFields();
  // Selector rows start at 0 but ComboRelByIndex starts at 1, so row 0 selects ComboRelByIndex(1).
  // With -1 (no selection) there is no current relationship.
  holder_->SetCurrentComboRel(index < 0 ? nullptr : holder_->Project()->ComboRelByIndex(index + 1));
  ShowComboRelationship();
  RefreshWindow();
}

void MainWindow::RefillComboSelector(const QString& name) {
  loading_ = true;
  ComboBoxList list(*combo_selector_);
  holder_->Project()->PopulateProjComboRelbox(list);
  // findText returns -1 for an empty or absent name, which leaves the selector with no selection.
  combo_selector_->setCurrentIndex(combo_selector_->findText(name));
  loading_ = false;
}

void MainWindow::AddComboRelationship() {
  if (!ProjectLoaded()) return;
  StoreComboFields();
  ModelData& project = *holder_->Project();
  const QString name = AskUniqueName([this] { return AskName(this, QStringLiteral("Add Combo Relationship"), {}); },
                                     [&project](const std::string& taken) { return project.ComboRelExists(taken); },
                                     QStringLiteral("combo relationship"));
  if (name.isEmpty()) return;
  // The new relationship becomes current before it gets its ID and name. The name was already
  // checked against ComboRelExists.
  const std::shared_ptr<ProjComboRel> combo = project.AddNewComboRel();
  holder_->SetCurrentComboRel(combo);
  combo->SetID(project.GetNextCritID());
  combo->SetName(name.toStdString());
  RefillComboSelector(name);
  ShowComboRelationship();
  RefreshWindow();
}

void MainWindow::RenameComboRelationship() {
  const std::shared_ptr<ProjComboRel> current = holder_->CurrentComboRel();
  if (!ProjectLoaded() || current == nullptr) return;
  StoreComboFields();
  ModelData& project = *holder_->Project();
  const QString old_name = QString::fromStdString(current->Name());
  const QString name =
      AskUniqueName([this, &old_name] { return AskName(this, QStringLiteral("Rename Combo Relationship"), old_name); },
                    [&project](const std::string& taken) { return project.ComboRelExists(taken); },
                    QStringLiteral("combo relationship"));
  if (name.isEmpty()) return;
  current->SetName(name.toStdString());
  // Geo elements of kind "ComboRelationship" carrying the old name are renamed as well, so they
  // follow the new name.
  project.GeoQuorData().RenameElements("ComboRelationship", old_name.toStdString(), name.toStdString());
  RefillComboSelector(name);
  RefreshWindow();
}

void MainWindow::ReorderComboRelationships() {
  if (!ProjectLoaded()) return;
  StoreComboFields();
  ModelData& project = *holder_->Project();
  QStringList names;
  for (const std::string& name : project.ComboRelNames()) names.append(QString::fromStdString(name));
  ReorderDialog dialog(this, QStringLiteral("Reorder Combo Relationships"), names);
  dialog.exec();
  // An empty result means the dialog was dismissed, and the order is kept.
  if (!dialog.Items()) return;
  for (const QString& name : *dialog.Items()) {
    const std::shared_ptr<ProjComboRel> combo = project.ComboRel(name.toStdString());
    if (combo == nullptr) continue;
    project.RemoveComboRel(combo);
    // Each name, in the dialog's order, is removed and added again. Names not found are skipped.
    project.AddComboRel(combo);
  }
  const std::shared_ptr<ProjComboRel>& current = holder_->CurrentComboRel();
  // Reordering does not change the current relationship, so the selector is set back to it by
  // name.
  RefillComboSelector(current != nullptr ? QString::fromStdString(current->Name()) : QString());
  ShowComboRelationship();
  RefreshWindow();
}

void MainWindow::DeleteComboRelationship() {
  const std::shared_ptr<ProjComboRel> current = holder_->CurrentComboRel();
  if (!ProjectLoaded() || current == nullptr) return;
  StoreComboFields();
  const QString name = QString::fromStdString(current->Name());
  if (!ConfirmDeletion(this, QStringLiteral("Delete combo relationship ") + name + QStringLiteral(" ?"),
                       QStringLiteral("Delete Combo Relationship"),
                       QStringLiteral("Deleting a combo relationship will also remove any spatial layers\r\n"
                                      "and layer properties associated with this combo relationship.\r\n"
                                      "Continue with delete?"))) {
    return;
  }
  ModelData& project = *holder_->Project();
  project.RemoveComboRel(current);
  holder_->SetCurrentComboRel(nullptr);
  // The selector is refilled while nothing is current, so StoreComboFields cannot write the
  // deleted relationship's panel into another one.
  RefillComboSelector({});
  if (combo_selector_->count() > 0) {
    loading_ = true;
    combo_selector_->setCurrentIndex(0);
    loading_ = false;
    // The first remaining relationship, if there is one, becomes current, with loading_ keeping
    // OnComboSelected out of the way.
    holder_->SetCurrentComboRel(project.ComboRelByIndex(1));
  }
  ShowComboRelationship();
  RefreshWindow();
}

void MainWindow::AddConnectedLayer() {
  if (!ProjectLoaded() || holder_->CurrentComboRel() == nullptr) return;
  // The delete item is re-enabled only when AddRow reports that a row was added.
  if (combos_->AddRow(*holder_->Project())) EnableConnectedLayerDelete();
}

void MainWindow::DeleteConnectedLayer() {
  if (!ProjectLoaded() || combos_->RowsInUse() == 0) return;
  if (ShowMessage(this, QStringLiteral("Delete connected layer ") + combos_->LastRowLayer() + QStringLiteral(" ?"),
                  QStringLiteral("Warning"), QMessageBox::Warning,
                  QMessageBox::Ok | QMessageBox::Cancel) != QMessageBox::Ok) {
    return;
  }
  // The last row in use is hidden rather than removed. The prompt names its layer.
  combos_->HideLastRow();
  EnableConnectedLayerDelete();
}

}  // namespace quor::ui
