// SPDX-License-Identifier: GPL-3.0-or-later
// A project built with the editor's own commands from two tiny series, saved, reopened and computed; the
// results document holds the values worked by hand below.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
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
#include "tests/support/result_lookup.h"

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

// Adds a relationship through Edit > Relationships > Add... and fills the season 06/01 to `season_end`,
// no water-year selection, and "more flow enhances health".
void AddRelationship(MainWindow& window, const QString& name, const QString& season_end) {
  {
    const std::unique_ptr<ModalAnswerer> answers = NameAnswers({name}, {});
    window.AddRelationship();
  }
  for (int spec = 0; spec < 4; ++spec) {
    Child<QCheckBox>(window, QStringLiteral("cbTimeSeriesSpec(%1)").arg(spec))->setChecked(false);
  }
  Child<QCheckBox>(window, "cbSeasonWanted")->setChecked(true);
  Child<QLineEdit>(window, "txtSeasonLimit(1)")->setText(QStringLiteral("06/01"));
  Child<QLineEdit>(window, "txtSeasonLimit(2)")->setText(season_end);
  Child<QCheckBox>(window, "cbOptions(1)")->setChecked(true);
  Child<QRadioButton>(window, "optHypoTrackValue(0)")->setChecked(true);
}

}  // namespace

class EndToEndTest : public QObject {
  Q_OBJECT

 private slots:
  void ThreeKindsOfRelationshipComeOutAsWorkedByHandAfterReopening() {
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

    // Three kinds of relationship, each of June's first days and each where more flow is better: a
    // season mean over the whole record, the highest two-day mean of water year 2001, and a season mean
    // over the water-year range 2001 to 2001.
    window.SelectTab(MainWindow::kRelationshipsTab);
    AddRelationship(window, QStringLiteral("June mean"), QStringLiteral("06/03"));
    AddRelationship(window, QStringLiteral("June two-day high"), QStringLiteral("06/03"));
    Child<QCheckBox>(window, "cbStatisticalQueryWanted(1)")->setChecked(true);
    Child<QLineEdit>(window, "txtDuration")->setText(QStringLiteral("2"));
    Child<QComboBox>(window, "cmbDuration")->setCurrentText(QStringLiteral("Means"));
    Child<QComboBox>(window, "cmbDurationValues")->setCurrentText(QStringLiteral("Maximum"));
    Child<QCheckBox>(window, "cbTimeSeriesSpec(2)")->setChecked(true);
    Child<QLineEdit>(window, "txtTsWyIndividual")->setText(QStringLiteral("2001"));
    AddRelationship(window, QStringLiteral("June 2001 mean"), QStringLiteral("06/02"));
    Child<QCheckBox>(window, "cbTimeSeriesSpec(1)")->setChecked(true);
    Child<QLineEdit>(window, "txtTsWyRange(0)")->setText(QStringLiteral("2001"));
    Child<QLineEdit>(window, "txtTsWyRange(1)")->setText(QStringLiteral("2001"));
    window.SelectTab(MainWindow::kPropertiesTab);
    const QString project = folder.filePath(QStringLiteral("june.quor"));
    QVERIFY(window.SaveAs());

    // What was saved is what is computed: a second window opens the file and recalculates it.
    MainWindow reopened;
    reopened.show();
    QVERIFY(reopened.OpenProjectFile(project));
    reopened.Recalculate();
    QVERIFY(!reopened.LastOutputXMLFilename().isEmpty());
    pugi::xml_document output;
    QVERIFY(output.load_file(reopened.LastOutputXMLFilename().toStdString().c_str()));
    const pugi::xml_node final_results = output.child("output").child("finalresults");

    // June mean: Now (30 + 60 + 90) / 3 = 60 cfs, compared with itself; Plan (45 + 90 + 135) / 3 = 90 cfs,
    // (90 - 60) / 60 = 50 % more, which enhances health.
    // June two-day high: the two-day windows start on each season day (the last one reaches 4 June, at
    // 10 cfs): Now 45, 75, 50, highest 75; Plan 67.5, 112.5, 72.5, highest 112.5; 50 % more.
    // June 2001 mean, 1 and 2 June of the range's one water year: Now (30 + 60) / 2 = 45; Plan
    // (45 + 90) / 2 = 67.5; 50 % more.
    const Expected expected_results[] = {
        {"June mean", "Now", 60, "0", 0, "NC"},         {"June mean", "Plan", 90, "1", 50, "Pos"},
        {"June two-day high", "Now", 75, "0", 0, "NC"}, {"June two-day high", "Plan", 112.5, "1", 50, "Pos"},
        {"June 2001 mean", "Now", 45, "0", 0, "NC"},    {"June 2001 mean", "Plan", 67.5, "1", 50, "Pos"},
    };
    for (const Expected& expected : expected_results) {
      const QByteArray where = QByteArray(expected.relationship) + " / " + expected.regime;
      const pugi::xml_node relationship = ShellNamed(final_results, expected.relationship);
      QVERIFY2(relationship, where.constData());
      const pugi::xml_node data_set = DataSetWithId(relationship, expected.regime);
      QVERIFY2(data_set, where.constData());
      const QByteArray failure = where + ": " + relationship.child_value("diagnostic");
      QVERIFY2(std::string_view(data_set.attribute("ok").value()) == "true", failure.constData());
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
