// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/ui/tag_selector_dialog.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

#include "editor/ui/message_boxes.h"

namespace quor::ui {

namespace {

// Extended selection lets the user highlight several rows with Shift or Ctrl, which
// HighlightedRows then collects for a single move.
QListWidget* NewList(const char* name, const QStringList& items) {
  auto* list = new QListWidget;
  list->setObjectName(name);
  list->setSelectionMode(QAbstractItemView::ExtendedSelection);
  list->addItems(items);
  return list;
}

QPushButton* NewButton(const char* name, const QString& caption) {
  auto* button = new QPushButton(caption);
  button->setObjectName(name);
  return button;
}

// Yields the highlighted row indexes in ascending order; an empty result makes AddTags and
// RemoveTags do nothing.
QList<int> HighlightedRows(const QListWidget& list) {
  QList<int> rows;
  for (int row = 0; row < list.count(); ++row) {
    if (list.item(row)->isSelected()) rows.append(row);
  }
  return rows;
}

// Every index from 0 to count-1; an empty list gives no rows, so Add All and Remove All then
// return without moving anything.
QList<int> AllRows(const QListWidget& list) {
  QList<int> rows;
  for (int row = 0; row < list.count(); ++row) rows.append(row);
  return rows;
}

QGroupBox* Framed(const QString& title, QWidget* content) {
  auto* frame = new QGroupBox(title);
  auto* layout = new QVBoxLayout(frame);
  layout->addWidget(content);
  return frame;
}

}  // namespace

// Both lists start with the given names; applied_ stays empty until Apply runs, so Applied()
// reports nothing when the user never applies.
TagSelectorDialog::TagSelectorDialog(QWidget* parent, const QStringList& selected, const QStringList& unselected)
    : QDialog(parent) {
  setObjectName("frmTagSelector");
  setWindowTitle(QStringLiteral("Tag Selector"));
  unselected_ = NewList("lstTags", unselected);
  selected_ = NewList("lstSelectedTags", selected);
  add_ = NewButton("cmdAdd", QStringLiteral("         Add       -->"));
  add_all_ = NewButton("cmdAddAll", QStringLiteral("       Add All     -->"));
  remove_ = NewButton("cmdRemove", QStringLiteral("<--  Remove        "));
  remove_all_ = NewButton("cmdRemoveAll", QStringLiteral("<-- Remove All     "));
  const QString dropping = QStringLiteral("Deselecting a tag for an individual relationship ") +
                           QStringLiteral("will clear the geographical queries descriptions ") +
                           QStringLiteral("for that relationship.");
  remove_->setToolTip(dropping);
  remove_all_->setToolTip(dropping);
  connect(add_, &QPushButton::clicked, this, [this] { AddTags(false); });
  connect(add_all_, &QPushButton::clicked, this, [this] { AddTags(true); });
  connect(remove_, &QPushButton::clicked, this, [this] { RemoveTags(false); });
  connect(remove_all_, &QPushButton::clicked, this, [this] { RemoveTags(true); });
  connect(unselected_, &QListWidget::itemDoubleClicked, this, [this] { AddTags(false); });
  connect(selected_, &QListWidget::itemDoubleClicked, this, [this] { RemoveTags(false); });
  // The Add and Remove buttons are enabled only while their source list has a highlight, so they
  // follow every selection change in either list.
  for (QListWidget* list : {unselected_, selected_}) {
    connect(list, &QListWidget::itemSelectionChanged, this, &TagSelectorDialog::UpdateButtons);
  }

  auto* middle = new QVBoxLayout;
  middle->addStretch();
  for (QPushButton* button : {add_, add_all_, remove_, remove_all_}) middle->addWidget(button);
  middle->addStretch();
  auto* lists = new QHBoxLayout;
  lists->addWidget(Framed(QStringLiteral("Unselected tags"), unselected_));
  lists->addLayout(middle);
  lists->addWidget(Framed(QStringLiteral("Selected tags"), selected_));
  buttons_ = NewApplyButtons(*this, [this] { Apply(); });
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(lists, 1);
  layout->addWidget(buttons_.box);
  // Nothing has been moved yet, so Apply starts disabled; UpdateButtons then sets the four move
  // buttons from the initial lists.
  buttons_.SetPending(false);
  UpdateButtons();
}

// The texts are copied first, then the rows are removed from the highest index down, because
// takeItem shifts later rows. For example, removing rows {1, 3} from five entries takes 3 and then
// 1; taking 1 first would move the old row 3 to 2. takeItem hands the item back, so it is deleted
// here.
void TagSelectorDialog::Move(QListWidget& from, QListWidget& to, const QList<int>& rows) {
  QStringList moving;
  for (const int row : rows) moving.append(from.item(row)->text());
  QList<int> descending = rows;
  std::sort(descending.begin(), descending.end(), std::greater<>());
  for (const int row : descending) delete from.takeItem(row);
  to.addItems(moving);
  Changed();
}

void TagSelectorDialog::AddTags(bool all) {
  const QList<int> rows = all ? AllRows(*unselected_) : HighlightedRows(*unselected_);
  if (rows.isEmpty()) return;
  // The limit counts the selected list after the move: with 6 selected and 3 highlighted, 6 + 3 =
  // 9 > 8, so the whole move is refused and no row is moved.
  if (selected_->count() + rows.size() > kMostTags) {
    ShowMessage(this, QStringLiteral("You may not select more than eight tags."), kApplicationTitle,
                QMessageBox::Warning);
    return;
  }
  Move(*unselected_, *selected_, rows);
}

void TagSelectorDialog::RemoveTags(bool all) {
  // Removing has no limit, so the same all/highlighted choice leads straight to the move.
  const QList<int> rows = all ? AllRows(*selected_) : HighlightedRows(*selected_);
  if (!rows.isEmpty()) Move(*selected_, *unselected_, rows);
}

// The names are copied in their current list order, which is the order they were added; clearing
// the pending state marks them as applied.
void TagSelectorDialog::Apply() {
  QStringList names;
  for (int row = 0; row < selected_->count(); ++row) names.append(selected_->item(row)->text());
  applied_ = names;
  buttons_.SetPending(false);
}

// Every move changes both lists' counts, so Add All and Remove All are recomputed along with
// marking the dialog as having unapplied changes.
void TagSelectorDialog::Changed() {
  buttons_.SetPending(true);
  UpdateButtons();
}

void TagSelectorDialog::UpdateButtons() {
  add_->setEnabled(!HighlightedRows(*unselected_).isEmpty());
  add_all_->setEnabled(unselected_->count() > 0);
  remove_->setEnabled(!HighlightedRows(*selected_).isEmpty());
  remove_all_->setEnabled(selected_->count() > 0);
}

}  // namespace quor::ui
