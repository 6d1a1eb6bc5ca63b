// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/ui/name_dialogs.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "editor/ui/message_boxes.h"

namespace quor::ui {

namespace {

// WithoutForbiddenNameCharacters tests every character of a name against this set.
const QString kForbiddenNameCharacters = QStringLiteral("\"#%',/?@\\`");

// OK and a Cancel button with the given caption, below `form`.
QDialogButtonBox* AddButtons(QDialog& dialog, QLayout* form, const QString& cancel_caption) {
  // OK is not connected to accept here. Each dialog connects accepted itself, so it can record its
  // result before closing. The layout is installed on the dialog, so this is called once per
  // dialog.
  auto* buttons = new QDialogButtonBox;
  buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole)->setObjectName("cmdOK");
  buttons->addButton(cancel_caption, QDialogButtonBox::RejectRole)->setObjectName("cmdCancel");
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  auto* layout = new QVBoxLayout(&dialog);
  layout->addLayout(form);
  layout->addWidget(buttons);
  return buttons;
}

QComboBox* NewList(const QStringList& names, const char* object_name) {
  auto* list = new QComboBox;
  list->setObjectName(object_name);
  // No current index is forced, so a non-empty list starts on its first entry as QComboBox does.
  list->addItems(names);
  return list;
}

}  // namespace

QString WithoutForbiddenNameCharacters(const QString& text) {
  QString kept;
  // Kept characters stay in their order: "a/b#c" becomes "abc", and an empty text stays empty.
  for (const QChar c : text) {
    if (!kForbiddenNameCharacters.contains(c)) kept.append(c);
  }
  return kept;
}

QLineEdit* NewNameEdit(QWidget* parent) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName("txtName");
  // textEdited fires only for user edits and not for setText, so the setText below does not call
  // this handler again.
  QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& text) {
    const QString kept = WithoutForbiddenNameCharacters(text);
    if (kept == text) return;
    // The cursor moves back by the number of characters dropped before it. Typing "ab/" with the
    // cursor at 3 drops one character there, so the cursor lands at 2; characters dropped after
    // the cursor leave it in place.
    const int dropped_before_cursor =
        static_cast<int>(text.left(edit->cursorPosition()).size() -
                         WithoutForbiddenNameCharacters(text.left(edit->cursorPosition())).size());
    const int cursor = edit->cursorPosition() - dropped_before_cursor;
    edit->setText(kept);
    edit->setCursorPosition(cursor);
  });
  return edit;
}

AddNameDialog::AddNameDialog(QWidget* parent, const QString& title, const QString& preset, const QString& label)
    : QDialog(parent) {
  setWindowTitle(title);
  name_ = NewNameEdit(this);
  name_->setText(preset);
  // The preset is selected so that typing replaces it.
  name_->selectAll();
  auto* form = new QFormLayout;
  form->addRow(label, name_);
  auto* buttons = AddButtons(*this, form, QStringLiteral("&Cancel"));
  connect(buttons, &QDialogButtonBox::accepted, this, [this] {
    // new_name_ is set only on OK, so it stays empty after Cancel or the close box.
    new_name_ = name_->text();
    accept();
  });
}

RenameDialog::RenameDialog(QWidget* parent, const QString& title, const QStringList& existing, const QString& new_label)
    : QDialog(parent) {
  setWindowTitle(title.isEmpty() ? QStringLiteral("Rename") : title);
  existing_ = NewList(existing, "cboExisting");
  // The choice is cleared before the handler below is connected, so the new-name box starts empty.
  existing_->setCurrentIndex(-1);
  name_ = NewNameEdit(this);
  // Every choice overwrites the new-name box with the chosen entry and selects it for retyping,
  // discarding anything typed before.
  connect(existing_, &QComboBox::currentTextChanged, this, [this](const QString& name) {
    name_->setText(name);
    name_->selectAll();
    name_->setFocus();
  });
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("Existing:"), existing_);
  form->addRow(new_label, name_);
  auto* buttons = AddButtons(*this, form, QStringLiteral("&Cancel"));
  connect(buttons, &QDialogButtonBox::accepted, this, [this] {
    new_name_ = name_->text();
    // Index and old name are read when OK is pressed; after Cancel, index_ keeps -1.
    index_ = existing_->currentIndex();
    old_name_ = existing_->currentText();
    accept();
  });
}

void RenameDialog::SelectExisting(int index) { existing_->setCurrentIndex(index); }

// A name not in the list makes findText answer -1, which clears the choice.
void RenameDialog::Preset(const QString& name) { SelectExisting(existing_->findText(name)); }

DeleteDialog::DeleteDialog(QWidget* parent, const QString& title, const QStringList& names, const QString& label)
    : QDialog(parent) {
  setWindowTitle(title.isEmpty() ? QStringLiteral("Delete") : title);
  names_ = NewList(names, "cboName");
  auto* form = new QFormLayout;
  form->addRow(label, names_);
  auto* buttons = AddButtons(*this, form, QStringLiteral("Cancel"));
  connect(buttons, &QDialogButtonBox::accepted, this, [this] {
    // An empty list yields an empty name, which callers treat the same as Cancel.
    delete_name_ = names_->currentText();
    accept();
  });
}

DeleteRelationshipDialog::DeleteRelationshipDialog(QWidget* parent, const QString& prompt, const QString& title)
    : QDialog(parent) {
  setWindowTitle(title.isEmpty() ? QStringLiteral("Delete Combo Relationship") : title);
  auto* label = new QLabel(prompt.isEmpty() ? QStringLiteral("Delete?") : prompt);
  label->setObjectName("lblPrompt");
  auto* form = new QVBoxLayout;
  form->addWidget(label);
  auto* buttons = AddButtons(*this, form, QStringLiteral("&Cancel"));
  connect(buttons, &QDialogButtonBox::accepted, this, [this] {
    // button_ becomes "OK" only here; any other way of closing keeps its initial "Cancel".
    button_ = QStringLiteral("OK");
    accept();
  });
}

bool ConfirmDeletion(QWidget* parent, const QString& prompt, const QString& title, const QString& warning) {
  DeleteRelationshipDialog dialog(parent, prompt, title);
  dialog.exec();
  // The && short-circuits, so the warning appears only after OK to the first question, and both
  // must be OK for true.
  return dialog.Button() != QStringLiteral("Cancel") &&
         ShowMessage(parent, warning, QStringLiteral("Warning"), QMessageBox::Warning,
                     QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
}

}  // namespace quor::ui
