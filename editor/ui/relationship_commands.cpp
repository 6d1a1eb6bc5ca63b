// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's relationship commands: choosing the current relationship and Edit > Relationships.
#include <QComboBox>

#include "editor/compute/quor.h"
#include "editor/ui/combo_box_list.h"
#include "editor/ui/hypothesis_curve_dialog.h"
#include "editor/ui/indices_manager_dialog.h"
#include "editor/ui/main_window.h"
#include "editor/ui/message_boxes.h"
#include "editor/ui/name_dialogs.h"
#include "editor/ui/relationship_panel.h"
#include "editor/ui/reorder_dialog.h"
#include "editor/ui/tag_description_dialog.h"
#include "editor/ui/tag_manager_dialog.h"
#include "engine/model/criterion.h"
#include "engine/model/geo_query_tag.h"
#include "engine/model/geo_query_tags.h"
#include "engine/model/model_data.h"

namespace quor::ui {

namespace {

// Turns the project's names into the list the name and reorder dialogs take.
QStringList Names(const std::vector<std::string>& names) {
  QStringList list;
  for (const std::string& name : names) list.append(QString::fromStdString(name));
  return list;
}

std::string Std(const QString& text) { return text.toStdString(); }

}  // namespace

// The action at index i of menus_.relationship_named is bound to the handler at index i of
// `named`, so the two orders must agree.
void MainWindow::ConnectRelationshipMenus() {
  connect(menus_.relationship_add, &QAction::triggered, this, &MainWindow::AddRelationship);
  const std::array<void (MainWindow::*)(), 5> named{&MainWindow::RenameRelationship, &MainWindow::ReorderRelationships,
                                                    &MainWindow::DuplicateRelationship, &MainWindow::DeleteRelationship,
                                                    &MainWindow::ClearRelationshipFields};
  for (std::size_t i = 0; i < named.size(); ++i) {
    connect(menus_.relationship_named[i], &QAction::triggered, this, named[i]);
  }
  connect(menus_.manage_geo_queries, &QAction::triggered, this, &MainWindow::ManageTags);
}

// Writes the panel's boxes into the current relationship; without a project or a current
// relationship it does nothing.
void MainWindow::StoreCurrentRelationship() {
  if (ProjectLoaded() && holder_->CurrentCriterion() != nullptr) {
    relationships_->StoreFormFields(*holder_->CurrentCriterion());
  }
}

// Storing first puts the panel's edits into the relationship being left, not the one about to be
// shown. A null relationship clears the current one and leaves the panel as it is.
void MainWindow::ShowRelationship(const std::shared_ptr<Criterion>& relationship) {
  StoreCurrentRelationship();
  holder_->SetCurrentCriterion(relationship);
  if (relationship != nullptr) relationships_->ShowRelationship(*relationship, *holder_->Project());
}

void MainWindow::OnRelationshipSelected() {
  // loading_ is set while code changes the selector, so those changes are ignored here.
  if (loading_ || !ProjectLoaded()) return;
  const std::shared_ptr<Criterion>& current = holder_->CurrentCriterion();
  const QString selected = relationship_selector_->currentText();
  // Reselecting the relationship already shown does nothing.
  if (current != nullptr && QString::fromStdString(current->CriterionName()) == selected) return;
  if (current != nullptr) {
    // The check names the relationship the panel shows, so the selector names it while the check runs;
    // it stays there when the check fails.
    const int chosen = relationship_selector_->currentIndex();
    RefillRelationshipSelector(QString::fromStdString(current->CriterionName()));
    if (!relationships_->ValidateRelationship()) return;
    // loading_ makes this handler ignore any selection change caused by putting the user's choice
    // back.
    loading_ = true;
    relationship_selector_->setCurrentIndex(chosen);
    loading_ = false;
  }
  // ShowRelationship stores the validated panel into the old relationship before switching.
  ShowRelationship(holder_->Project()->Criterion(Std(selected)));
  RefreshWindow();
}

void MainWindow::RefillRelationshipSelector(const QString& name) {
  loading_ = true;
  ComboBoxList list(*relationship_selector_);
  holder_->Project()->PopulateCombobox(list);
  // A name not in the list, such as the empty name passed after a deletion, gives findText -1 and
  // leaves the selector with no current item.
  relationship_selector_->setCurrentIndex(relationship_selector_->findText(name));
  loading_ = false;
}

QString MainWindow::AskUniqueName(const std::function<QString()>& ask,
                                  const std::function<bool(const std::string&)>& taken, const QString& kind) {
  // An empty answer is Cancel and is returned at once; a taken name asks whether to try again, and
  // any answer but Yes returns the empty name.
  for (;;) {
    const QString name = ask();
    if (name.isEmpty() || !taken(Std(name))) return name;
    if (ShowMessage(this,
                    QStringLiteral("A %1 already exists with this name.").arg(kind) +
                        QStringLiteral(" Would you like to enter a new name?"),
                    kApplicationTitle, QMessageBox::Question,
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel) != QMessageBox::Yes) {
      return {};
    }
  }
}

QString MainWindow::AskUniqueRelationshipName(const std::function<QString()>& ask) {
  return AskUniqueName(
      ask, [this](const std::string& name) { return holder_->Project()->CriterionExists(name); },
      QStringLiteral("relationship"));
}

void MainWindow::AddRelationship() {
  if (!ProjectLoaded()) return;
  StoreCurrentRelationship();
  const QString name = AskUniqueRelationshipName([this] {
    AddNameDialog dialog(this, QStringLiteral("Add Relationship"), {});
    dialog.exec();
    return dialog.NewName();
  });
  if (name.isEmpty()) return;
  ModelData& project = *holder_->Project();
  std::shared_ptr<Criterion> relationship = project.AddNewCriterion();
  relationship->Initialize();
  relationship->SetID(project.GetNextCritID());
  relationship->SetCriterionName(Std(name));
  // With no current relationship, the store inside ShowRelationship is skipped; the old
  // relationship was already stored above.
  holder_->SetCurrentCriterion(nullptr);
  ShowRelationship(relationship);
  RefillRelationshipSelector(name);
  RefreshWindow();
  ShowComboRelationship();
}

void MainWindow::DuplicateRelationship() {
  const std::shared_ptr<Criterion> current = holder_->CurrentCriterion();
  if (!ProjectLoaded() || current == nullptr) return;
  StoreCurrentRelationship();
  // The dialog opens with the current name followed by " - Copy".
  const QString preset = QString::fromStdString(current->CriterionName()) + QStringLiteral(" - Copy");
  const QString name = AskUniqueRelationshipName([this, &preset] {
    AddNameDialog dialog(this, QStringLiteral("Duplicate Relationship"), preset);
    dialog.exec();
    return dialog.NewName();
  });
  if (name.isEmpty()) return;
  ModelData& project = *holder_->Project();
  // The copy is added to the project before it gets its own name and a new ID.
  std::shared_ptr<Criterion> copy = current->Clone();
  project.AddCriterion(copy);
  copy->SetCriterionName(Std(name));
  copy->SetID(project.GetNextCritID());
  holder_->SetCurrentCriterion(nullptr);
  ShowRelationship(copy);
  RefillRelationshipSelector(name);
  RefreshWindow();
  ShowComboRelationship();
}

void MainWindow::RenameRelationship() {
  const std::shared_ptr<Criterion> current = holder_->CurrentCriterion();
  if (!ProjectLoaded() || current == nullptr) return;
  StoreCurrentRelationship();
  const QString old_name = QString::fromStdString(current->CriterionName());
  const QString name = AskUniqueRelationshipName([this, &old_name] {
    RenameDialog dialog(this, QStringLiteral("Rename Relationship"), Names(holder_->Project()->CriterionNames()));
    dialog.Preset(old_name);
    dialog.exec();
    return dialog.NewName();
  });
  // An empty answer means Cancel.
  if (name.isEmpty() || name == old_name) return;
  current->SetCriterionName(Std(name));
  // The combo relationships name their layers by relationship: they follow the new name.
  holder_->Project()->ComboRenameLayers(Std(old_name), Std(name));
  GeoQuor& tree = holder_->Project()->GeoQuorData();
  // The geo-query tree names elements of these three kinds after the relationship, so each kind is
  // renamed.
  for (const char* kind : {"Relationship", "PrimaryLayer", "ConnectedLayer"}) {
    tree.RenameElements(kind, Std(old_name), Std(name));
  }
  RefillRelationshipSelector(name);
  RefreshWindow();
  ShowComboRelationship();
}

void MainWindow::ReorderRelationships() {
  if (!ProjectLoaded()) return;
  StoreCurrentRelationship();
  ModelData& project = *holder_->Project();
  ReorderDialog dialog(this, QStringLiteral("Reorder Relationships"), Names(project.CriterionNames()));
  dialog.exec();
  // No list back from the dialog means Cancel: the order stays.
  if (!dialog.Items()) return;
  // Each listed relationship is taken out and added back in the dialog's order; names no longer in
  // the project are skipped.
  for (const QString& name : *dialog.Items()) {
    const std::shared_ptr<Criterion> relationship = project.Criterion(Std(name));
    if (relationship == nullptr) continue;
    project.RemoveCriterion(relationship);
    project.AddCriterion(relationship);
  }
  const std::shared_ptr<Criterion>& current = holder_->CurrentCriterion();
  // With no current relationship the empty name leaves the selector without a current item.
  RefillRelationshipSelector(current != nullptr ? QString::fromStdString(current->CriterionName()) : QString());
  // The list of prior relationships depends on the order.
  if (current != nullptr) relationships_->ShowRelationship(*current, project);
  RefreshWindow();
  ShowComboRelationship();
}

void MainWindow::DeleteRelationship() {
  const std::shared_ptr<Criterion> current = holder_->CurrentCriterion();
  if (!ProjectLoaded() || current == nullptr) return;
  StoreCurrentRelationship();
  const QString name = QString::fromStdString(current->CriterionName());
  if (!ConfirmDeletion(this, QStringLiteral("Delete relationship ") + name + QStringLiteral(" ?"),
                       QStringLiteral("Delete Relationship"),
                       QStringLiteral("Deleting a relationship will also remove its tag list, geographical queries \n"
                                      "descriptions, and any spatial layers and layer properties associated \n"
                                      "with this relationship.  Continue with delete?"))) {
    return;
  }
  ModelData& project = *holder_->Project();
  // Clearing the current relationship right after removal makes the store inside the
  // ShowRelationship below skip the deleted one.
  project.RemoveCriterion(current);
  holder_->SetCurrentCriterion(nullptr);
  // Layers are deleted by the relationship's name only when the project has combo relationships.
  if (project.ComboRelCount() > 0) project.ComboDeleteLayers(Std(name));
  RefillRelationshipSelector({});
  // The first remaining relationship is shown; when none remain, the panel is left as it was.
  if (relationship_selector_->count() > 0) {
    loading_ = true;
    relationship_selector_->setCurrentIndex(0);
    loading_ = false;
    ShowRelationship(project.Criterion(Std(relationship_selector_->currentText())));
  }
  RefreshWindow();
  ShowComboRelationship();
}

void MainWindow::ClearRelationshipFields() {
  const std::shared_ptr<Criterion> current = holder_->CurrentCriterion();
  if (!ProjectLoaded() || current == nullptr) return;
  // The panel's edits are not stored first: the relationship is reset and the panel redrawn from
  // it.
  current->Initialize();
  relationships_->ShowRelationship(*current, *holder_->Project());
}

void MainWindow::EditHypothesisCurve() {
  const std::shared_ptr<Criterion> current = holder_->CurrentCriterion();
  if (!ProjectLoaded() || current == nullptr) return;
  // The dialog is told whether the panel's reverse lookup is checked.
  HypothesisCurveDialog dialog(this, current->HypoCurve(), relationships_->LookupChecked());
  dialog.exec();
}

void MainWindow::ManageIndexes() {
  const std::shared_ptr<Criterion> current = holder_->CurrentCriterion();
  if (!ProjectLoaded() || current == nullptr) return;
  // The dialog changes what relationships track: the panel's boxes go into the relationship first.
  StoreCurrentRelationship();
  IndicesManagerDialog dialog(this, *holder_->Project());
  connect(&dialog, &IndicesManagerDialog::Applied, this,
          [this, current] { relationships_->UpdateIndexes(current->IndexesSelected()); });
  dialog.exec();
}

void MainWindow::EditTagDescription(int row) {
  const std::shared_ptr<Criterion> current = holder_->CurrentCriterion();
  if (!ProjectLoaded() || current == nullptr || row >= current->GeoQueryTags()->Count()) return;
  // Rows count from 0 while the tag list's items count from 1: row 0 is Item(1).
  const QString name = QString::fromStdString(current->GeoQueryTags()->Item(row + 1)->Name());
  TagDescriptionDialog dialog(this, name, relationships_->TagDescription(row));
  dialog.exec();
  // An empty answer is Cancel: the description stays.
  if (!dialog.Description().isEmpty()) relationships_->SetTagDescription(row, dialog.Description());
}

void MainWindow::ManageTags() {
  if (!ProjectLoaded()) return;
  // The dialog copies the relationships' tags with the descriptions typed into the panel.
  StoreCurrentRelationship();
  TagManagerDialog dialog(this, *holder_->Project());
  // Each Applied refreshes the tags of whichever relationship is current at that moment.
  connect(&dialog, &TagManagerDialog::Applied, this, [this] {
    if (const std::shared_ptr<Criterion>& current = holder_->CurrentCriterion()) {
      relationships_->RefreshCriterionTags(*current);
    }
  });
  dialog.exec();
}

}  // namespace quor::ui
