// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/ui/tag_manager_dialog.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "editor/ui/message_boxes.h"
#include "editor/ui/name_dialogs.h"
#include "editor/ui/tag_selector_dialog.h"
#include "engine/model/criterion.h"
#include "engine/model/geo_query_tag.h"
#include "engine/model/geo_query_tags.h"
#include "engine/model/project_tag.h"

namespace quor::ui {

namespace {

QPushButton* NewButton(const char* name, const QString& caption) {
  // The object name lets the button be found by name.
  auto* button = new QPushButton(caption);
  button->setObjectName(name);
  return button;
}

// Sets only the name and the ID; RenameTag uses it too, passing the old ID.
std::shared_ptr<ProjectTag> NewTag(const QString& name, std::int16_t id) {
  auto tag = std::make_shared<ProjectTag>();
  tag->SetName(name.toStdString());
  tag->SetID(id);
  return tag;
}

}  // namespace

// The dialog works on copies: the project tags, each relationship's tags and the next tag ID. The
// document is changed only in Apply.
TagManagerDialog::TagManagerDialog(QWidget* parent, ModelData& document)
    : QDialog(parent),
      document_(document),
      tags_(document.ProjectTagsClone()),
      next_tag_id_(document.GetNextProjectTagID()) {
  setObjectName("frmTagManager");
  setWindowTitle(QStringLiteral("Manage Tags for Geographical Queries"));
  // Relationships are indexed from 1 to CriterionCount inclusive, and each row keeps its index for
  // Apply.
  for (std::int32_t i = 1; i <= document.CriterionCount(); ++i) {
    const std::shared_ptr<Criterion>& relationship = document.CriterionByIndex(i);
    rows_.push_back({i, QString::fromStdString(relationship->CriterionName()), relationship->ID(),
                     relationship->GeoQueryTagsClone()});
  }
  // tree_ holds the geographical node, so a rename can be applied to its elements before Apply
  // writes it back.
  tree_.SetGeoQuorNode(document.GeoQuorData().GeoQuorNode());

  auto* explanation = new QLabel(QStringLiteral(
      "Tags are simple names that identify sets of spatial data layers important to an Quor project. Project tags "
      "are available for use in each relationship. The following tags have been created for this project:"));
  explanation->setWordWrap(true);
  tag_names_ = new QLabel;
  tag_names_->setObjectName("lblProjectTags");
  tag_names_->setWordWrap(true);
  auto* add = NewButton("cmdAddTag", QStringLiteral("Add tag..."));
  rename_ = NewButton("cmdRenameTag", QStringLiteral("Rename tag..."));
  delete_ = NewButton("cmdDeleteTag", QStringLiteral("Delete tag..."));
  connect(add, &QPushButton::clicked, this, &TagManagerDialog::AddTag);
  connect(rename_, &QPushButton::clicked, this, &TagManagerDialog::RenameTag);
  connect(delete_, &QPushButton::clicked, this, &TagManagerDialog::DeleteTag);
  auto* project_frame = new QGroupBox(QStringLiteral("Project tags"));
  auto* project_layout = new QVBoxLayout(project_frame);
  project_layout->addWidget(explanation);
  project_layout->addWidget(tag_names_);
  auto* tag_buttons = new QHBoxLayout;
  for (QPushButton* button : {add, rename_, delete_}) tag_buttons->addWidget(button);
  tag_buttons->addStretch();
  project_layout->addLayout(tag_buttons);

  // Grid row i shows rows_[i]; ShowRow and SelectTags rely on this order.
  grid_ = new QTableWidget(static_cast<int>(rows_.size()), 2);
  grid_->setObjectName("fgTags");
  grid_->setHorizontalHeaderLabels({QStringLiteral("Relationship"), QStringLiteral("Selected Tags")});
  // Relationship names are read whole; the tags take the width left.
  grid_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  grid_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
  // Cells cannot be edited in place; tags change only through Select tags.
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  select_ = NewButton("cmdSelectTags", QStringLiteral("Select tags..."));
  select_->setToolTip(QStringLiteral("Select tags for highlighted relationship"));
  connect(select_, &QPushButton::clicked, this, &TagManagerDialog::SelectTags);
  auto* rows_frame = new QGroupBox(QStringLiteral("Activate tags for each relationship"));
  auto* rows_layout = new QVBoxLayout(rows_frame);
  rows_layout->addWidget(grid_);
  rows_layout->addWidget(select_, 0, Qt::AlignLeft);

  buttons_ = NewApplyButtons(*this, [this] { Apply(); });
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(project_frame);
  layout->addWidget(rows_frame, 1);
  layout->addWidget(buttons_.box);
  resize(560, 480);

  // The first row is selected so Select tags has a current row. Pending is cleared last, so
  // filling the grid does not count as a change.
  for (int row = 0; row < static_cast<int>(rows_.size()); ++row) ShowRow(row);
  if (!rows_.empty()) grid_->selectRow(0);
  ShowTags();
  buttons_.SetPending(false);
}

// Names come in tags_ order, so a name's position here is its index in tags_, which RenameTag and
// DeleteTag depend on.
QStringList TagManagerDialog::TagNames() const {
  QStringList names;
  for (const auto& tag : tags_) names.append(QString::fromStdString(tag->Name()));
  return names;
}

// The match is exact and case-sensitive.
bool TagManagerDialog::TagExists(const QString& name) const { return TagNames().contains(name); }

void TagManagerDialog::ShowTags() {
  tag_names_->setText(TagNames().join(QStringLiteral(", ")));
  const bool any = !tags_.empty();
  // With no tags, Rename, Delete and Select tags are disabled.
  for (QPushButton* button : {rename_, delete_, select_}) button->setEnabled(any);
}

void TagManagerDialog::ShowRow(int row) {
  const Relationship& relationship = rows_[static_cast<std::size_t>(row)];
  grid_->setItem(row, 0, new QTableWidgetItem(relationship.Name));
  // The second column shows the relationship's tags as FormTagsString gives them.
  grid_->setItem(row, 1, new QTableWidgetItem(QString::fromStdString(relationship.GeoQueryTags->FormTagsString())));
}

void TagManagerDialog::Changed() { buttons_.SetPending(true); }

// Asks until the answer is empty or a name not yet used. When the name is taken, Yes asks again,
// while No or Cancel return empty: "A", "A", then Yes and "B" returns "B" when "A" exists.
QString TagManagerDialog::AskNewTagName(const std::function<QString()>& ask, const QString& taken) {
  for (;;) {
    const QString name = ask();
    if (name.isEmpty() || !TagExists(name)) return name;
    if (ShowMessage(this, taken, kApplicationTitle, QMessageBox::Question,
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel) != QMessageBox::Yes) {
      return {};
    }
  }
}

void TagManagerDialog::AddTag() {
  const QString name = AskNewTagName(
      [this] {
        AddNameDialog dialog(this, QStringLiteral("Add Tag"), {});
        dialog.exec();
        return dialog.NewName();
      },
      QStringLiteral(" A tag exists with this name.  \r\nWould you like to enter a new name?"));
  if (name.isEmpty()) return;
  // The new tag takes next_tag_id_, which then grows, so IDs are not reused within the dialog even
  // after a delete.
  tags_.push_back(NewTag(name, next_tag_id_));
  ++next_tag_id_;
  ShowTags();
  Changed();
}

void TagManagerDialog::RenameTag() {
  QString old_name;
  const QString name = AskNewTagName(
      [this, &old_name] {
        RenameDialog dialog(this, QStringLiteral("Rename Tag"), TagNames());
        dialog.exec();
        old_name = dialog.OldName();
        return dialog.NewName();
      },
      QStringLiteral(" A project tag exists with this name.  \r\n Would you like to enter a new name? "));
  // Both names are needed: the old one to find the tag, the new one to set.
  if (name.isEmpty() || old_name.isEmpty()) return;
  const int position = static_cast<int>(TagNames().indexOf(old_name));
  if (position < 0) return;
  auto& tag = tags_[static_cast<std::size_t>(position)];
  // The tag is rebuilt with the new name and its old ID.
  tag = NewTag(name, tag->ID());
  for (int row = 0; row < static_cast<int>(rows_.size()); ++row) {
    // Each relationship's copy of the tag is renamed in place, and only rows holding it are
    // redrawn.
    if (auto selected = rows_[static_cast<std::size_t>(row)].GeoQueryTags->GetByName(old_name.toStdString())) {
      selected->SetName(name.toStdString());
      ShowRow(row);
    }
  }
  // Elements of kind "Tag" in the copied tree take the new name too.
  tree_.RenameElements("Tag", old_name.toStdString(), name.toStdString());
  ShowTags();
  Changed();
}

void TagManagerDialog::DeleteTag() {
  DeleteDialog dialog(this, QStringLiteral("Delete Tag"), TagNames());
  dialog.exec();
  const QString name = dialog.DeleteName();
  if (name.isEmpty()) return;
  if (ShowMessage(this,
                  QStringLiteral("Deleting a project tag will remove that tag from all relationship tag lists.  ") +
                      QStringLiteral("Spatial layers and layer properties associated with that tag will also be "
                                     "removed for all relationships.  ") +
                      QStringLiteral("Continue with delete?"),
                  QStringLiteral("Delete tags?"), QMessageBox::Warning,
                  QMessageBox::Ok | QMessageBox::Cancel) != QMessageBox::Ok) {
    return;
  }
  // The name's position in TagNames is its index in tags_.
  tags_.erase(tags_.begin() + TagNames().indexOf(name));
  for (int row = 0; row < static_cast<int>(rows_.size()); ++row) {
    // The tag is removed from every relationship, and every row is redrawn whether or not it held
    // the tag.
    rows_[static_cast<std::size_t>(row)].GeoQueryTags->RemoveByName(name.toStdString());
    ShowRow(row);
  }
  ShowTags();
  Changed();
}

void TagManagerDialog::SelectTags() {
  if (tags_.empty()) {
    ShowMessage(this,
                QStringLiteral("No project tags are available.\r\nYou must define these tags to select them for a "
                               "relationship."),
                kApplicationTitle, QMessageBox::Warning);
    return;
  }
  // With no current row, nothing happens.
  const int row = grid_->currentRow();
  if (row < 0) return;
  Relationship& relationship = rows_[static_cast<std::size_t>(row)];
  QStringList selected;
  // Selected names keep the relationship's order; unselected ones are the project tags it lacks,
  // in project order.
  for (const auto& tag : *relationship.GeoQueryTags) selected.append(QString::fromStdString(tag->Name()));
  QStringList unselected;
  for (const QString& name : TagNames()) {
    if (!selected.contains(name)) unselected.append(name);
  }
  TagSelectorDialog selector(this, selected, unselected);
  selector.exec();
  // Applied() is empty when the selector was not applied, and the relationship is then left as it
  // was.
  if (!selector.Applied()) return;
  auto chosen = std::make_shared<GeoQueryTags>();
  for (const QString& name : *selector.Applied()) {
    // A tag the relationship already had is reused, keeping its settings; a newly chosen name gets
    // a fresh tag with only its name set.
    std::shared_ptr<GeoQueryTag> tag = relationship.GeoQueryTags->GetByName(name.toStdString());
    if (tag == nullptr) {
      tag = std::make_shared<GeoQueryTag>();
      tag->SetName(name.toStdString());
    }
    chosen->Add(tag);
  }
  // The list is replaced in the order the selector returned.
  relationship.GeoQueryTags = chosen;
  ShowRow(row);
  Changed();
}

// Writes the tags, the next ID, each relationship's tags by its 1-based index, and the tree back
// to the document. The dialog keeps its copies, so Apply can run again after later edits.
void TagManagerDialog::Apply() {
  document_.SetProjectTags(tags_);
  document_.UpdateNextProjectTagID(next_tag_id_);
  for (const Relationship& relationship : rows_) {
    document_.CriterionByIndex(relationship.index)->GeoQueryTagsUpdate(*relationship.GeoQueryTags);
  }
  document_.GeoQuorData().SetGeoQuorNode(tree_.GeoQuorNode());
  buttons_.SetPending(false);
  // Focus moves to the cancel button once Apply has run.
  buttons_.cancel->setFocus();
  emit Applied();
}

}  // namespace quor::ui
