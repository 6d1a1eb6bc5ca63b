// SPDX-License-Identifier: GPL-3.0-or-later
// How the flow regime grid draws and edits its cell kinds: the file name as a button that asks for a
// record file, and the period dates typed as MM/DD/YYYY. The check boxes are the view's own.
#pragma once

#include <QStyledItemDelegate>

namespace quor::ui {

class FileButtonDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 signals:
  void Clicked(const QModelIndex& index);

 protected:
  bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;
};

class DateCellDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

}  // namespace quor::ui
