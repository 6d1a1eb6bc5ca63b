// SPDX-License-Identifier: GPL-3.0-or-later
// File dialogs answered from a queue, recording where each one started; an empty answer is a cancelled dialog.
#pragma once

#include <QStringList>

#include <utility>

#include "editor/ui/main_window.h"

namespace quor::ui {

struct QueuedFiles {
  explicit QueuedFiles(QStringList queued) : answers(std::move(queued)) {}

  QStringList answers;
  QStringList starts;
  int asked = 0;
  FileDialogs Dialogs() {
    const auto next = [this](QWidget*, const QString&, const QString& start, const QString&, const QString&) {
      starts.append(start);
      return Next();
    };
    return {next, next, [this](QWidget*, const QString&) { return Next(); }};
  }

 private:
  QString Next() {
    ++asked;
    return answers.isEmpty() ? QString() : answers.takeFirst();
  }
};

}  // namespace quor::ui
