// SPDX-License-Identifier: GPL-3.0-or-later
// A project built with the editor's own commands from two tiny series, saved and computed; the results
// document holds the values worked by hand below.
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <fstream>

#include <fmt/format.h>
#include <pugixml.hpp>

#include "editor/ui/flow_regime_table_model.h"
#include "editor/ui/main_window.h"
#include "engine/core/dates.h"
#include "tests/editor/find_child.h"
#include "tests/editor/modal_answerer.h"
#include "tests/editor/queued_files.h"
#include "tests/editor/window_test_main.h"

namespace quor::ui {

namespace {

using Column = FlowRegimeTableModel::Column;

// Water year 2001 at 10 cfs every day but 1 to 3 June, which carry `june`; stage is flow / 10.
void WriteSeries(const QString& file, const std::array<double, 3>& june) {
  std::ofstream out(file.toStdString());
  for (std::int32_t day = DayNumber(2000, 10, 1); day <= DayNumber(2001, 9, 30); ++day) {
    const std::int32_t june_day = day - DayNumber(2001, 6, 1);
    const double flow = june_day >= 0 && june_day < 3 ? june[static_cast<std::size_t>(june_day)] : 10.0;
    out << FormatShortDate(day) << '\t' << fmt::format("{:g}", flow) << '\t' << fmt::format("{:g}", flow / 10) << '\n';
  }
}

pugi::xml_node Child(pugi::xml_node parent, const char* element, const char* child, std::string_view value) {
  for (pugi::xml_node node : parent.children(element)) {
    if (node.child_value(child) == value || node.attribute(child).value() == value) return node;
  }
  return {};
}

}  // namespace

class EndToEndTest : public QObject {
  Q_OBJECT

 private slots:
  void ASeasonMeanFromTwoRegimesComesOutAsWorkedByHand() {
    QTemporaryDir folder;
    const QString now = folder.filePath(QStringLiteral("now.txt"));
    const QString plan = folder.filePath(QStringLiteral("plan.txt"));
    WriteSeries(now, {30, 60, 90});
    WriteSeries(plan, {45, 90, 135});
    QueuedFiles dialogs({now, plan, folder.filePath(QStringLiteral("june.quor"))});
    MainWindow window;
    window.SetFileDialogs(dialogs.Dialogs());
    window.show();
    window.New();

    // The new project's one row is named, a second regime added; both get their file and period.
    {
      const std::unique_ptr<ModalAnswerer> answers = NameAnswers({QStringLiteral("Now")}, {});
      window.RenameFlowRegime();
    }
    {
      const std::unique_ptr<ModalAnswerer> answers = NameAnswers({QStringLiteral("Plan")}, {});
      window.AddFlowRegime();
    }
    auto& grid = const_cast<FlowRegimeTableModel&>(window.FlowRegimes());
    QCOMPARE(grid.rowCount(), 2);
    for (int row = 0; row < 2; ++row) {
      window.ChooseRecordFile(row);
      QVERIFY(grid.setData(grid.index(row, Column::kStarting), QStringLiteral("10/01/2000")));
      QVERIFY(grid.setData(grid.index(row, Column::kEnding), QStringLiteral("09/30/2001")));
    }

    // The reference row is always active; the added one is made so.
    QVERIFY(grid.setData(grid.index(1, Column::kActive), Qt::Checked, Qt::CheckStateRole));

    // The mean of the first three days of June, where more flow is better.
    window.SelectTab(MainWindow::kRelationshipsTab);
    {
      const std::unique_ptr<ModalAnswerer> answers = NameAnswers({QStringLiteral("June mean")}, {});
      window.AddRelationship();
    }
    for (int spec = 0; spec < 4; ++spec) {
      Child<QCheckBox>(window, QStringLiteral("cbTimeSeriesSpec(%1)").arg(spec))->setChecked(false);
    }
    Child<QCheckBox>(window, "cbSeasonWanted")->setChecked(true);
    Child<QLineEdit>(window, "txtSeasonLimit(1)")->setText(QStringLiteral("06/01"));
    Child<QLineEdit>(window, "txtSeasonLimit(2)")->setText(QStringLiteral("06/03"));
    Child<QCheckBox>(window, "cbOptions(1)")->setChecked(true);
    Child<QRadioButton>(window, "optHypoTrackValue(0)")->setChecked(true);
    window.SelectTab(MainWindow::kPropertiesTab);
    QVERIFY(window.SaveAs());
    window.Recalculate();
    QVERIFY(!window.LastOutputXMLFilename().isEmpty());

    // Now: (30 + 60 + 90) / 3 = 60 cfs, compared with itself. Plan: (45 + 90 + 135) / 3 = 90 cfs,
    // (90 - 60) / 60 = 50 % more, which enhances health.
    pugi::xml_document output;
    QVERIFY(output.load_file(window.LastOutputXMLFilename().toStdString().c_str()));
    const pugi::xml_node final_results = output.child("output").child("finalresults");
    const pugi::xml_node relationship = Child(final_results, "TSrelationship", "name", "June mean");
    QVERIFY(relationship);
    struct Expected {
      const char* regime;
      double flow;
      const char* delta_factor;
      double delta_percent;
      const char* hypothesis;
    };
    for (const Expected& expected : {Expected{"Now", 60, "0", 0, "NC"}, Expected{"Plan", 90, "1", 50, "Pos"}}) {
      const pugi::xml_node data_set = Child(relationship, "dataset", "id", expected.regime);
      QVERIFY2(data_set, expected.regime);
      QCOMPARE(data_set.attribute("ok").value(), "true");
      QCOMPARE(std::strtod(data_set.child("qz").child_value("q"), nullptr), expected.flow);
      QCOMPARE(data_set.attribute("deltafactor").value(), expected.delta_factor);
      QCOMPARE(std::strtod(data_set.attribute("deltapercent").value(), nullptr), expected.delta_percent);
      QCOMPARE(data_set.attribute("hypothesis").value(), expected.hypothesis);
    }
  }
};

}  // namespace quor::ui

int main(int argc, char** argv) { return quor::ui::RunWindowTest<quor::ui::EndToEndTest>(argc, argv); }
#include "end_to_end_test.moc"
