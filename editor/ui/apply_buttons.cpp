// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/ui/apply_buttons.h"

#include <QDialogButtonBox>
#include <QPushButton>

namespace quor::ui {

void ApplyButtons::SetPending(bool pending) const {
  apply->setEnabled(pending);
  ok->setEnabled(pending);
}

// Apply calls apply directly. OK calls it only while Apply is enabled, meaning changes are
// pending, and then accepts. The lambda captures the button pointer rather than buttons, which is
// returned by copy. Connections use the dialog as context, so they go away with it. The box has no
// parent until the caller places it in a layout.
ApplyButtons NewApplyButtons(QDialog& dialog, std::function<void()> apply) {
  ApplyButtons buttons;
  buttons.box = new QDialogButtonBox;
  buttons.ok = buttons.box->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
  buttons.ok->setObjectName("cmdOK");
  buttons.cancel = buttons.box->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
  buttons.cancel->setObjectName("cmdCancel");
  buttons.apply = buttons.box->addButton(QStringLiteral("Apply"), QDialogButtonBox::ApplyRole);
  buttons.apply->setObjectName("cmdApply");
  QObject::connect(buttons.apply, &QPushButton::clicked, &dialog, apply);
  QPushButton* apply_button = buttons.apply;
  QObject::connect(buttons.box, &QDialogButtonBox::accepted, &dialog, [&dialog, apply_button, apply] {
    if (apply_button->isEnabled()) apply();
    dialog.accept();
  });
  QObject::connect(buttons.box, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  // Both buttons start disabled; the dialog enables them through SetPending once something
  // changes.
  buttons.SetPending(false);
  return buttons;
}

}  // namespace quor::ui
