// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/ui/indices_manager_dialog.h"

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

#include "editor/ui/grid_rules.h"
#include "engine/model/criterion.h"
#include "engine/model/model_data.h"

namespace quor::ui {

namespace {

// Gives an empty string for a cell that has no item yet.
QString CellText(const QTableWidget& table, int row, int column) {
  const QTableWidgetItem* item = table.item(row, column);
  return item == nullptr ? QString() : item->text();
}

// Changes the text of an existing item instead of replacing it. A new item is created only for a
// cell that has none.
void SetCell(QTableWidget& table, int row, int column, const QString& text) {
  if (QTableWidgetItem* item = table.item(row, column)) {
    item->setText(text);
  } else {
    table.setItem(row, column, new QTableWidgetItem(text));
  }
}

}  // namespace

IndicesManagerDialog::IndicesManagerDialog(QWidget* parent, ModelData& document)
    : QDialog(parent), document_(document) {
  setObjectName("frmIndices");
  setWindowTitle(QStringLiteral("Indices Manager"));
  // Only relationships whose mblnLookup is false get a column. columns_ keeps them in document
  // order and is what Apply writes back to.
  for (std::int32_t i = 1; i <= document.CriterionCount(); ++i) {
    const std::shared_ptr<Criterion>& relationship = document.CriterionByIndex(i);
    if (!relationship->TimeSeriesSpec().mblnLookup()) columns_.push_back(relationship);
  }
  auto* prompt = new QLabel(QStringLiteral("Enter a brief description for each index that you plan to use."));
  prompt->setObjectName("lblPrompt");
  auto* heading = new QLabel(QStringLiteral("Relationships"));
  heading->setAlignment(Qt::AlignRight);
  // The two fixed columns (kLabel, kDescription) come first, then one column per entry of
  // columns_; Fill adds the rows.
  table_ = new QTableWidget(0, kFirstRelationship + static_cast<int>(columns_.size()));
  table_->setObjectName("fgIndices");
  QStringList headings{QStringLiteral("Index"), QStringLiteral("Description")};
  for (const auto& relationship : columns_) headings.append(QString::fromStdString(relationship->CriterionName()));
  table_->setHorizontalHeaderLabels(headings);
  table_->horizontalHeader()->setSectionResizeMode(kDescription, QHeaderView::Stretch);
  table_->setContextMenuPolicy(Qt::CustomContextMenu);
  // Each change of a cell reaches Edited, which marks the buttons pending unless filling_ is set.
  connect(table_, &QTableWidget::itemChanged, this, &IndicesManagerDialog::Edited);
  buttons_ = NewApplyButtons(*this, [this] { Apply(); });
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(prompt);
  layout->addWidget(heading);
  layout->addWidget(table_, 1);
  layout->addWidget(buttons_.box);
  resize(640, 360);
  BuildRowMenu();
  Fill();
}

void IndicesManagerDialog::Fill() {
  // filling_ keeps the cell writes below from marking the dialog as changed.
  filling_ = true;
  QStringList descriptions;
  for (pugi::xml_node item : document_.ConfTrackDesc().children("item")) {
    descriptions.append(QString::fromUtf8(item.attribute("description").value()));
  }
  // A project without stored descriptions starts with kDefaultRows empty rows, labelled A to E,
  // with every relationship cell set to 0.
  if (descriptions.isEmpty()) descriptions = QStringList(kDefaultRows, QString());
  table_->setRowCount(static_cast<int>(descriptions.size()));
  for (int row = 0; row < table_->rowCount(); ++row) {
    // Row n carries PositionLabel(n + 1), so row 0 is "A" and row 26 is "I27". A relationship's
    // cell reads 1 when TracksIndex finds exactly one entry of its IndexesSelected containing that
    // label.
    const QString label = PositionLabel(row + 1);
    QStringList cells{descriptions.at(row)};
    for (const auto& relationship : columns_) {
      cells.append(TracksIndex(QString::fromStdString(relationship->IndexesSelected()), label) ? QStringLiteral("1")
                                                                                               : QStringLiteral("0"));
    }
    SetRowCells(row, cells);
  }
  Relabel();
  // Right after filling, the table matches the document, so nothing is pending.
  buttons_.SetPending(false);
  filling_ = false;
}

void IndicesManagerDialog::BuildRowMenu() {
  row_menu_ = new QMenu(QStringLiteral("Edit"), this);
  // Each action's triggered signal runs the given lambda. The dialog is the connection's context.
  const auto add = [this](const QString& caption, auto slot) {
    QAction* action = row_menu_->addAction(caption);
    connect(action, &QAction::triggered, this, slot);
    return action;
  };
  // An empty list empties every cell from the description on; the label stays.
  add(QStringLiteral("Clear row"), [this] { SetRowCells(table_->currentRow(), {}); });
  add(QStringLiteral("Cut row"), [this] { CopyRow(true); });
  add(QStringLiteral("Copy row"), [this] { CopyRow(false); });
  paste_row_ = add(QStringLiteral("Paste row"), [this] { PasteRow(); });
  // Copy row or Cut row in this dialog enables this action.
  paste_row_->setEnabled(false);
  row_menu_->addSeparator();
  add(QStringLiteral("Add row"), [this] {
    InsertEmptyRow(table_->rowCount());
    table_->setCurrentCell(table_->rowCount() - 1, kDescription);
  });
  add(QStringLiteral("Delete row"), [this] {
    // removeRow changes no item, so Edited is called by hand after the labels are redone.
    if (table_->currentRow() < 0) return;
    table_->removeRow(table_->currentRow());
    Relabel();
    Edited();
  });
  // With no current row (-1), the empty row goes to the top.
  add(QStringLiteral("Insert row"), [this] { InsertEmptyRow(std::max(table_->currentRow(), 0)); });
  row_menu_->addSeparator();
  add(QStringLiteral("Move row up"), [this] { MoveCurrentRow(table_->currentRow() - 1); });
  add(QStringLiteral("Move row down"), [this] { MoveCurrentRow(table_->currentRow() + 1); });
  add(QStringLiteral("Move row to top"), [this] { MoveCurrentRow(0); });
  add(QStringLiteral("Move row to bottom"), [this] { MoveCurrentRow(table_->rowCount() - 1); });
  row_menu_->addSeparator();
  add(QStringLiteral("Clear selection"), [this] { ClearSelection(); });
  delete_selection_ = add(QStringLiteral("Delete selection"), [this] { DeleteSelection(); });
  // Object names follow the captions, e.g. "Move row up".
  for (QAction* action : row_menu_->actions()) action->setObjectName(action->text());
  connect(row_menu_, &QMenu::aboutToShow, this,
          [this] { delete_selection_->setEnabled(!table_->selectionModel()->selectedRows().isEmpty()); });
  connect(table_, &QTableWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { row_menu_->popup(table_->viewport()->mapToGlobal(at)); });
}

QStringList IndicesManagerDialog::RowCells(int row) const {
  QStringList cells;
  for (int column = kDescription; column < table_->columnCount(); ++column)
    cells.append(CellText(*table_, row, column));
  return cells;
}

// Missing cells are emptied.
void IndicesManagerDialog::SetRowCells(int row, const QStringList& cells) {
  if (row < 0 || row >= table_->rowCount()) return;
  for (int column = kDescription; column < table_->columnCount(); ++column) {
    const int at = column - kDescription;
    // cells[0] goes to the description and cells[1] to the first relationship. A shorter list
    // empties the remaining cells, and extra entries are dropped: pasting "Fish\t1" into a row
    // with three relationship columns gives description Fish, first cell 1, and two empty cells.
    SetCell(*table_, row, column, at < cells.size() ? cells.at(at) : QString());
  }
  Edited();
}

void IndicesManagerDialog::InsertEmptyRow(int row) {
  table_->insertRow(row);
  SetRowCells(row, {});
  Relabel();
}

void IndicesManagerDialog::MoveCurrentRow(int target) {
  const int row = table_->currentRow();
  // A move to the same place, past either end, or without a current row does nothing, so Move row
  // up on the first row is a no-op.
  if (row < 0 || target < 0 || target >= table_->rowCount() || target == row) return;
  const QStringList moving = RowCells(row);
  // Removing and then inserting at target leaves the row at index target. Moving row 3 to target 0
  // shifts rows 0 to 2 down by one.
  table_->removeRow(row);
  table_->insertRow(target);
  SetRowCells(target, moving);
  // Labels belong to positions, not to rows. The moved description takes the letter of its new
  // place, and Apply writes the tracked indexes under that letter.
  Relabel();
  table_->setCurrentCell(target, table_->currentColumn() < 0 ? kDescription : table_->currentColumn());
}

void IndicesManagerDialog::CopyRow(bool cut) {
  const int row = table_->currentRow();
  if (row < 0) return;
  // The description and relationship cells are joined by tabs, the layout PasteRow splits.
  QApplication::clipboard()->setText(RowCells(row).join('\t'));
  paste_row_->setEnabled(true);
  // Cut empties the row after copying it; the row itself remains.
  if (cut) SetRowCells(row, {});
}

void IndicesManagerDialog::PasteRow() {
  if (table_->currentRow() < 0) return;
  SetRowCells(table_->currentRow(), QApplication::clipboard()->text().split('\t'));
}

void IndicesManagerDialog::ClearSelection() {
  for (QTableWidgetItem* item : table_->selectedItems()) {
    // The label column is read-only and derived from the position, so it is skipped.
    if (item->column() != kLabel) item->setText({});
  }
  Edited();
}

void IndicesManagerDialog::DeleteSelection() {
  QList<int> rows;
  for (const QModelIndex& index : table_->selectionModel()->selectedRows()) rows.append(index.row());
  // Removing from the highest row down keeps the remaining row numbers valid. For rows 1 and 3,
  // removing row 1 first would turn row 3 into row 2.
  std::sort(rows.begin(), rows.end(), std::greater<>());
  for (const int row : rows) table_->removeRow(row);
  Relabel();
  Edited();
}

void IndicesManagerDialog::Relabel() {
  // The flag is saved and restored because Relabel runs both inside Fill, where it is already set,
  // and after user actions, where it must end up false again.
  const bool filling = filling_;
  filling_ = true;
  for (int row = 0; row < table_->rowCount(); ++row) {
    SetCell(*table_, row, kLabel, PositionLabel(row + 1));
    // Label cells can be selected but not edited.
    table_->item(row, kLabel)->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  }
  filling_ = filling;
}

void IndicesManagerDialog::Edited() {
  if (filling_) return;
  buttons_.SetPending(true);
}

void IndicesManagerDialog::Apply() {
  pugi::xml_node descriptions = document_.ConfTrackDesc();
  while (descriptions.first_child()) descriptions.remove_child(descriptions.first_child());
  for (int row = 0; row < table_->rowCount(); ++row) {
    pugi::xml_node item = descriptions.append_child("item");
    item.append_attribute("index") = PositionLabel(row + 1).toStdString().c_str();
    item.append_attribute("description") = CellText(*table_, row, kDescription).toStdString().c_str();
  }
  for (std::size_t column = 0; column < columns_.size(); ++column) {
    QStringList tracked;
    for (int row = 0; row < table_->rowCount(); ++row) {
      // Only a cell reading exactly "1" after trimming counts as tracked; "0", empty or "yes" do
      // not.
      if (CellText(*table_, row, kFirstRelationship + static_cast<int>(column)).trimmed() == QStringLiteral("1")) {
        tracked.append(PositionLabel(row + 1));
      }
    }
    // The labels are joined by single spaces: rows 0 and 2 marked give "A C", and none marked
    // gives an empty text.
    columns_[column]->SetIndexesSelected(tracked.join(' ').toStdString());
  }
  buttons_.SetPending(false);
  emit Applied();
}

}  // namespace quor::ui
