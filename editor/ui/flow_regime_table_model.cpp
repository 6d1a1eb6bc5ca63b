// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/ui/flow_regime_table_model.h"

#include <QDir>
#include <QFileInfo>

#include <array>

#include "engine/model/model_data.h"

namespace quor::ui {

namespace {

// The text behind each column; none for the row header and the two check boxes.
constexpr std::array<QString FlowRegimeRow::*, FlowRegimeTableModel::kColumnCount> kColumnTexts{
    nullptr,
    nullptr,
    nullptr,
    &FlowRegimeRow::identifier,
    &FlowRegimeRow::file_name,
    &FlowRegimeRow::a_flow,
    &FlowRegimeRow::b_flow,
    &FlowRegimeRow::f_flow,
    &FlowRegimeRow::starting,
    &FlowRegimeRow::ending,
    &FlowRegimeRow::a_stage,
    &FlowRegimeRow::b_stage,
    &FlowRegimeRow::f_stage,
    &FlowRegimeRow::c_flow,
    &FlowRegimeRow::c_stage,
    &FlowRegimeRow::rating_curve,
    &FlowRegimeRow::record_id,
    &FlowRegimeRow::pathname,
};

// Serves the flow regime rows to a Qt view. data and headerData read FlowRegimeRow fields through
// the column tables, flags and setData keep the check box and date rules, and Fill and Store copy
// the whole table from and to the document, with row r as record r + 1. Each change to rows_ is
// announced by a reset, an insert or dataChanged, so attached views stay in step.
const std::array<const char*, FlowRegimeTableModel::kColumnCount> kHeaders{
    "", "Ref", "Active", "Identifier", "Filename", "Part A", "Part B", "Part F", "Starting", "Ending"};

// Records are numbered from 1: row 0 maps to record 1 and row 4 to record 5.
std::int16_t RecordOf(int row) { return static_cast<std::int16_t>(row + 1); }

QString ActiveRowMessage(const char* text, const FlowRegimeRow& row) {
  return QString::fromLatin1(text) + QStringLiteral(" (") + row.identifier + QStringLiteral(").");
}

// Relies on the enum order, where Part A, Part B and Part F are consecutive columns.
bool IsStorePartColumn(int column) {
  return column >= FlowRegimeTableModel::kPartA && column <= FlowRegimeTableModel::kPartF;
}

// The file cell's tip puts the full pathname above the browse hint. A part cell's tip shows both
// series pathnames only when the file name ends in rkv; other cells get no tip.
QVariant ToolTip(const FlowRegimeRow& row, int column) {
  if (column == FlowRegimeTableModel::kFileName) {
    const QString browse = QStringLiteral("Select to browse for new file.");
    return row.pathname.isEmpty() ? browse : row.pathname + QLatin1Char('\n') + browse;
  }
  if (IsStorePartColumn(column) && NamesStoreFile(row.pathname)) return StorePathnamesText(row);
  return {};
}

}  // namespace

int FlowRegimeTableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int FlowRegimeTableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kColumnCount; }

QVariant FlowRegimeTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const FlowRegimeRow& row = Row(index.row());
  const int column = index.column();
  switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
      if (column == kRowHeader) return index.row() + 1;
      // Ref and Active have no field, so they give an empty variant and the view draws only their
      // check boxes.
      return kColumnTexts[static_cast<std::size_t>(column)] == nullptr
                 ? QVariant()
                 : QVariant(row.*kColumnTexts[static_cast<std::size_t>(column)]);
    case Qt::CheckStateRole:
      if (column == kRef) return row.reference ? Qt::Checked : Qt::Unchecked;
      if (column == kActive) return row.active ? Qt::Checked : Qt::Unchecked;
      return {};
    case Qt::ToolTipRole:
      return ToolTip(row, column);
    default:
      return {};
  }
}

Qt::ItemFlags FlowRegimeTableModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  const Qt::ItemFlags base = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  switch (index.column()) {
    case kRef:
      return base | Qt::ItemIsUserCheckable;
    case kActive:
      // The reference's Active box is locked.
      return Row(index.row()).reference ? Qt::ItemIsSelectable : base | Qt::ItemIsUserCheckable;
    case kStarting:
    case kEnding:
      return base | Qt::ItemIsEditable;
    default:
      return base;
  }
}

QVariant FlowRegimeTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return {};
  if (orientation == Qt::Vertical) return section + 1;
  // kHeaders names only the first ten columns. The remaining entries are null pointers, so the
  // later columns get an empty header.
  const char* header = kHeaders.at(static_cast<std::size_t>(section));
  return header == nullptr ? QString() : QString::fromLatin1(header);
}

bool FlowRegimeTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid()) return false;
  const int row = index.row();
  if (role == Qt::CheckStateRole && index.column() == kRef) {
    // The value is not read: any check-state change on a Ref cell makes that row the reference, so
    // clicking a Ref box cannot clear it.
    SetReference(row);
    emit ReferenceChosen();
    return true;
  }
  if (role == Qt::CheckStateRole && index.column() == kActive) {
    if (Row(row).reference) return false;
    rows_[static_cast<std::size_t>(row)].active = value.value<Qt::CheckState>() == Qt::Checked;
    RowChanged(row);
    return true;
  }
  if (role == Qt::EditRole && (index.column() == kStarting || index.column() == kEnding)) {
    return SetDate(row, index.column(), value.toString());
  }
  return false;
}

bool FlowRegimeTableModel::SetDate(int row, int column, const QString& text) {
  // Works on a copy so that a refused edit leaves the stored row as it was; the order check also
  // needs the row's other date.
  FlowRegimeRow changed = Row(row);
  QString& cell = column == kStarting ? changed.starting : changed.ending;
  // A blank entry passes and clears the date; anything else must be readable by the date parser.
  if (!IsGridDate(text)) {
    emit EditRefused(QStringLiteral("\"%1\" is not a date: enter it as MM/DD/YYYY.").arg(text));
    return false;
  }
  cell = GridDateText(text.trimmed());
  // With starting 03/01/2020 already set, typing 02/01/2020 as ending puts start after end and is
  // refused; the check is skipped while either date is empty.
  if (!changed.starting.isEmpty() && !changed.ending.isEmpty() &&
      GridDateSerial(changed.starting) > GridDateSerial(changed.ending)) {
    emit EditRefused(ActiveRowMessage("Start date must be earlier or equal to end date", changed));
    return false;
  }
  rows_[static_cast<std::size_t>(row)] = changed;
  RowChanged(row);
  return true;
}

void FlowRegimeTableModel::Fill(ModelData& document, const QString& working_folder) {
  std::vector<FlowRegimeRow> rows;
  const std::int16_t reference = document.ReferenceTimeSeriesRecord();
  for (int row = 0; row < document.TimeSeriesRecordFileCount(); ++row) {
    const std::int16_t record = RecordOf(row);
    FlowRegimeRow& shown = rows.emplace_back();
    shown.reference = record == reference;
    // The reference row is shown active whatever the document's flag says, matching its locked
    // Active box.
    shown.active = shown.reference || document.TimeSeriesRecordActive(record);
    shown.identifier = QString::fromStdString(document.TimeSeriesIdentifier(record));
    const QString file = QString::fromStdString(document.TimeSeriesRecordFile(record));
    // A bare file name is joined to the working folder, so "a.rkv" in folder /w becomes /w/a.rkv.
    // An empty name stays empty, and a name containing '/' is used as given.
    shown.pathname = file.isEmpty() || file.contains(QLatin1Char('/')) ? file : QDir(working_folder).filePath(file);
    shown.file_name = QFileInfo(shown.pathname).fileName();
    shown.record_id = QString::fromStdString(document.TimeSeriesID(record));
    ShowFlowRegimeRow(document.QZData(record).RKVInfo(), shown);
  }
  ChangeRows(std::move(rows));
  // A single row with no identifier counts as empty too, so such a document also opens with the
  // placeholder.
  if (rows_.empty() || (rows_.size() == 1 && rows_.front().identifier.isEmpty())) MakePlaceholder();
}

void FlowRegimeTableModel::Store(ModelData& document) const {
  // Cleared first so that the reference ends up only on a row whose Ref is checked, or on none.
  document.SetReferenceTimeSeriesRecord(0);
  for (int row = 0; row < rowCount(); ++row) {
    const FlowRegimeRow& shown = Row(row);
    const std::int16_t record = RecordOf(row);
    document.SetTimeSeriesRecordFile(record, shown.pathname.toStdString());
    // The placeholder's text is the grid's own prompt, never a regime's name.
    document.SetTimeSeriesIdentifier(record, OnlyPlaceholder() ? std::string() : shown.identifier.toStdString());
    // An empty record id leaves the document's value alone instead of erasing it.
    if (!shown.record_id.isEmpty()) document.SetTimeSeriesID(record, shown.record_id.toStdString());
    document.SetTimeSeriesRecordActive(record, shown.active);
    if (shown.reference) document.SetReferenceTimeSeriesRecord(record);
    StoreStoreColumns(row, document);
  }
}

QStringList FlowRegimeTableModel::Identifiers() const {
  QStringList names;
  for (const FlowRegimeRow& row : rows_) names.append(row.identifier);
  return names;
}

int FlowRegimeTableModel::FindFlowRegime(const QString& name) const {
  const auto position = Identifiers().indexOf(name);
  // indexOf finds the first match, so with duplicate identifiers the earlier row wins; -1 becomes
  // 0, meaning not found.
  return position < 0 ? 0 : static_cast<int>(position) + 1;
}

bool FlowRegimeTableModel::OnlyPlaceholder() const {
  return rows_.size() == 1 && rows_.front().identifier == kPlaceholderIdentifier;
}

void FlowRegimeTableModel::SetReference(int row) {
  // Clearing every row first keeps at most one reference. The new one is forced active because its
  // Active box becomes locked.
  for (std::size_t other = 0; other < rows_.size(); ++other) rows_[other].reference = false;
  rows_[static_cast<std::size_t>(row)].reference = true;
  rows_[static_cast<std::size_t>(row)].active = true;
  // One signal covers the Ref and Active columns of all rows, since any row's Ref may have
  // changed.
  if (!rows_.empty()) emit dataChanged(index(0, kRef), index(rowCount() - 1, kActive));
}

void FlowRegimeTableModel::DeselectReference() {
  for (FlowRegimeRow& row : rows_) {
    if (!row.reference) continue;
    row.reference = false;
    // Forcing Active on keeps the former reference from dropping out of use once its lock goes
    // away.
    row.active = true;
  }
  if (!rows_.empty()) emit dataChanged(index(0, kRef), index(rowCount() - 1, kActive));
}

void FlowRegimeTableModel::SetRecordFile(int row, const QString& pathname) {
  FlowRegimeRow& changed = rows_[static_cast<std::size_t>(row)];
  changed.pathname = pathname;
  changed.file_name = QFileInfo(pathname).fileName();
  RowChanged(row);
}

void FlowRegimeTableModel::SetIdentifier(int row, const QString& name) {
  rows_[static_cast<std::size_t>(row)].identifier = name;
  RowChanged(row);
}

void FlowRegimeTableModel::StoreStoreColumns(int row, ModelData& document) const {
  StoreFlowRegimeRow(Row(row), document.QZData(RecordOf(row)).RKVInfo());
}

void FlowRegimeTableModel::ShowStoreColumns(int row, ModelData& document) {
  ShowFlowRegimeRow(document.QZData(RecordOf(row)).RKVInfo(), rows_[static_cast<std::size_t>(row)]);
  RowChanged(row);
}

void FlowRegimeTableModel::AppendRegime(const QString& name, const QString& record_id) {
  beginInsertRows({}, rowCount(), rowCount());
  FlowRegimeRow& added = rows_.emplace_back();
  added.identifier = name;
  added.record_id = record_id;
  endInsertRows();
}

void FlowRegimeTableModel::Reorder(const QStringList& identifiers) {
  std::vector<FlowRegimeRow> reordered;
  for (const QString& name : identifiers) {
    const int row = FindFlowRegime(name);
    // FindFlowRegime is 1-based, hence row - 1; names not found in the table are skipped.
    if (row > 0) reordered.push_back(Row(row - 1));
  }
  // A list that does not name every row exactly once would lose rows: keep the order then.
  if (reordered.size() == rows_.size()) ChangeRows(std::move(reordered));
}

void FlowRegimeTableModel::MakePlaceholder() {
  FlowRegimeRow placeholder;
  placeholder.reference = true;
  placeholder.active = true;
  placeholder.identifier = kPlaceholderIdentifier;
  // The record number stays: the record itself stays in the document.
  if (!rows_.empty()) placeholder.record_id = rows_.front().record_id;
  ChangeRows({placeholder});
}

std::optional<QString> FlowRegimeTableModel::ValidationFailure() const {
  for (const FlowRegimeRow& row : rows_) {
    // Inactive rows are never checked, so an inactive regime may lack a file or have reversed
    // dates.
    if (!row.active) continue;
    if (row.file_name.isEmpty()) return ActiveRowMessage("Filename is missing for active flow regime", row);
    if (!QFileInfo::exists(row.pathname)) return ActiveRowMessage("Unable to locate file for active flow regime", row);
    // Unlike SetDate, this runs even when a date is empty, comparing against the 0 that
    // GridDateSerial gives for it.
    if (GridDateSerial(row.starting) > GridDateSerial(row.ending)) {
      return ActiveRowMessage("Start date must be earlier or equal to end date", row);
    }
  }
  return std::nullopt;
}

void FlowRegimeTableModel::ChangeRows(std::vector<FlowRegimeRow> rows) {
  beginResetModel();
  rows_ = std::move(rows);
  endResetModel();
}

// Marks every column of the row, since one change such as a new record file alters several cells
// and tips.
void FlowRegimeTableModel::RowChanged(int row) { emit dataChanged(index(row, 0), index(row, kColumnCount - 1)); }

}  // namespace quor::ui
