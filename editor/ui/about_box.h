// SPDX-License-Identifier: GPL-3.0-or-later
// "About Tolv-Quor": the program's version, description, licence notice and maker.
#pragma once

#include <QDialog>

namespace quor::ui {

// "Version " major "." minor "." revision with at least three digits ("0.1.000").
QString VersionLabelText(int major, int minor, int revision);

class AboutBox : public QDialog {
  Q_OBJECT

 public:
  explicit AboutBox(QWidget* parent);
};

}  // namespace quor::ui
