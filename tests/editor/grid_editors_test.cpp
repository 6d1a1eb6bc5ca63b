// SPDX-License-Identifier: GPL-3.0-or-later
// The hypothesis curve editor and the indices manager: what each writes into the document.
#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "editor/ui/grid_rules.h"
#include "editor/ui/hypothesis_curve_dialog.h"
#include "editor/ui/indices_manager_dialog.h"
#include "engine/model/criterion.h"
#include "engine/model/model_data.h"
#include "tests/editor/modal_answerer.h"
#include "tests/editor/window_test_main.h"

namespace quor::ui {

namespace {

using Rows = QList<QStringList>;

// Renders each item child as flowfreq=value in document order; an item that has only the older
// "flow" attribute shows an empty left side.
QStringList CurveItems(pugi::xml_node curve) {
  QStringList items;
  for (pugi::xml_node item : curve.children("item")) {
    items.append(QStringLiteral("%1=%2").arg(item.attribute("flowfreq").value(), item.attribute("value").value()));
  }
  return items;
}

// Sets one new item per typed cell, with the table taking ownership; cells beyond a row's list
// keep whatever they held.
void Type(QTableWidget& table, const Rows& rows) {
  for (int row = 0; row < rows.size(); ++row) {
    for (int column = 0; column < rows.at(row).size(); ++column) {
      table.setItem(row, column, new QTableWidgetItem(rows.at(row).at(column)));
    }
  }
}

// Adds an initialized relationship with a name, an indexes string and a lookup flag on its
// time-series spec; the shared pointer lets a test read IndexesSelected after a dialog has
// rewritten it.
std::shared_ptr<Criterion> AddRelationship(ModelData& document, const char* name, const char* indexes, bool lookup) {
  std::shared_ptr<Criterion> relationship = document.AddNewCriterion();
  relationship->Initialize();
  relationship->SetCriterionName(name);
  relationship->SetIndexesSelected(indexes);
  relationship->TimeSeriesSpec().SetmblnLookup(lookup);
  return relationship;
}

// Every cell in the column must have an item, because the item's text is read with no null check.
QStringList Column(const QTableWidget& table, int column) {
  QStringList cells;
  for (int row = 0; row < table.rowCount(); ++row) cells.append(table.item(row, column)->text());
  return cells;
}

}  // namespace

class GridEditorsTest : public QObject {
  Q_OBJECT

 private slots:
  // A gap is any row whose flow or value is blank; rows before the first gap are kept, and the
  // warning comes when anything filled follows that gap.
  void KeepsTheCurveUpToItsFirstGap_data() {
    QTest::addColumn<Rows>("rows");
    QTest::addColumn<int>("kept");
    QTest::addColumn<bool>("warn");
    QTest::newRow("unpaired value") << Rows{{"10", "1"}, {"20", ""}, {"30", "3"}} << 1 << true;
    QTest::newRow("blank row before data") << Rows{{"10", "1"}, {"", ""}, {"30", "3"}} << 1 << true;
    QTest::newRow("blank row at the end") << Rows{{"10", "1"}, {"", ""}} << 1 << false;
    // The keep rule checks only for blanks, so "x" counts as filled; writing the curve later
    // leaves such a row out.
    QTest::newRow("non-numeric is still filled") << Rows{{"10", "1"}, {"x", "2"}} << 2 << false;
    QTest::newRow("empty table") << Rows{{"", ""}} << 0 << false;
    // A cell of spaces counts as blank, so no row is kept, and the value 1 after it triggers the
    // warning.
    QTest::newRow("blank cell of spaces") << Rows{{" ", "1"}} << 0 << true;
  }
  void KeepsTheCurveUpToItsFirstGap() {
    QFETCH(Rows, rows);
    QFETCH(int, kept);
    QFETCH(bool, warn);
    std::vector<CurveRow> curve;
    for (const QStringList& row : rows) curve.push_back({row.at(0), row.at(1)});
    const CurveKeep keep = KeptCurveRows(curve);
    QCOMPARE(keep.rows, kept);
    QCOMPARE(keep.warn, warn);
  }

  // Labels are matched with or without spaces and regardless of case; a label of several
  // characters such as I27 is matched as a whole entry.
  void LabelsAndTracksIndexesByPosition_data() {
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("label");
    QTest::addColumn<bool>("tracked");
    QTest::newRow("spaced") << "A C E"
                            << "C" << true;
    QTest::newRow("run together") << "ACE"
                                  << "c" << true;
    QTest::newRow("not among them") << "A C E"
                                    << "B" << false;
    QTest::newRow("empty") << ""
                           << "A" << false;
    QTest::newRow("long label") << "A I27 "
                                << "I27" << true;
  }
  void LabelsAndTracksIndexesByPosition() {
    QFETCH(QString, selected);
    QFETCH(QString, label);
    QFETCH(bool, tracked);
    QCOMPARE(TracksIndex(selected, label), tracked);
    QCOMPARE(PositionLabel(1), QStringLiteral("A"));
    QCOMPARE(PositionLabel(26), QStringLiteral("Z"));
    // Past Z, position labels switch to "I" followed by the position, so 27 gives I27.
    QCOMPARE(PositionLabel(27), QStringLiteral("I27"));
  }

  // Each row gives the stored string, the boxes ticked among A to E, and the result.
  void PanelBoxesKeepIndexesTheyDoNotShow_data() {
    QTest::addColumn<QString>("existing");
    QTest::addColumn<QStringList>("checked");
    QTest::addColumn<QString>("stored");
    // A ticked set that equals the stored entries keeps the stored string exactly, run together or
    // spaced.
    QTest::newRow("same entries stay as written") << "A B" << QStringList{"A", "B"} << "A B";
    QTest::newRow("run together stays") << "AC" << QStringList{"A", "C"} << "AC";
    // Any change rewrites the list as space-separated entries, each followed by a space: "A" plus
    // C gives "A C ".
    QTest::newRow("one more") << "A" << QStringList{"A", "C"} << "A C ";
    QTest::newRow("none left") << "B" << QStringList{} << "";
    // Entries with no box, such as F or I27, are kept after the ticked ones: "A F" with only B
    // ticked gives "B F ".
    QTest::newRow("index past the boxes kept") << "A F" << QStringList{"B"} << "B F ";
    QTest::newRow("I27 kept") << "I27" << QStringList{"E"} << "E I27 ";
  }
  void PanelBoxesKeepIndexesTheyDoNotShow() {
    QFETCH(QString, existing);
    QFETCH(QStringList, checked);
    QFETCH(QString, stored);
    QCOMPARE(MergedIndexesSelected(existing, {"A", "B", "C", "D", "E"}, checked), stored);
  }

  // Each row gives the typed rows, the answers to the warning, the items expected afterwards, and
  // whether the dialog closes.
  void CurveEditorWritesTheKeptRows_data() {
    QTest::addColumn<Rows>("typed");
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<QStringList>("written");
    QTest::addColumn<bool>("closed");
    QTest::newRow("unpaired, OK") << Rows{{"10", "1"}, {"20", ""}, {"30", "3"}} << QStringList{"OK"}
                                  << QStringList{"10=1"} << true;
    QTest::newRow("blank row, OK") << Rows{{"10", "1"}, {"", ""}, {"30", "3"}} << QStringList{"OK"}
                                   << QStringList{"10=1"} << true;
    // Cancel leaves the old item 5=0.5 in place and keeps the dialog open.
    QTest::newRow("blank row, Cancel") << Rows{{"10", "1"}, {"", ""}, {"30", "3"}} << QStringList{"Cancel"}
                                       << QStringList{"5=0.5"} << false;
    QTest::newRow("non-numeric left out")
        << Rows{{"10", "1"}, {"x", "2"}} << QStringList{} << QStringList{"10=1"} << true;
    QTest::newRow("decimals as typed") << Rows{{"0.1", "-1"}, {"2.5", "3"}} << QStringList{}
                                       << QStringList{"0.1=-1", "2.5=3"} << true;
  }
  void CurveEditorWritesTheKeptRows() {
    QFETCH(Rows, typed);
    QFETCH(QStringList, answers);
    QFETCH(QStringList, written);
    QFETCH(bool, closed);
    // The curve starts with the item 5=0.5, so a dialog that writes nothing can be told apart from
    // one that writes an empty curve.
    pugi::xml_document document;
    pugi::xml_node curve = document.append_child("HypoCurve");
    pugi::xml_node old = curve.append_child("item");
    old.append_attribute("flowfreq") = "5";
    old.append_attribute("value") = "0.5";
    HypothesisCurveDialog dialog(nullptr, curve, false);
    auto* table = dialog.findChild<QTableWidget*>("fgHypoCurve");
    // Clears the rows loaded from the curve, so only the typed rows count.
    table->clearContents();
    Type(*table, typed);
    dialog.show();
    ModalAnswerer answerer(answers);
    dialog.findChild<QPushButton*>("cmdOK")->click();
    // The number of boxes seen must equal the number of answers given, so rows with no answers
    // also prove that no warning appeared.
    QCOMPARE(answerer.Seen().size(), answers.size());
    if (!answers.isEmpty()) {
      QCOMPARE(answerer.Seen().at(0).title, QStringLiteral("Warning"));
      QVERIFY(answerer.Seen().at(0).text.startsWith("There are missing data in the hypothesis curve table."));
    }
    QCOMPARE(CurveItems(curve), written);
    QCOMPARE(dialog.isVisible(), !closed);
  }

  // Enter moves from a flow cell to its value, and from a value to the next row's flow; the
  // bottom-right cell stays where it is.
  void EnterInACellBeingEditedKeepsTheTypingAndMovesOn_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("next_row");
    QTest::addColumn<int>("next_column");
    QTest::newRow("flow: on to its value") << 0 << 0 << 0 << 1;
    QTest::newRow("value: on to the next flow") << 0 << 1 << 1 << 0;
    QTest::newRow("last cell stays") << HypothesisCurveDialog::kRows - 1 << 1 << HypothesisCurveDialog::kRows - 1 << 1;
  }
  void EnterInACellBeingEditedKeepsTheTypingAndMovesOn() {
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(int, next_row);
    QFETCH(int, next_column);
    pugi::xml_document document;
    pugi::xml_node curve = document.append_child("HypoCurve");
    HypothesisCurveDialog dialog(nullptr, curve, false);
    dialog.show();
    // Waiting for activation lets the cell editor take keyboard focus, which the check below
    // depends on.
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    auto* table = dialog.findChild<QTableWidget*>("fgHypoCurve");
    table->setCurrentCell(row, column);
    table->edit(table->currentIndex());
    QWidget* editor = QApplication::focusWidget();
    QVERIFY(editor != nullptr && editor != table);
    QTest::keyClicks(editor, QStringLiteral("42"));
    QTest::keyClick(editor, Qt::Key_Return);
    // QTRY_VERIFY waits until the typed text is committed to the item.
    QTRY_VERIFY(table->item(row, column) != nullptr && table->item(row, column)->text() == QStringLiteral("42"));
    QCOMPARE(table->currentRow(), next_row);
    QCOMPARE(table->currentColumn(), next_column);
    // Enter belongs to the table: the dialog stays open.
    QVERIFY(dialog.isVisible());
  }

  // Items written with the older "flow" attribute are loaded into the left column and saved again
  // as "flowfreq".
  void OlderFlowCurveIsReadAndWrittenAsFlowFrequency() {
    pugi::xml_document document;
    pugi::xml_node curve = document.append_child("HypoCurve");
    for (const auto& [flow, value] : {std::pair{"100", "1"}, std::pair{"200", "4"}}) {
      pugi::xml_node item = curve.append_child("item");
      item.append_attribute("flow") = flow;
      item.append_attribute("value") = value;
    }
    // With true, the prompt and the left header read %X.
    HypothesisCurveDialog dialog(nullptr, curve, true);
    QCOMPARE(dialog.findChild<QLabel*>("lblPrompt")->text(),
             QStringLiteral("Enter relationship between %X (left column) and eco-health value (right column) for use "
                            "in comparisons."));
    auto* table = dialog.findChild<QTableWidget*>("fgHypoCurve");
    QCOMPARE(table->horizontalHeaderItem(0)->text(), QStringLiteral("%X"));
    QCOMPARE(table->item(1, 0)->text(), QStringLiteral("200"));
    dialog.findChild<QPushButton*>("cmdOK")->click();
    QCOMPARE(CurveItems(curve), (QStringList{"100=1", "200=4"}));
    // No item keeps its "flow" attribute after OK.
    QVERIFY(!curve.find_child([](pugi::xml_node item) { return static_cast<bool>(item.attribute("flow")); }));
  }

  // With no descriptions in the document, the manager shows rows A to E, and Apply and OK stay
  // disabled until a cell changes.
  void IndicesManagerStartsWithFiveRowsAndAppliesThem() {
    ModelData document;
    AddRelationship(document, "Low", "", false);
    IndicesManagerDialog dialog(nullptr, document);
    auto* table = dialog.findChild<QTableWidget*>("fgIndices");
    QCOMPARE(Column(*table, 0), (QStringList{"A", "B", "C", "D", "E"}));
    auto* apply = dialog.findChild<QPushButton*>("cmdApply");
    QVERIFY(!apply->isEnabled());
    QVERIFY(!dialog.findChild<QPushButton*>("cmdOK")->isEnabled());
    table->item(0, 1)->setText(QStringLiteral("Reach"));
    QVERIFY(apply->isEnabled());
    apply->click();
    QVERIFY(!apply->isEnabled());
    QStringList items;
    for (pugi::xml_node item : document.ConfTrackDesc().children("item")) {
      items.append(QString::fromUtf8(item.attribute("index").value()) + "=" + item.attribute("description").value());
    }
    // Apply writes all five rows, including those whose descriptions are empty.
    QCOMPARE(items, (QStringList{"A=Reach", "B=", "C=", "D=", "E="}));
  }

  // Columns 2 and 3 hold one tracking flag per relationship; the lookup relationship gets no
  // column.
  void MovingARowMovesItsLabelAndTheTrackedIndexes() {
    ModelData document;
    for (const char* index : {"A", "B", "C"}) {
      pugi::xml_node item = document.ConfTrackDesc().append_child("item");
      item.append_attribute("index") = index;
      item.append_attribute("description") = (QStringLiteral("about ") + index).toUtf8().constData();
    }
    const auto tracks_c = AddRelationship(document, "Tracks C", "C", false);
    const auto tracks_a = AddRelationship(document, "Tracks A and B", "AB", false);
    const auto lookup = AddRelationship(document, "Looks up", "C", true);
    IndicesManagerDialog dialog(nullptr, document);
    auto* table = dialog.findChild<QTableWidget*>("fgIndices");
    QCOMPARE(table->columnCount(), 4);  // no column for the reverse lookup
    // Column 2 is "Tracks C", so only row C shows 1; column 3 is "Tracks A and B".
    QCOMPARE(Column(*table, 2), (QStringList{"0", "0", "1"}));
    QCOMPARE(Column(*table, 3), (QStringList{"1", "1", "0"}));
    table->setCurrentCell(2, 1);
    // Row labels stay at their positions while descriptions and tracking move, so C's row becomes
    // A.
    dialog.RowMenu().findChild<QAction*>("Move row to top")->trigger();
    QCOMPARE(Column(*table, 0), (QStringList{"A", "B", "C"}));
    QCOMPARE(Column(*table, 1), (QStringList{"about C", "about A", "about B"}));
    dialog.findChild<QPushButton*>("cmdOK")->click();
    QCOMPARE(tracks_c->IndexesSelected(), std::string("A"));
    // After the move, A and B sit at positions B and C, so the run-together "AB" becomes "B C".
    QCOMPARE(tracks_a->IndexesSelected(), std::string("B C"));
    // The lookup relationship is not rewritten, even though the row for C moved.
    QCOMPARE(lookup->IndexesSelected(), std::string("C"));
    QCOMPARE(QString::fromUtf8(document.ConfTrackDesc().first_child().attribute("description").value()),
             QStringLiteral("about C"));
  }

  // Paste is disabled until a row has been cut; a cut clears the description and the tracking cell
  // of that row.
  void RowMenuCutsPastesInsertsAndDeletes() {
    ModelData document;
    AddRelationship(document, "Low", "A", false);
    IndicesManagerDialog dialog(nullptr, document);
    auto* table = dialog.findChild<QTableWidget*>("fgIndices");
    QMenu& menu = dialog.RowMenu();
    const auto item = [&menu](const char* caption) { return menu.findChild<QAction*>(caption); };
    table->item(0, 1)->setText(QStringLiteral("first"));
    QVERIFY(!item("Paste row")->isEnabled());
    table->setCurrentCell(0, 1);
    item("Cut row")->trigger();
    QCOMPARE(table->item(0, 1)->text(), QString());
    QCOMPARE(table->item(0, 2)->text(), QString());
    QVERIFY(item("Paste row")->isEnabled());
    table->setCurrentCell(3, 1);
    item("Paste row")->trigger();
    QCOMPARE(table->item(3, 1)->text(), QStringLiteral("first"));
    QCOMPARE(table->item(3, 2)->text(), QStringLiteral("1"));
    // Insert adds a row above the current row 3, pushing the pasted row down to 4; a sixth label,
    // F, is added.
    item("Insert row")->trigger();
    QCOMPARE(table->rowCount(), 6);
    QCOMPARE(table->item(4, 1)->text(), QStringLiteral("first"));
    QCOMPARE(Column(*table, 0).last(), QStringLiteral("F"));
    table->selectRow(0);
    // Emitting aboutToShow makes the menu refresh its enabled states, as it does when it opens.
    emit menu.aboutToShow();
    QVERIFY(item("Delete selection")->isEnabled());
    item("Delete selection")->trigger();
    QCOMPARE(table->rowCount(), 5);
    // After row 0 is deleted, the remaining rows are labelled A to E again.
    QCOMPARE(Column(*table, 0), (QStringList{"A", "B", "C", "D", "E"}));
    table->setCurrentCell(1, 1);
    // A current cell with no selected rows leaves Delete selection disabled.
    table->clearSelection();
    emit menu.aboutToShow();
    QVERIFY(!item("Delete selection")->isEnabled());
  }
};

}  // namespace quor::ui

int main(int argc, char** argv) { return quor::ui::RunWindowTest<quor::ui::GridEditorsTest>(argc, argv); }
#include "grid_editors_test.moc"
