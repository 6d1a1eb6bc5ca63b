// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/ui/flow_regime_delegates.h"

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>

namespace quor::ui {

// Draws a grid cell as a raised push button carrying the cell's text, and turns a left click
// released inside that cell into Clicked with the cell's index. The date delegate only supplies a
// line edit with an MM/DD/YYYY prompt; nothing here checks what is typed, which reaches the model
// through the base delegate's setModelData.
void FileButtonDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  QStyleOptionButton button;
  button.rect = option.rect.adjusted(1, 1, -1, -1);
  button.text = index.data().toString();
  button.state = QStyle::State_Enabled | QStyle::State_Raised;
  // Only hover is carried over from the view's state, so selection or focus never changes how the
  // button looks.
  if (option.state & QStyle::State_MouseOver) button.state |= QStyle::State_MouseOver;
  const QWidget* widget = option.widget;
  QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
  // A long name shows its end, where the file names of one study differ.
  button.text = option.fontMetrics.elidedText(button.text, Qt::ElideLeft, button.rect.width() - 8);
  style->drawControl(QStyle::CE_PushButton, &button, painter, widget);
}

bool FileButtonDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                                     const QModelIndex& index) {
  // Returning true marks the release as handled; every other event goes to the base delegate.
  if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
      option.rect.contains(static_cast<QMouseEvent*>(event)->position().toPoint())) {
    emit Clicked(index);
    return true;
  }
  return QStyledItemDelegate::editorEvent(event, model, option, index);
}

QWidget* DateCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const {
  auto* editor = new QLineEdit(parent);
  editor->setPlaceholderText(QStringLiteral("MM/DD/YYYY"));
  return editor;
}

}  // namespace quor::ui
