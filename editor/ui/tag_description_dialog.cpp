// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/ui/tag_description_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace quor::ui {

TagDescriptionDialog::TagDescriptionDialog(QWidget* parent, const QString& tag_name, const QString& description)
    : QDialog(parent) {
  // The name box is read-only; only the description can be edited.
  setObjectName("frmGeoQueryDescription");
  setWindowTitle(QStringLiteral("Geographical Query Description"));
  auto* name = new QLineEdit(tag_name);
  name->setObjectName("txtName");
  name->setReadOnly(true);
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("Name:"), name);
  auto* frame = new QGroupBox(QStringLiteral("Text description"));
  text_ = new QPlainTextEdit(description);
  text_->setObjectName("txtTagDescription");
  auto* frame_layout = new QVBoxLayout(frame);
  frame_layout->addWidget(text_);
  auto* buttons = new QDialogButtonBox;
  buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole)->setObjectName("cmdOK");
  buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole)->setObjectName("cmdCancel");
  connect(buttons, &QDialogButtonBox::accepted, this, [this] {
    // result_ is set only on OK, so after Cancel Description() is empty, just as after OK with the
    // box emptied.
    result_ = text_->toPlainText();
    accept();
  });
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  // Stretch 1 gives the text box all extra height when the dialog grows.
  layout->addWidget(frame, 1);
  layout->addWidget(buttons);
  resize(420, 300);
}

}  // namespace quor::ui
