// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/ui/message_box_notifier.h"

#include "editor/ui/message_boxes.h"

namespace quor::ui {

namespace {

// An empty title is replaced by the application title, so every box has a caption.
QString Title(std::string_view title) {
  return title.empty() ? kApplicationTitle : QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size()));
}

// Converts with an explicit length, so the string_view does not need to be null-terminated.
QString Text(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// kError, and any level value not listed, falls through to the Critical icon.
QMessageBox::Icon LevelIcon(NoticeLevel level) {
  switch (level) {
    case NoticeLevel::kInformation:
      return QMessageBox::Information;
    case NoticeLevel::kWarning:
      return QMessageBox::Warning;
    case NoticeLevel::kError:
      break;
  }
  return QMessageBox::Critical;
}

}  // namespace

void MessageBoxNotifier::Show(NoticeLevel level, std::string_view text, std::string_view title) {
  ShowMessage(parent_, Text(text), Title(title), LevelIcon(level));
}

// Abort and Retry map to their answers; any other result of the box counts as Ignore.
NotifierAnswer MessageBoxNotifier::AskAbortRetryIgnore(std::string_view text, std::string_view title) {
  switch (ShowMessage(parent_, Text(text), Title(title), QMessageBox::Critical,
                      QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore)) {
    case QMessageBox::Abort:
      return NotifierAnswer::kAbort;
    case QMessageBox::Retry:
      return NotifierAnswer::kRetry;
    default:
      return NotifierAnswer::kIgnore;
  }
}

}  // namespace quor::ui
