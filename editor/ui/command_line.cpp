// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/ui/command_line.h"

namespace quor::ui {

QString StripQuotes(const QString& command_line) {
  QString text = command_line.trimmed();
  // Each end is checked on its own, so a lone leading quote is removed too.
  if (text.startsWith('"')) text.remove(0, 1);
  if (text.endsWith('"')) text.chop(1);
  return text;
}

StartRequest ReadStartRequest(const QStringList& positional_arguments, bool automation) {
  // Arguments are joined with single spaces before the quotes are stripped.
  return {automation, StripQuotes(positional_arguments.join(' '))};
}

}  // namespace quor::ui
