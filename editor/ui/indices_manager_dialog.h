// SPDX-License-Identifier: GPL-3.0-or-later
// "Indices Manager": the project's descriptions of the confidence indexes and, per relationship without
// reverse lookup, which indexes it tracks; written into the document on Apply or OK.
#pragma once

#include <QDialog>

#include <QStringList>
#include "editor/ui/apply_buttons.h"

#include <array>
#include <memory>
#include <vector>

class QAction;
class QMenu;
class QPushButton;
class QTableWidget;

namespace quor {
class Criterion;
class ModelData;
}  // namespace quor

namespace quor::ui {

class IndicesManagerDialog : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kDefaultRows = 5;

  IndicesManagerDialog(QWidget* parent, ModelData& document);

  QMenu& RowMenu() { return *row_menu_; }

 signals:
  // The document holds the table's indexes: the relationship panel shows them again.
  void Applied();

 private:
  enum Column { kLabel = 0, kDescription = 1, kFirstRelationship = 2 };

  void Fill();
  void BuildRowMenu();
  void Apply();
  void Edited();
  void Relabel();

  // The cells of a row from the description on.
  QStringList RowCells(int row) const;
  void SetRowCells(int row, const QStringList& cells);
  void InsertEmptyRow(int row);
  void MoveCurrentRow(int target);
  void CopyRow(bool cut);
  void PasteRow();
  void DeleteSelection();
  void ClearSelection();

  ModelData& document_;
  std::vector<std::shared_ptr<Criterion>> columns_;
  QTableWidget* table_ = nullptr;
  QMenu* row_menu_ = nullptr;
  QAction* paste_row_ = nullptr;
  QAction* delete_selection_ = nullptr;
  bool filling_ = false;
  ApplyButtons buttons_;
};

}  // namespace quor::ui
