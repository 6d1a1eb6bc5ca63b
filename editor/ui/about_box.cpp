// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/ui/about_box.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>

#include "editor/ui/message_boxes.h"

namespace quor::ui {

QString VersionLabelText(int major, int minor, int revision) {
  // Field width 3, base 10, zero fill: (0, 1, 5) gives "Version 0.1.005". Wider revisions are not
  // cut, so 1234 stays "1234". Major and minor are not padded.
  return QStringLiteral("Version %1.%2.%3").arg(major).arg(minor).arg(revision, 3, 10, QChar('0'));
}

AboutBox::AboutBox(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("About ") + kApplicationTitle);
  // The labels and the button box are created without parents and become the dialog's children
  // when the layout, which belongs to this dialog, takes them.
  auto* icon = new QLabel;
  icon->setPixmap(QIcon(QStringLiteral(":/quor/quor.svg")).pixmap(64, 64));
  icon->setAlignment(Qt::AlignTop);
  auto* title = new QLabel(QStringLiteral("<b>%1</b>").arg(kApplicationTitle));
  title->setObjectName("lblTitle");
  auto* version = new QLabel(VersionLabelText(QUOR_VERSION_MAJOR, QUOR_VERSION_MINOR, QUOR_VERSION_PATCH));
  version->setObjectName("lblVersion");
  auto* description = new QLabel(QStringLiteral(
      "Evaluates ecological relationships on paired flow and stage series of several flow regimes and compares "
      "every alternative with the reference regime."));
  description->setWordWrap(true);
  auto* legal = new QLabel(QStringLiteral(
      "This program is free software: you can redistribute it and/or modify it under the terms of the GNU "
      "General Public License, version 3 or (at your option) any later version. It comes with ABSOLUTELY NO "
      "WARRANTY; see Help > View Terms and Conditions for Use."));
  legal->setWordWrap(true);
  auto* company = new QLabel(QStringLiteral("The Quor developers"));
  auto* buttons = new QDialogButtonBox;
  buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
  // The box has only an accept role button, and Escape still rejects through QDialog, so both just
  // close the box.
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

  auto* layout = new QGridLayout(this);
  // The icon spans rows 0 to 4 of column 0, beside the five labels that the loop puts one per row
  // in column 1. The buttons then span both columns in row 5.
  layout->addWidget(icon, 0, 0, 5, 1);
  int row = 0;
  // The order of this list sets the order of the labels from top to bottom.
  for (QLabel* label : {title, version, description, legal, company}) layout->addWidget(label, row++, 1);
  layout->addWidget(buttons, row, 0, 1, 2);
  setMinimumWidth(460);
}

}  // namespace quor::ui
