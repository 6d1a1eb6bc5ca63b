// SPDX-License-Identifier: GPL-3.0-or-later
// Puts a list of names in a new order with Up and Down.
#pragma once

#include <QDialog>
#include <QStringList>

#include <optional>

class QListWidget;

namespace quor::ui {

class ReorderDialog : public QDialog {
  Q_OBJECT

 public:
  ReorderDialog(QWidget* parent, const QString& title, const QStringList& items);
  // The names in their new order after OK; none after Cancel.
  const std::optional<QStringList>& Items() const { return result_; }

 private:
  // Moves the selected item `offset` places; nothing happens at the ends.
  void Move(int offset);

  QListWidget* list_ = nullptr;
  std::optional<QStringList> result_;
};

}  // namespace quor::ui
