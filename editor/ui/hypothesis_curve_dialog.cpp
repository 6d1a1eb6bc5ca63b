// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/ui/hypothesis_curve_dialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "editor/ui/grid_rules.h"
#include "editor/ui/message_boxes.h"
#include "engine/core/conversions.h"

namespace quor::ui {

namespace {

QString CellText(const QTableWidget& table, int row, int column) {
  const QTableWidgetItem* item = table.item(row, column);
  return item == nullptr ? QString() : item->text();
}

bool Numeric(const QString& text) { return IsNumeric(text.trimmed().toStdString()); }

// The number as the user would write it (0.1, not its nearest binary neighbour).
std::string NumberText(const QString& text) {
  return QString::number(LeadingNumber(text.trimmed().toStdString()), 'g', 15).toStdString();
}

}  // namespace

HypothesisCurveDialog::HypothesisCurveDialog(QWidget* parent, pugi::xml_node curve, bool lookup)
    : QDialog(parent), curve_(curve) {
  setObjectName("frmHypoCurve");
  setWindowTitle(QStringLiteral("Hypothesis Curve"));
  // With lookup set, the left values are called %X, otherwise flow; the choice appears in both the
  // prompt and the left column heading.
  const QString subject = lookup ? QStringLiteral("%X") : QStringLiteral("flow");
  auto* prompt =
      new QLabel(QStringLiteral("Enter relationship between ") + subject +
                 QStringLiteral(" (left column) and eco-health value (right column) for use in comparisons."));
  prompt->setObjectName("lblPrompt");
  prompt->setWordWrap(true);
  // The table always has kRows rows and two columns. Fill only creates items for as many rows as
  // the curve has items, and the remaining cells stay without items.
  table_ = new QTableWidget(kRows, 2);
  table_->setObjectName("fgHypoCurve");
  table_->setHorizontalHeaderLabels({lookup ? QStringLiteral("%X") : QStringLiteral("Flow"), QStringLiteral("Value")});
  table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  // The filter lets eventFilter see Enter key presses before the table handles them.
  table_->installEventFilter(this);
  auto* buttons = new QDialogButtonBox;
  buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole)->setObjectName("cmdOK");
  buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole)->setObjectName("cmdCancel");
  connect(buttons, &QDialogButtonBox::accepted, this, &HypothesisCurveDialog::Accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(prompt);
  layout->addWidget(table_, 1);
  layout->addWidget(buttons);
  resize(360, 480);
  Fill();
}

void HypothesisCurveDialog::Fill() {
  int row = 0;
  // At most kRows items are shown, in document order.
  for (pugi::xml_node item : curve_.children("item")) {
    if (row == kRows) break;
    // Older projects name the left value "flow".
    pugi::xml_attribute left = item.attribute("flowfreq");
    if (!left) left = item.attribute("flow");
    table_->setItem(row, 0, new QTableWidgetItem(QString::fromUtf8(left.value())));
    table_->setItem(row, 1, new QTableWidgetItem(QString::fromUtf8(item.attribute("value").value())));
    ++row;
  }
}

void HypothesisCurveDialog::Accept() {
  std::vector<CurveRow> rows;
  // Every row goes to KeptCurveRows, empty ones included, because a blank row marks where the
  // curve ends.
  for (int row = 0; row < kRows; ++row) rows.push_back({CellText(*table_, row, 0), CellText(*table_, row, 1)});
  const CurveKeep keep = KeptCurveRows(rows);
  // When warn is set and the user cancels the warning, this returns before anything is cleared.
  // The curve stays untouched and the dialog stays open.
  if (keep.warn &&
      ShowMessage(this,
                  QStringLiteral("There are missing data in the hypothesis curve table.  Unpaired values and blank "
                                 "rows (and any data that follow) will be cleared when that table is closed.  "
                                 "Proceed with Ok?"),
                  QStringLiteral("Warning"), QMessageBox::Warning,
                  QMessageBox::Ok | QMessageBox::Cancel) != QMessageBox::Ok) {
    return;
  }
  while (curve_.first_child()) curve_.remove_child(curve_.first_child());
  for (int row = 0; row < keep.rows; ++row) {
    const CurveRow& cells = rows[static_cast<std::size_t>(row)];
    // A row inside the kept range that is not numeric on both sides, such as "high" and "0.4", is
    // left out without a warning.
    if (!Numeric(cells.left) || !Numeric(cells.right)) continue;
    pugi::xml_node item = curve_.append_child("item");
    // The left value is always written as flowfreq, so a curve read from the older flow attribute
    // is saved under the new name.
    item.append_attribute("flowfreq") = NumberText(cells.left).c_str();
    item.append_attribute("value") = NumberText(cells.right).c_str();
  }
  accept();
}

// Enter moves on as the user reads the table: to the right, then to the left cell of the next row.
bool HypothesisCurveDialog::eventFilter(QObject* watched, QEvent* event) {
  // Only Return and Enter on the table are handled here; every other key and widget goes on to
  // QDialog.
  if (watched == table_ && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      const int row = table_->currentRow();
      const int column = table_->currentColumn();
      // From the left cell Enter goes right. From the right cell it goes to the next row's left
      // cell, and on the last row it stays put. With no current cell, row and column are both -1,
      // so the cursor lands on row 0, column 0.
      if (column == 0) {
        table_->setCurrentCell(row, 1);
      } else if (row + 1 < kRows) {
        table_->setCurrentCell(row + 1, 0);
      }
      // The key is consumed in every branch, so the table never receives this Enter press.
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace quor::ui
