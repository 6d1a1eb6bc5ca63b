// SPDX-License-Identifier: GPL-3.0-or-later
// "Geographical Query Description": one tag's description of a relationship in a larger box.
#pragma once

#include <QDialog>

class QPlainTextEdit;

namespace quor::ui {

class TagDescriptionDialog : public QDialog {
  Q_OBJECT

 public:
  TagDescriptionDialog(QWidget* parent, const QString& tag_name, const QString& description);
  // The edited text after OK; "" after Cancel.
  const QString& Description() const { return result_; }

 private:
  QPlainTextEdit* text_ = nullptr;
  QString result_;
};

}  // namespace quor::ui
