// SPDX-License-Identifier: GPL-3.0-or-later
// What the editor was asked to do on its command line.
#pragma once

#include <QStringList>

namespace quor::ui {

struct StartRequest {
  // Started by a host over D-Bus: show nothing until asked.
  bool automation = false;
  // The project to open; empty for none.
  QString project;
};

// The command line without its program name, trimmed, with one leading and one trailing double quote
// removed: a desktop or a host may hand over a path with spaces as a single quoted argument.
QString StripQuotes(const QString& command_line);

// Reads the arguments after the program name; --help and --version are answered by the caller.
StartRequest ReadStartRequest(const QStringList& positional_arguments, bool automation);

}  // namespace quor::ui
