// SPDX-License-Identifier: GPL-3.0-or-later
// Manage Missing Data Identifiers: edits a working copy of the project's list of numeric values that stand
// for missing data; Apply (or OK) gives the project the working list, Cancel drops what was not applied.
#pragma once

#include <QDialog>

#include "engine/analysis/missing_value_test.h"

class QLabel;
class QPushButton;

namespace quor {
class ModelData;
}

namespace quor::ui {

class MissingDataDialog : public QDialog {
  Q_OBJECT

 public:
  MissingDataDialog(QWidget* parent, ModelData& document);

  // The commands of the buttons.
  void Add();
  void Delete();
  void Change();
  void Apply();
  void Ok();

 private:
  // Adds the value in place of `replacing` ("" for none); a value that is not a number or is already an
  // identifier gets its message and changes nothing.
  bool Take(const QString& value, const QString& replacing);
  QStringList Keys() const;
  void ShowIdentifiers();
  void Changed();

  ModelData& document_;
  MissingIdentifierDictionary working_;
  QLabel* identifiers_ = nullptr;
  QPushButton* delete_ = nullptr;
  QPushButton* change_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QPushButton* apply_ = nullptr;
};

}  // namespace quor::ui
