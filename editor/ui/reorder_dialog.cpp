// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/ui/reorder_dialog.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>

namespace quor::ui {

// The list starts in the order of `items`, and an empty title falls back to the flow-regime title.
// result_ is written only when OK is pressed, so Items() stays empty after Cancel or after the
// window is closed.
ReorderDialog::ReorderDialog(QWidget* parent, const QString& title, const QStringList& items) : QDialog(parent) {
  setWindowTitle(title.isEmpty() ? QStringLiteral("Reorder Flow Regimes") : title);
  list_ = new QListWidget;
  list_->setObjectName("lstItems");
  list_->addItems(items);
  auto* up = new QPushButton(style()->standardIcon(QStyle::SP_ArrowUp), QString());
  up->setObjectName("cmdUp");
  up->setToolTip(QStringLiteral("Move selected item up"));
  auto* down = new QPushButton(style()->standardIcon(QStyle::SP_ArrowDown), QString());
  down->setObjectName("cmdDown");
  down->setToolTip(QStringLiteral("Move selected item down"));
  // Up passes -1 and Down +1; Move ignores a click that would carry the item past either end of
  // the list.
  connect(up, &QPushButton::clicked, this, [this] { Move(-1); });
  connect(down, &QPushButton::clicked, this, [this] { Move(1); });

  auto* buttons = new QDialogButtonBox;
  buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole)->setObjectName("OKButton");
  buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole)->setObjectName("CancelButton");
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(buttons, &QDialogButtonBox::accepted, this, [this] {
    QStringList ordered;
    // The order is read from the rows as they stand when OK is pressed, so every move made before
    // then is kept.
    for (int row = 0; row < list_->count(); ++row) ordered.append(list_->item(row)->text());
    result_ = ordered;
    accept();
  });

  auto* layout = new QGridLayout(this);
  // The list spans rows 0 to 2 of column 0, so the two arrow buttons sit beside its top; the
  // button box takes row 3 across both columns.
  layout->addWidget(list_, 0, 0, 3, 1);
  layout->addWidget(up, 0, 1);
  layout->addWidget(down, 1, 1);
  layout->addWidget(buttons, 3, 0, 1, 2);
}

// takeItem lifts the row out and insertItem puts it back at target: with four items, row 2 and
// offset 1 ends at row 3. With no selection currentRow is -1, and nothing moves.
void ReorderDialog::Move(int offset) {
  const int row = list_->currentRow();
  const int target = row + offset;
  if (row < 0 || target < 0 || target >= list_->count()) return;
  list_->insertItem(target, list_->takeItem(row));
  // Selecting the moved item again lets repeated clicks keep moving the same item.
  list_->setCurrentRow(target);
}

}  // namespace quor::ui
