// SPDX-License-Identifier: GPL-3.0-or-later
// Engine messages and store questions as message boxes over a window.
#pragma once

#include <QPointer>
#include <QWidget>

#include "engine/core/notifier.h"

namespace quor::ui {

class MessageBoxNotifier : public Notifier {
 public:
  // `parent` may be set later (the automation server shows its first window on demand).
  explicit MessageBoxNotifier(QWidget* parent = nullptr) : parent_(parent) {}
  void SetParent(QWidget* parent) { parent_ = parent; }

  void Show(NoticeLevel level, std::string_view text, std::string_view title) override;
  NotifierAnswer AskAbortRetryIgnore(std::string_view text, std::string_view title) override;

 private:
  QPointer<QWidget> parent_;
};

}  // namespace quor::ui
