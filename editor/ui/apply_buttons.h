// SPDX-License-Identifier: GPL-3.0-or-later
// OK, Cancel and Apply of the dialogs that write into the document only on Apply or OK: OK applies
// pending changes first, and both start disabled until something changes.
#pragma once

#include <QDialog>

#include <functional>

class QDialogButtonBox;
class QPushButton;

namespace quor::ui {

struct ApplyButtons {
  QDialogButtonBox* box = nullptr;
  QPushButton* ok = nullptr;
  QPushButton* cancel = nullptr;
  QPushButton* apply = nullptr;

  // Enables or disables Apply and OK together.
  void SetPending(bool pending) const;
};

ApplyButtons NewApplyButtons(QDialog& dialog, std::function<void()> apply);

}  // namespace quor::ui
