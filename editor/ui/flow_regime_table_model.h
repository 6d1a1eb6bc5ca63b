// SPDX-License-Identifier: GPL-3.0-or-later
// The flow regime grid's model: one row per flow regime record of the document with every column, the
// reference rule (one reference, always active and locked) and the placeholder row that keeps a table of
// one record from being emptied. The table is read from and written to the document as a whole.
#pragma once

#include <QAbstractTableModel>
#include <QStringList>

#include <optional>
#include <vector>

#include "editor/ui/flow_regime_row.h"

namespace quor {
class ModelData;
}

namespace quor::ui {

inline const QString kPlaceholderIdentifier = QStringLiteral("Use edit menu to rename");

class FlowRegimeTableModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  enum Column {
    kRowHeader,
    kRef,
    kActive,
    kIdentifier,
    kFileName,
    kPartA,
    kPartB,
    kPartF,
    kStarting,
    kEnding,
    kStageA,
    kStageB,
    kStageF,
    kFlowC,
    kStageC,
    kRatingCurve,
    kRecordId,
    kPathname,
    kColumnCount
  };

  using QAbstractTableModel::QAbstractTableModel;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  // One row per record of the document; a document without records shows the placeholder.
  // Record files without a folder are taken relative to `working_folder`.
  void Fill(ModelData& document, const QString& working_folder);
  // StoreFlowRegimeTable: the rows into the document's records, row r into record r.
  void Store(ModelData& document) const;

  const FlowRegimeRow& Row(int row) const { return rows_.at(static_cast<std::size_t>(row)); }
  QStringList Identifiers() const;
  // FindFlowRegime: the 1-based row named `name`, else 0.
  int FindFlowRegime(const QString& name) const;
  // True while the only row is the placeholder.
  bool OnlyPlaceholder() const;

  // Checks Ref in `row` and nowhere else; that row becomes active and locked.
  void SetReference(int row);
  // Every reference row loses Ref and stays (or becomes) active, unlocked.
  void DeselectReference();
  void SetRecordFile(int row, const QString& pathname);
  void SetIdentifier(int row, const QString& name);
  // StoreFlowRegimeRow and ShowFlowRegimeRow of one row: its store columns to and from the record's element.
  void StoreStoreColumns(int row, ModelData& document) const;
  void ShowStoreColumns(int row, ModelData& document);
  void AppendRegime(const QString& name, const QString& record_id);
  // The rows in the order of their identifiers, every column moving with its row.
  void Reorder(const QStringList& identifiers);
  // The only row becomes the placeholder: Ref and Active "1", every other cell empty.
  void MakePlaceholder();

  // ValidateFlowRegimes: the message of the first active row that cannot be computed, none when all can.
  std::optional<QString> ValidationFailure() const;

 signals:
  // A Ref box was checked by the user.
  void ReferenceChosen();
  // An edit the table does not take; the text says why.
  void EditRefused(const QString& message);

 private:
  bool SetDate(int row, int column, const QString& text);
  void ChangeRows(std::vector<FlowRegimeRow> rows);
  void RowChanged(int row);

  std::vector<FlowRegimeRow> rows_;
};

}  // namespace quor::ui
