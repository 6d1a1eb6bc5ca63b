// SPDX-License-Identifier: GPL-3.0-or-later
// Installs the demonstration project into a folder: the project file, its generated flow series and the
// RKV file of its alternatives, made by the programs installed beside the editor.
#pragma once

#include <QString>

namespace quor::ui {

class DemoInstaller {
 public:
  DemoInstaller();

  // The project file and both programs are there.
  bool Available() const;
  // The installed project's pathname; empty, with `failure` set, when a step failed.
  QString Install(const QString& folder, QString& failure) const;

 private:
  bool Run(const QString& program, const QStringList& arguments, QString& failure) const;

  QString project_;
  QString generator_;
  QString command_line_tool_;
};

}  // namespace quor::ui
