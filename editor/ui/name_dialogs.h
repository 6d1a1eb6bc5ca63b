// SPDX-License-Identifier: GPL-3.0-or-later
// The small dialogs that ask for a name: add, rename, delete and the delete question. Each is shown
// modally and read after it closes; closing with the close box is Cancel (an empty result).
#pragma once

#include <QDialog>
#include <QStringList>

class QComboBox;
class QLabel;
class QLineEdit;

namespace quor::ui {

// Names end up in XML attributes, store pathnames and file names: these ten characters are dropped as
// they are typed or pasted: " # % ' , / ? @ \ `.
QString WithoutForbiddenNameCharacters(const QString& text);

// A line edit that keeps the forbidden characters out, with the cursor where the user left it.
QLineEdit* NewNameEdit(QWidget* parent);

class AddNameDialog : public QDialog {
  Q_OBJECT

 public:
  AddNameDialog(QWidget* parent, const QString& title, const QString& preset,
                const QString& label = QStringLiteral("Name:"));
  // The accepted name; empty after Cancel.
  const QString& NewName() const { return new_name_; }

 private:
  QLineEdit* name_ = nullptr;
  QString new_name_;
};

class RenameDialog : public QDialog {
  Q_OBJECT

 public:
  RenameDialog(QWidget* parent, const QString& title, const QStringList& existing,
               const QString& new_label = QStringLiteral("New name:"));
  // Chooses an existing entry; the new name starts as that entry, selected.
  void SelectExisting(int index);
  // Chooses `name` in the list of existing names, which puts it into the box for the new name.
  void Preset(const QString& name);
  const QString& NewName() const { return new_name_; }
  const QString& OldName() const { return old_name_; }
  // The chosen name's position in the list, -1 after Cancel.
  int Index() const { return index_; }

 private:
  QComboBox* existing_ = nullptr;
  QLineEdit* name_ = nullptr;
  QString new_name_;
  QString old_name_;
  int index_ = -1;
};

class DeleteDialog : public QDialog {
  Q_OBJECT

 public:
  DeleteDialog(QWidget* parent, const QString& title, const QStringList& names,
               const QString& label = QStringLiteral("Name:"));
  const QString& DeleteName() const { return delete_name_; }

 private:
  QComboBox* names_ = nullptr;
  QString delete_name_;
};

class DeleteRelationshipDialog : public QDialog {
  Q_OBJECT

 public:
  DeleteRelationshipDialog(QWidget* parent, const QString& prompt, const QString& title);
  // "OK" or "Cancel".
  const QString& Button() const { return button_; }

 private:
  QString button_ = QStringLiteral("Cancel");
};

// The delete question of a relationship or combo relationship (`prompt`, titled `title`), then `warning`
// with OK and Cancel; true when both were answered OK.
bool ConfirmDeletion(QWidget* parent, const QString& prompt, const QString& title, const QString& warning);

}  // namespace quor::ui
