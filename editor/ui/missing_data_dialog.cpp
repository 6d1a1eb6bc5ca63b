// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/ui/missing_data_dialog.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <optional>

#include "editor/ui/message_boxes.h"
#include "editor/ui/name_dialogs.h"
#include "engine/model/model_data.h"

namespace quor::ui {

namespace {

// The same label is shared by the Add and Delete prompts.
const QString kValueLabel = QStringLiteral("Value:");

// Leading and trailing blanks are ignored. Text that Qt cannot read whole as a double gives no
// value: " 2.5 " gives 2.5, while "abc" or an empty string gives none.
std::optional<double> NumberOf(const QString& text) {
  bool numeric = false;
  const double value = text.trimmed().toDouble(&numeric);
  return numeric ? std::optional<double>(value) : std::nullopt;
}

// Each button is made non-auto-default, so none of them becomes the dialog's default button merely
// by taking focus.
QPushButton* NewButton(const QString& caption, const char* name) {
  auto* button = new QPushButton(caption);
  button->setObjectName(name);
  button->setAutoDefault(false);
  return button;
}

}  // namespace

// Only a reference to the document is kept, so the document must outlive the dialog.
MissingDataDialog::MissingDataDialog(QWidget* parent, ModelData& document) : QDialog(parent), document_(document) {
  setWindowTitle(QStringLiteral("Manage Missing Data Identifiers"));
  setObjectName("frmMissingData");
  // A document without a dictionary is given an empty one here, so the copy below and Apply both
  // have one to work on.
  if (document.MissingDataIdentifiers() == nullptr) {
    document.SetMissingDataIdentifiers(std::make_shared<MissingIdentifierDictionary>());
  }
  // The working copy is filled entry by entry. Add, Delete and Change touch only this copy until
  // Apply.
  for (const auto& [key, value] : *document.MissingDataIdentifiers()) working_.Add(key, value);

  auto* frame = new QGroupBox(QStringLiteral("Missing data identifiers"));
  frame->setObjectName("fraProjectTags");
  identifiers_ = new QLabel;
  identifiers_->setObjectName("lblMissingData");
  identifiers_->setWordWrap(true);
  auto* add = NewButton(QStringLiteral("Add Identifier..."), "cmdAdd");
  delete_ = NewButton(QStringLiteral("Delete Identifier..."), "cmdDelete");
  change_ = NewButton(QStringLiteral("Change Identifier..."), "cmdRename");
  auto* frame_layout = new QVBoxLayout(frame);
  frame_layout->addWidget(identifiers_);
  auto* frame_buttons = new QHBoxLayout;
  for (QPushButton* button : {add, delete_, change_}) frame_buttons->addWidget(button);
  frame_layout->addLayout(frame_buttons);

  auto* explanation = new QLabel(QStringLiteral(
      "Identifiers are numeric values that will be treated as missing data during Tolv-Quor computations. Blank "
      "values and text are automatically treated as missing data."));
  explanation->setObjectName("lblMValue");
  explanation->setWordWrap(true);

  ok_ = NewButton(QStringLiteral("OK"), "cmdOK");
  cancel_ = NewButton(QStringLiteral("Cancel"), "cmdCancel");
  apply_ = NewButton(QStringLiteral("Apply"), "cmdApply");
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  for (QPushButton* button : {ok_, cancel_, apply_}) buttons->addWidget(button);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(frame);
  layout->addWidget(explanation);
  layout->addLayout(buttons);

  connect(add, &QPushButton::clicked, this, &MissingDataDialog::Add);
  connect(delete_, &QPushButton::clicked, this, &MissingDataDialog::Delete);
  connect(change_, &QPushButton::clicked, this, &MissingDataDialog::Change);
  connect(ok_, &QPushButton::clicked, this, &MissingDataDialog::Ok);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
  connect(apply_, &QPushButton::clicked, this, &MissingDataDialog::Apply);

  // OK and Apply start disabled and only Changed enables them, so closing with nothing changed
  // writes nothing back.
  ShowIdentifiers();
  apply_->setEnabled(false);
  ok_->setEnabled(false);
  resize(460, 240);
}

// The keys are the texts the values were stored under, in the dictionary's iteration order. They
// fill the Delete and Change lists and are passed back to Remove as they stand.
QStringList MissingDataDialog::Keys() const {
  QStringList keys;
  for (const auto& entry : working_) keys.append(QString::fromStdString(entry.first));
  return keys;
}

// Values are shown with up to 15 significant digits, so -9999 shows as -9999 and 0.1 as 0.1.
// Delete and Change are disabled while the working list is empty.
void MissingDataDialog::ShowIdentifiers() {
  QStringList values;
  for (const auto& entry : working_) values.append(QString::number(entry.second, 'g', 15));
  identifiers_->setText(values.join(QStringLiteral(", ")));
  delete_->setEnabled(!working_.Empty());
  change_->setEnabled(!working_.Empty());
}

// Any successful edit enables Apply and OK, marking the working copy as differing from the
// project.
void MissingDataDialog::Changed() {
  ShowIdentifiers();
  apply_->setEnabled(true);
  ok_->setEnabled(true);
  apply_->setFocus();
}

// A numeric value is tested for duplicates first; a non-numeric value goes straight to the error
// message. Both failures return before anything is removed, so a rejected change keeps the old
// entry.
bool MissingDataDialog::Take(const QString& value, const QString& replacing) {
  const std::optional<double> number = NumberOf(value);
  if (number && working_.Exists(value.toStdString())) {
    ShowMessage(this, QStringLiteral("A missing data identifier exists with this value."), kApplicationTitle,
                QMessageBox::Information);
    return false;
  }
  if (!number) {
    ShowMessage(this,
                QStringLiteral("Missing data identifiers must be numeric. The value ") + value +
                    QStringLiteral(" will not be added."),
                kApplicationTitle, QMessageBox::Critical);
    return false;
  }
  // The entry being changed is removed before the new one is added, so the change replaces it
  // rather than adding beside it.
  if (!replacing.isEmpty()) working_.Remove(replacing.toStdString());
  working_.Add(value.toStdString(), *number);
  Changed();
  return true;
}

void MissingDataDialog::Add() {
  AddNameDialog ask(this, QStringLiteral("Add Identifier"), QString(), kValueLabel);
  ask.exec();
  // Cancel leaves NewName empty, so nothing is taken; an accepted empty name is ignored the same
  // way, without a message.
  if (!ask.NewName().isEmpty()) Take(ask.NewName(), QString());
}

void MissingDataDialog::Delete() {
  // The choices are the working keys themselves, so the chosen one needs no check. An empty
  // choice, from Cancel or an empty list, changes nothing.
  DeleteDialog choose(this, QStringLiteral("Delete Identifier"), Keys(), kValueLabel);
  choose.exec();
  if (choose.DeleteName().isEmpty()) return;
  working_.Remove(choose.DeleteName().toStdString());
  Changed();
}

void MissingDataDialog::Change() {
  RenameDialog change(this, QStringLiteral("Change Identifier"), Keys(), QStringLiteral("New value:"));
  // Selecting index 0 also copies the first value into the new-value box through the combo's
  // text-changed handler.
  change.SelectExisting(0);
  change.exec();
  // An Index below 0 means the dialog was cancelled, or OK was pressed with no entry chosen.
  if (change.Index() < 0 || change.NewName().isEmpty()) return;
  Take(change.NewName(), change.OldName());
}

void MissingDataDialog::Apply() {
  // The project's dictionary is cleared and refilled in place rather than replaced, so everything
  // sharing that dictionary object sees the new values.
  MissingIdentifierDictionary& project = *document_.MissingDataIdentifiers();
  project.Clear();
  for (const auto& [key, value] : working_) project.Add(key, value);
  // Disabling both buttons marks the working copy as matching the project again.
  apply_->setEnabled(false);
  ok_->setEnabled(false);
  cancel_->setFocus();
}

void MissingDataDialog::Ok() {
  // OK applies only when edits are pending; otherwise it just closes.
  if (apply_->isEnabled()) Apply();
  accept();
}

}  // namespace quor::ui
