// SPDX-License-Identifier: GPL-3.0-or-later
// The Combo Relationships tab: one combo relationship's primary layer and up to 15 connected layers with
// their actions, shown from the combo relationship and written back into it. Rows are used from the first
// downward without gaps; a row is in use while it is shown. Object names follow the project's
// documentation (cboCombo, cboPrimaryLayer, cboConnectedLayer(0), cboAction(0), ...).
#pragma once

#include <QGroupBox>

#include <array>

class QComboBox;
class QLabel;

namespace quor {
class ModelData;
class ProjComboRel;
}  // namespace quor

namespace quor::ui {

class ComboPanel : public QGroupBox {
  Q_OBJECT

 public:
  static constexpr int kRows = 15;

  explicit ComboPanel(QWidget* parent = nullptr);

  QComboBox& Selector() { return *selector_; }

  // Empties every list but the actions and hides the labels, the primary layer and every row.
  void Reset();
  // Shows `combo` (none: no rows) with the relationships of `document` to choose from; a document without
  // combo relationships resets the panel.
  void Show(const ModelData& document, const ProjComboRel* combo);
  // Writes the primary layer and the rows in use into `combo`; a row with neither a layer nor an action is
  // left out.
  void Store(ProjComboRel& combo) const;

  int RowsInUse() const;
  // Shows the first row not in use with the first action and the relationships of `document`; false when
  // every row is in use.
  bool AddRow(const ModelData& document);
  // The layer of the last row in use; call only while a row is in use.
  QString LastRowLayer() const;
  void HideLastRow();

 private:
  struct Row {
    QComboBox* layer = nullptr;
    QComboBox* action = nullptr;
  };

  void FillLayerLists(const ModelData& document);
  void ShowRow(int index, bool shown);

  QComboBox* selector_ = nullptr;
  std::array<QLabel*, 3> labels_{};  // primary layer, connected layers, action
  QComboBox* primary_ = nullptr;
  std::array<Row, kRows> rows_{};
};

}  // namespace quor::ui
