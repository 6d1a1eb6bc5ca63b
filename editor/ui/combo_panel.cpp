// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/ui/combo_panel.h"

#include <algorithm>

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "editor/ui/combo_box_list.h"
#include "engine/model/model_data.h"

namespace quor::ui {

namespace {

// Reset refills every row's action list from these two entries, so a row's action can only be one
// of them, and AddRow starts a new row on the first, "intersect".
const QStringList kActions{QStringLiteral("intersect"), QStringLiteral("clip")};

// Every list starts 280 pixels wide; the row loop narrows the action lists afterwards.
QComboBox* NewList(const QString& name) {
  auto* list = new QComboBox;
  list->setObjectName(name);
  list->setMinimumWidth(280);
  return list;
}

// Selects the entry reading `text`; none when no entry does.
void SelectListItem(QComboBox& list, const std::string& text) {
  // findText answers -1 when no entry matches exactly and case-sensitively, and index -1 clears
  // the selection, so an unknown name blanks the list instead of keeping the earlier choice.
  list.setCurrentIndex(list.findText(QString::fromStdString(text), Qt::MatchExactly | Qt::MatchCaseSensitive));
}

}  // namespace

ComboPanel::ComboPanel(QWidget* parent) : QGroupBox(QStringLiteral("Combo Relationships"), parent) {
  setObjectName("ComboPanel");
  selector_ = NewList(QStringLiteral("cboCombo"));
  primary_ = NewList(QStringLiteral("cboPrimaryLayer"));
  const std::array<const char*, 3> captions{"Primary layer", "Connected layer(s)", "Action"};
  const std::array<const char*, 3> names{"lblPrimaryLayer", "lblConnectedLayer", "lblAction"};
  for (std::size_t i = 0; i < labels_.size(); ++i) {
    labels_[i] = new QLabel(QString::fromLatin1(captions[i]));
    labels_[i]->setObjectName(QString::fromLatin1(names[i]));
  }

  auto* header = new QFormLayout;
  header->addRow(QStringLiteral("Combo relationship name:"), selector_);

  // Column 0 holds the primary layer and the connected layers, column 1 the actions; grid row 2
  // holds the two captions, so connected row i sits at grid row 3 + i, e.g. row 0 at grid row 3
  // and row 14 at grid row 17.
  auto* grid = new QGridLayout;
  grid->addWidget(labels_[0], 0, 0);
  grid->addWidget(primary_, 1, 0);
  grid->addWidget(labels_[1], 2, 0);
  grid->addWidget(labels_[2], 2, 1);
  for (int i = 0; i < kRows; ++i) {
    Row& row = rows_[static_cast<std::size_t>(i)];
    row.layer = NewList(QStringLiteral("cboConnectedLayer(%1)").arg(i));
    row.action = NewList(QStringLiteral("cboAction(%1)").arg(i));
    row.action->setMinimumWidth(120);
    grid->addWidget(row.layer, 3 + i, 0);
    grid->addWidget(row.action, 3 + i, 1);
  }
  // Column 2 holds no widget; stretching it keeps the two used columns at their own widths on the
  // left.
  grid->setColumnStretch(2, 1);
  grid->setRowMinimumHeight(2, 28);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(header);
  layout->addSpacing(8);
  layout->addLayout(grid);
  layout->addStretch();
  // The panel starts empty and hidden until Show is given a document.
  Reset();
}

void ComboPanel::Reset() {
  {
    // An emptied selector chooses nothing.
    const QSignalBlocker quiet(selector_);
    // The blocker stops clear() from emitting the selector's change signals, so listeners do not
    // react to the reset; it ends at the closing brace, so the lists below still signal.
    selector_->clear();
  }
  primary_->clear();
  for (Row& row : rows_) {
    row.layer->clear();
    row.action->clear();
    // The action lists are refilled rather than left empty, so they always hold the two actions.
    row.action->addItems(kActions);
  }
  for (QLabel* label : labels_) label->hide();
  primary_->hide();
  // With every row hidden, RowsInUse answers 0.
  for (int i = 0; i < kRows; ++i) ShowRow(i, false);
}

void ComboPanel::Show(const ModelData& document, const ProjComboRel* combo) {
  // A document with no combo relationships leaves the panel exactly as Reset does.
  if (document.ComboRelCount() == 0) {
    Reset();
    return;
  }
  for (QLabel* label : labels_) label->show();
  primary_->show();
  // Every layer list, shown or not, gets the document's layers with nothing selected, and every
  // row is hidden before the combo's own rows are shown.
  FillLayerLists(document);
  for (int i = 0; i < kRows; ++i) ShowRow(i, false);
  // With a null combo, the labels and the primary list are shown, but no row is, and nothing is
  // selected.
  if (combo == nullptr) return;
  SelectListItem(*primary_, combo->PrimaryLayerName());
  // The panel has room for the first rows only; Store keeps the others as they are.
  const int shown = std::min<int>(combo->ConnectedLayerCount(), kRows);
  for (int i = 0; i < shown; ++i) {
    // Connected layers are numbered from 1, hence i + 1; e.g. with 20 connected layers, shown is
    // 15 and layers 1 to 15 fill rows 0 to 14.
    const ProjConnectedLayer& layer = *combo->ConnectedLayerByIndex(i + 1);
    const Row& row = rows_[static_cast<std::size_t>(i)];
    ShowRow(i, true);
    SelectListItem(*row.layer, layer.Name());
    // An action that is not one of the two entries leaves the row's action blank.
    SelectListItem(*row.action, layer.Action());
  }
}

void ComboPanel::Store(ProjComboRel& combo) const {
  ProjComboRel::LayerList& layers = combo.ProjConnectedLayers();
  // Layers past the 15th are copied out before the list is cleared and appended after the rows, so
  // layers the panel cannot show keep their order; e.g. with 18 layers, 3 are set aside and follow
  // the rebuilt rows.
  ProjComboRel::LayerList beyond_rows;
  if (layers.size() > kRows) beyond_rows.assign(layers.begin() + kRows, layers.end());
  layers.clear();
  // With nothing selected, currentText is empty, so the primary name becomes empty.
  combo.SetPrimaryLayerName(primary_->currentText().toStdString());
  for (int i = 0; i < RowsInUse(); ++i) {
    const Row& row = rows_[static_cast<std::size_t>(i)];
    // Only a row where both texts are blank is skipped; a row with just one of them set is still
    // written.
    if (row.layer->currentText().isEmpty() && row.action->currentText().isEmpty()) continue;
    combo.AddNewConnectedLayer(row.layer->currentText().toStdString(), row.action->currentText().toStdString());
  }
  layers.insert(layers.end(), beyond_rows.begin(), beyond_rows.end());
}

int ComboPanel::RowsInUse() const {
  int used = 0;
  while (used < kRows && !rows_[static_cast<std::size_t>(used)].layer->isHidden()) ++used;
  return used;
}

bool ComboPanel::AddRow(const ModelData& document) {
  const int index = RowsInUse();
  // All 15 rows are already shown.
  if (index == kRows) return false;
  const Row& row = rows_[static_cast<std::size_t>(index)];
  ComboBoxList list(*row.layer);
  document.PopulateCombobox(list);
  // The new row's layer list gets the document's layers with nothing selected, and its action
  // starts on the first entry.
  row.layer->setCurrentIndex(-1);
  row.action->setCurrentIndex(0);
  ShowRow(index, true);
  return true;
}

QString ComboPanel::LastRowLayer() const {
  // The last row in use has index RowsInUse() - 1; e.g. three shown rows give row 2.
  return rows_[static_cast<std::size_t>(RowsInUse() - 1)].layer->currentText();
}

void ComboPanel::HideLastRow() {
  // Hiding only the last shown row keeps the rows gap-free; the hidden row's choices stay in its
  // lists, but Store reads only rows in use.
  if (const int used = RowsInUse(); used > 0) ShowRow(used - 1, false);
}

void ComboPanel::FillLayerLists(const ModelData& document) {
  ComboBoxList primary(*primary_);
  document.PopulateCombobox(primary);
  primary_->setCurrentIndex(-1);
  for (const Row& row : rows_) {
    ComboBoxList list(*row.layer);
    document.PopulateCombobox(list);
    row.layer->setCurrentIndex(-1);
  }
}

// Layer and action are shown and hidden together; RowsInUse looks only at the layer.
void ComboPanel::ShowRow(int index, bool shown) {
  const Row& row = rows_[static_cast<std::size_t>(index)];
  row.layer->setVisible(shown);
  row.action->setVisible(shown);
}

}  // namespace quor::ui
