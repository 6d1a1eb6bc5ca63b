// SPDX-License-Identifier: GPL-3.0-or-later
// The Relationships tab: the checks of its entries, showing and storing a relationship, the key filters,
// the captions and stars that follow the state, and Edit > Relationships.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include <algorithm>
#include <functional>
#include <sstream>

#include "editor/compute/quor.h"
#include "editor/ui/main_window.h"
#include "editor/ui/relationship_checks.h"
#include "editor/ui/relationship_panel.h"
#include "editor/ui/star_label.h"
#include "engine/model/criterion.h"
#include "engine/model/geo_quor.h"
#include "engine/model/model_data.h"
#include "tests/editor/find_child.h"
#include "tests/editor/modal_answerer.h"
#include "tests/editor/scratch_project.h"
#include "tests/editor/shown_project.h"
#include "tests/editor/window_test_main.h"

namespace quor::ui {

namespace {

using Field = RelationshipField;

// Entries that pass every check, with all queries asked.
RelationshipEntries ValidEntries() {
  // Each query's flag is set with a valid text so that a case can break exactly one entry. The
  // numbers are chosen for the checks below. The season 08/15 to 10/15 is 62 days. A duration of 4
  // puts the user percentage bound at 1/4 * 100 = 25. A rate of 2 days is the smallest accepted.
  // Exceedance 25 is inside 0..100. The years 1932 to 1954 run forwards.
  RelationshipEntries e;
  e.name = QStringLiteral("Spring");
  e.season = true;
  // 08/15 to 10/15 counts 17 + 30 + 15 = 62 days, as the "default season" row of
  // CountsSeasonDaysWithoutLeapDays expects.
  e.season_from = QStringLiteral("08/15");
  e.season_to = QStringLiteral("10/15");
  e.duration = true;
  // Duration 4 makes the "25% of duration 4" case pass and the 24.9% case fail.
  e.duration_days = QStringLiteral("4");
  e.rate_of_change = true;
  e.rate_value = QStringLiteral(".08");
  // Two days is the lower edge of the rate-of-change rule, so "rate days 1" is the first failing
  // value.
  e.rate_days = QStringLiteral("2");
  e.exceedance = true;
  // 25% exceedance is captioned "(4.00-yr)" because 100 / 25 = 4.
  e.exceedance_percent = QStringLiteral("25");
  e.water_year_range = true;
  // Start 1932 is not later than end 1954, so the "range backwards" case only needs to change the
  // start to 1960.
  e.water_year_from = QStringLiteral("1932");
  e.water_year_to = QStringLiteral("1954");
  e.lookup = true;
  e.lookup_flow = QStringLiteral("120");
  return e;
}

// The fixture's empty combo relationships and spatial output tree, which tests replace.
const QString kNoCombosNorMaps = QStringLiteral("<ProjectComboRelationships/>\n<GeoQuor><FlowRegimes/></GeoQuor>");

// Serializes a relationship through its own AsXML into a string. A before and an after state can
// then be compared with a plain equality, where any changed attribute or element shows up.
std::string XmlOf(const Criterion& relationship) {
  pugi::xml_document document;
  relationship.AsXML(document);
  std::ostringstream text;
  document.save(text);
  return text.str();
}

}  // namespace

// QTest runs each private slot as a test. A slot ending in _data supplies the rows that the slot
// of the same name reads with QFETCH.
class RelationshipsTest : public QObject {
  Q_OBJECT

 private slots:
  // Every case starts from ValidEntries and applies one change. An empty message means
  // CheckRelationshipEntries must return no problem. Otherwise the message, the field it points to
  // and the status-bar flag must all match.
  void ChecksReportTheFirstProblemAndItsField() {
    struct Case {
      const char* name;
      std::function<void(RelationshipEntries&)> change;
      QString message;  // empty: the entries pass
      // Only compared when a problem is expected, so the passing cases leave it at this default.
      Field field = Field::kDuration;
    };
    const QString season_format = QStringLiteral("Season must be entered as m/d or mm/dd.");
    const QString per_duration = QStringLiteral(
        "User Defined Percentages must be greater than \"1/Duration * 100\" and less than or equal to 100.");
    const QString per_season = QStringLiteral(
        "User Defined Percentage must be greater than \"1/(number of days in season, excluding any leap days) * "
        "100\" and less than or equal to 100.");
    const QString exceedance =
        QStringLiteral("Percent exceedance must be a number between 0 and 100% or equal to -50%.");
    const QString rate_days = QStringLiteral("Rate of change must use a number of days greater than or equal to 2.");
    // Builds a change that turns on the user-defined duration percentage. With the duration of 4
    // the cases show 25 and 100 accepted, 24.9 and 100.1 refused, and an empty percentage not
    // checked at all.
    const auto user_percent = [](const char* percent) {
      return [percent](RelationshipEntries& e) {
        e.duration_user_defined = true;
        e.duration_percent = percent;
      };
    };
    // Builds a change for the user-defined values percentage against a season of a given length.
    // 62 days gives 1/62 * 100 ≈ 1.613, so 1.62 passes and 1.61 fails. 305 days gives ≈ 0.328, so
    // 0.33 passes and 0.32 fails. With the season off, 365 days gives ≈ 0.274, so 0.28 passes and
    // 0.27 fails.
    const auto values_percent = [](bool season, const char* from, const char* to, const char* percent) {
      return [=](RelationshipEntries& e) {
        e.season = season;
        e.season_from = from;
        e.season_to = to;
        e.values_user_defined = true;
        e.values_percent = percent;
      };
    };
    // The order of the cases does not matter, because each case starts from fresh entries. The
    // last case does depend on the order of the checks: with two problems, only the first one
    // found is reported.
    const std::vector<Case> cases{
        {"all valid", [](RelationshipEntries&) {}, {}},
        {"2/30 is no month-day", [](RelationshipEntries& e) { e.season_to = "2/30"; }, season_format, Field::kSeasonTo},
        {"unchecked season still parsed",
         [](RelationshipEntries& e) {
           // The season dates are still parsed with the Season query unchecked, so "13/1" is
           // refused in the From field.
           e.season = false;
           e.season_from = "13/1";
         },
         season_format, Field::kSeasonFrom},
        {"season From empty", [](RelationshipEntries& e) { e.season_from.clear(); },
         "Statistical query \"Season\" is selected but no date has been specified in the \"From:\" text box.",
         Field::kSeasonFrom},
        {"season To empty", [](RelationshipEntries& e) { e.season_to.clear(); },
         "Statistical query \"Season\" is selected but no date has been specified in the \"To:\" text box.",
         Field::kSeasonTo},
        {"slash first", [](RelationshipEntries& e) { e.season_from = "/815"; }, season_format, Field::kSeasonFrom},
        {"negative duration to the status bar", [](RelationshipEntries& e) { e.duration_days = "-5"; },
         "Duration must be non-negative ", Field::kDuration},
        {"duration empty", [](RelationshipEntries& e) { e.duration_days.clear(); },
         "Duration must be an integer greater than or equal to 1.", Field::kDuration},
        {"duration 0", [](RelationshipEntries& e) { e.duration_days = "0"; },
         "Duration must be an integer greater than or equal to 1.", Field::kDuration},
        {"25% of duration 4", user_percent("25"), {}},
        {"24.9% of duration 4", user_percent("24.9"), per_duration, Field::kDurationUserDefined},
        {"100% of duration 4", user_percent("100"), {}},
        {"100.1% of duration 4", user_percent("100.1"), per_duration, Field::kDurationUserDefined},
        {"empty percentage is not checked", user_percent(""), {}},
        {"305-day season takes 0.33%", values_percent(true, "10/15", "08/15", "0.33"), {}},
        {"305-day season refuses 0.32%", values_percent(true, "10/15", "08/15", "0.32"), per_season,
         Field::kValuesUserDefined},
        {"62-day season takes 1.62%", values_percent(true, "08/15", "10/15", "1.62"), {}},
        {"62-day season refuses 1.61%", values_percent(true, "08/15", "10/15", "1.61"), per_season,
         Field::kValuesUserDefined},
        {"no season: 365 days", values_percent(false, "08/15", "10/15", "0.27"), per_season, Field::kValuesUserDefined},
        {"no season takes 0.28%", values_percent(false, "08/15", "10/15", "0.28"), {}},
        {"rate threshold empty", [](RelationshipEntries& e) { e.rate_value = " "; },
         "Missing rate of change threshold.", Field::kRateValue},
        {"rate days 1", [](RelationshipEntries& e) { e.rate_days = "1"; }, rate_days, Field::kRateDays},
        {"rate days 367", [](RelationshipEntries& e) { e.rate_days = "367"; }, rate_days, Field::kRateDays},
        {"rate days 366", [](RelationshipEntries& e) { e.rate_days = "366"; }, {}},
        {"exceedance -50", [](RelationshipEntries& e) { e.exceedance_percent = "-50"; }, {}},
        {"exceedance 100", [](RelationshipEntries& e) { e.exceedance_percent = "100"; }, exceedance,
         Field::kExceedance},
        {"exceedance 0", [](RelationshipEntries& e) { e.exceedance_percent = "0"; }, exceedance, Field::kExceedance},
        {"exceedance 99.9999", [](RelationshipEntries& e) { e.exceedance_percent = "99.9999"; }, {}},
        {"exceedance -10", [](RelationshipEntries& e) { e.exceedance_percent = "-10"; }, {}},
        {"exceedance not checked",
         [](RelationshipEntries& e) {
           // With exceedance unchecked, the value 0 is not checked, although it is refused when
           // the box is checked.
           e.exceedance = false;
           e.exceedance_percent = "0";
         },
         {}},
        {"water year range start empty", [](RelationshipEntries& e) { e.water_year_from.clear(); },
         "Missing water year range(Spring).", Field::kWaterYearFrom},
        {"water year range end empty", [](RelationshipEntries& e) { e.water_year_to.clear(); },
         "Missing water year range (Spring).", Field::kWaterYearTo},
        {"short start year", [](RelationshipEntries& e) { e.water_year_from = "193"; }, "Invalid water year (Spring).",
         Field::kWaterYearFrom},
        {"short end year", [](RelationshipEntries& e) { e.water_year_to = "195"; }, "Invalid water year (Spring).",
         Field::kWaterYearTo},
        {"range backwards", [](RelationshipEntries& e) { e.water_year_from = "1960"; },
         "Water year range must have a start year that is earlier or equal to the end year (Spring).",
         Field::kWaterYearFrom},
        {"individual year empty",
         [](RelationshipEntries& e) {
           // The range is switched off and the individual year is switched on with its text left
           // empty, so the missing-year message points at the individual-year field.
           e.water_year_range = false;
           e.individual_year = true;
         },
         "Missing individual water year (Spring).", Field::kIndividualYear},
        {"individual year short",
         [](RelationshipEntries& e) {
           // Here the water year range stays on from ValidEntries. The expected problem is still
           // the two-digit individual year.
           e.individual_year = true;
           e.individual_year_text = "77";
         },
         "Invalid water year (Spring).", Field::kIndividualYear},
        {"no prior relationship chosen", [](RelationshipEntries& e) { e.prior_relationship = true; },
         "Missing relationship-defined water year (Spring).", Field::kPriorRelationship},
        {"lookup flow empty", [](RelationshipEntries& e) { e.lookup_flow.clear(); },
         "Missing reverse lookup flow (Spring).", Field::kLookupFlow},
        {"season before lookup",
         [](RelationshipEntries& e) {
           // Both the lookup flow and the season end are emptied, and the season problem is the
           // one reported.
           e.lookup_flow.clear();
           e.season_to.clear();
         },
         "Statistical query \"Season\" is selected but no date has been specified in the \"To:\" text box.",
         Field::kSeasonTo},
    };
    // Each case gets its own copy of the valid entries, so no change leaks into the next case.
    for (const Case& c : cases) {
      RelationshipEntries entries = ValidEntries();
      c.change(entries);
      const std::optional<EntryProblem> problem = CheckRelationshipEntries(entries);
      // The case name is the failure text, because the cases share one test slot.
      QVERIFY2(problem.has_value() == !c.message.isEmpty(), c.name);
      if (!problem) continue;
      // Shows the message actually returned next to the case name, so a mismatch of a single
      // character can be read from the log.
      QVERIFY2(problem->message == c.message, qPrintable(QString(c.name) + ": " + problem->message));
      QVERIFY2(problem->field == c.field, c.name);
      // Only the negative-duration problem is flagged for the status bar; every other expected
      // problem must have status_bar false. Its expected text ends in a space, which the check
      // matches exactly.
      QCOMPARE(problem->status_bar, c.message.startsWith("Duration must be non-negative"));
    }
  }

  // The count includes both ends and never a 29 February. It wraps over the new year when the end
  // comes before the start.
  void CountsSeasonDaysWithoutLeapDays_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<int>("days");
    QTest::newRow("default season") << QStringLiteral("08/15") << QStringLiteral("10/15") << 62;
    // 10/15 to 12/31 is 17 + 30 + 31 = 78 days, and 1/1 to 08/15 is 227 days in a year without
    // leap day, so the total is 305.
    QTest::newRow("over the new year") << QStringLiteral("10/15") << QStringLiteral("08/15") << 305;
    QTest::newRow("whole year") << QStringLiteral("1/1") << QStringLiteral("12/31") << 365;
    // 28 days of February plus 1 March is 29, because no leap day is counted.
    QTest::newRow("through February") << QStringLiteral("2/1") << QStringLiteral("3/1") << 29;
    // 2/29 is read as 2/28, so the season is 28 February and 1 March, which is 2 days.
    QTest::newRow("29 February counts as the 28th") << QStringLiteral("2/29") << QStringLiteral("3/1") << 2;
  }
  void CountsSeasonDaysWithoutLeapDays() {
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(int, days);
    QCOMPARE(SeasonDays(from, to), days);
  }

  // For frequency analysis the caption gives the recurrence as 100 / percent years. 25 gives 4.00,
  // 1 gives 100.0, 0.5 gives 200.0 and 0.1 gives 1000, with fewer decimals as the number grows. 0
  // has no recurrence and shows "n-yr". -50 reads "mean" in both analyses, and any other
  // duration-analysis percentage reads "of time".
  void CaptionsTheExceedanceByItsRecurrence_data() {
    QTest::addColumn<QString>("percent");
    QTest::addColumn<bool>("frequency");
    QTest::addColumn<QString>("caption");
    QTest::newRow("25") << "25" << true << "% &exceedance (4.00-yr)";
    QTest::newRow("1 has one decimal") << "1" << true << "% &exceedance (100.0-yr)";
    QTest::newRow("0.5") << "0.5" << true << "% &exceedance (200.0-yr)";
    QTest::newRow("0.1 has none") << "0.1" << true << "% &exceedance (1000-yr)";
    QTest::newRow("0") << "0" << true << "% &exceedance (n-yr)";
    QTest::newRow("-50 mean") << "-50" << true << "% &exceedance (mean)";
    QTest::newRow("duration -50") << "-50" << false << "% &exceedance (mean)";
    QTest::newRow("duration") << "25" << false << "% &exceedance (of time)";
  }
  void CaptionsTheExceedanceByItsRecurrence() {
    QFETCH(QString, percent);
    QFETCH(bool, frequency);
    QFETCH(QString, caption);
    QCOMPARE(ExceedanceCaption(percent, frequency), caption);
  }

  // Showing a relationship in the panel and storing the form straight back must leave its XML
  // unchanged. This is checked for every relationship of the scratch project.
  void ShowingAndStoringChangesNoRelationship() {
    ScratchProject scratch;
    MainWindow window;
    QVERIFY(window.OpenProjectFile(scratch.Project()));
    auto* panel = Child<RelationshipPanel>(window, "RelationshipPanel");
    const ModelData& project = *window.Holder().Project();
    // Relationships are addressed from index 1 through CriterionCount.
    for (std::int32_t i = 1; i <= project.CriterionCount(); ++i) {
      Criterion& relationship = *project.CriterionByIndex(i);
      const std::string before = XmlOf(relationship);
      panel->ShowRelationship(relationship, project);
      panel->StoreFormFields(relationship);
      QCOMPARE(XmlOf(relationship), before);
    }
  }

  // A negative duration and a duration compute type of 9, which no combo item stands for, must
  // survive a round trip through the panel. The line edit shows "-5" as it is, and the combo shows
  // no selection (index -1). Validation fails with the status-bar text in the "msg" label. Storing
  // the form leaves the type at 9 instead of overwriting it.
  void ShowsValuesTheControlsCannotHoldAsTheyAre() {
    ScratchProject scratch;
    MainWindow window;
    QVERIFY(window.OpenProjectFile(scratch.Project()));
    Criterion& relationship = *window.Holder().CurrentCriterion();
    relationship.SetDurationOfInundation(-5);
    relationship.SetDurComputeType(0, static_cast<enuDurCompTypes>(9));
    auto* panel = Child<RelationshipPanel>(window, "RelationshipPanel");
    panel->ShowRelationship(relationship, *window.Holder().Project());
    QCOMPARE(Child<QLineEdit>(window, "txtDuration")->text(), QStringLiteral("-5"));
    QCOMPARE(Child<QComboBox>(window, "cmbDuration")->currentIndex(), -1);
    QVERIFY(!panel->ValidateRelationship());
    QCOMPARE(Child<QLabel>(window, "msg")->text(), QStringLiteral("Duration must be non-negative "));
    panel->StoreFormFields(relationship);
    QCOMPARE(static_cast<int>(relationship.DurComputeType(0)), 9);
  }

  // Keys outside each box's filter are dropped as they are typed. Duration keeps digits only
  // ("1a-2.5" to "125"). A year keeps digits. The user percentage keeps a minus and only one
  // decimal point ("-1.2.3x" to "-1.23"). The lookup flow drops the "e". A season limit keeps only
  // one slash ("8//15a" to "8/15").
  void KeyFiltersDropOtherKeys() {
    struct Typed {
      const char* box;
      const char* typed;
      const char* kept;
    };
    RelationshipPanel panel;
    for (const Typed& c : {Typed{"txtDuration", "1a-2.5", "125"}, Typed{"txtTsWyRange(0)", "19x32", "1932"},
                           Typed{"txtDurationUserDef(0)", "-1.2.3x", "-1.23"}, Typed{"txtLookupFlow", "12e.5", "12.5"},
                           Typed{"txtSeasonLimit(1)", "8//15a", "8/15"}}) {
      auto* edit = Child<QLineEdit>(panel, c.box);
      // Enabled and cleared first, because a disabled line edit takes no typing and any earlier
      // text would end up in the compared result.
      edit->setEnabled(true);
      edit->clear();
      QTest::keyClicks(edit, c.typed);
      QVERIFY2(edit->text() == QString::fromLatin1(c.kept), c.box);
    }
  }

  // A click on a star above or below the current confidence sets the confidence to that star. A
  // click on the highest filled star lowers it by one, so a confidence of 1 goes to 0 when the
  // first star is clicked. Double clicks give the results in the last two rows: 0 to 5, and 5 to 4
  // on the highest star.
  void StarsSetTheConfidence_data() {
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("star");
    QTest::addColumn<bool>("double_click");
    QTest::addColumn<int>("after");
    QTest::newRow("click above") << 1 << 4 << false << 4;
    QTest::newRow("click below") << 4 << 2 << false << 2;
    QTest::newRow("click the highest filled") << 3 << 3 << false << 2;
    QTest::newRow("first star off") << 1 << 1 << false << 0;
    QTest::newRow("double-click sets") << 0 << 5 << true << 5;
    QTest::newRow("double-click the highest") << 5 << 5 << true << 4;
  }
  void StarsSetTheConfidence() {
    QFETCH(int, before);
    QFETCH(int, star);
    QFETCH(bool, double_click);
    QFETCH(int, after);
    ScratchProject scratch;
    MainWindow window;
    QVERIFY(window.OpenProjectFile(scratch.Project()));
    Criterion& relationship = *window.Holder().CurrentCriterion();
    // Option 2 is set before the relationship is shown. In ControlsFollowTheirBoxes, checking
    // cbOptions(2) is what enables the star labels.
    relationship.SetOptions(2, true);
    relationship.SetConfidence(static_cast<std::int16_t>(before));
    auto* panel = Child<RelationshipPanel>(window, "RelationshipPanel");
    panel->ShowRelationship(relationship, *window.Holder().Project());
    // Star labels are named lblStar(1) through lblStar(kStars), so `star` is the number of the
    // star clicked.
    auto* label = Child<StarLabel>(window, QStringLiteral("lblStar(%1)").arg(star));
    if (double_click) {
      QTest::mouseDClick(label, Qt::LeftButton);
    } else {
      QTest::mouseClick(label, Qt::LeftButton);
    }
    QCOMPARE(panel->Confidence(), after);
    // After the click, exactly the stars up to the new confidence are filled, and the stored
    // relationship gets the same number.
    for (int i = 1; i <= RelationshipPanel::kStars; ++i) {
      QCOMPARE(Child<StarLabel>(window, QStringLiteral("lblStar(%1)").arg(i))->Filled(), i <= after);
    }
    panel->StoreFormFields(relationship);
    QCOMPARE(static_cast<int>(relationship.Confidence()), after);
  }

  // Time-series specs 1 to 3 behave as one choice: checking 2 unchecks 1, and checking 3 unchecks
  // 2. Spec 3 enables the prior-relationship combo and leaves the individual-year box disabled.
  void ControlsFollowTheirBoxes() {
    RelationshipPanel panel;
    auto box = [&panel](const char* name) { return Child<QCheckBox>(panel, name); };
    box("cbTimeSeriesSpec(1)")->setChecked(true);
    box("cbTimeSeriesSpec(2)")->setChecked(true);
    QVERIFY(!box("cbTimeSeriesSpec(1)")->isChecked());
    box("cbTimeSeriesSpec(3)")->setChecked(true);
    QVERIFY(!box("cbTimeSeriesSpec(2)")->isChecked());
    QVERIFY(Child<QComboBox>(panel, "cmbPriorCrit")->isEnabled());
    QVERIFY(!Child<QLineEdit>(panel, "txtTsWyIndividual")->isEnabled());

    // The hypothesis curve button and its tracking options wait for cbOptions(1). The star labels
    // and cbIndex(4) wait for cbOptions(2).
    QVERIFY(!Child<QPushButton>(panel, "cmdHypoCurveEdit")->isEnabled());
    box("cbOptions(1)")->setChecked(true);
    QVERIFY(Child<QPushButton>(panel, "cmdHypoCurveEdit")->isEnabled());
    QVERIFY(Child<QRadioButton>(panel, "optHypoTrackValue(2)")->isEnabled());
    QVERIFY(!Child<StarLabel>(panel, "lblStar(1)")->isEnabled());
    box("cbOptions(2)")->setChecked(true);
    QVERIFY(Child<StarLabel>(panel, "lblStar(1)")->isEnabled());
    QVERIFY(Child<QCheckBox>(panel, "cbIndex(4)")->isEnabled());

    // The hypothesis caption names the tracked quantity. It reads "flow" until cbTimeSeriesSpec(4)
    // is checked, and "%X" after.
    QCOMPARE(box("cbOptions(1)")->text(), QStringLiteral("&Hypothesis tracking - increased flow will"));
    box("cbTimeSeriesSpec(4)")->setChecked(true);
    QCOMPARE(box("cbOptions(1)")->text(), QStringLiteral("&Hypothesis tracking - increased %X will"));

    // Clicking the exceedance caption checks its query box cbTimeSeriesSpec(0), and the caption
    // then follows the typed percentage: 100 / 50 = 2.00 years.
    QTest::mouseClick(Child<QLabel>(panel, "lblExYear"), Qt::LeftButton);
    QVERIFY(box("cbTimeSeriesSpec(0)")->isChecked());
    Child<QComboBox>(panel, "cmbExceedancePct")->setCurrentText(QStringLiteral("50"));
    QCOMPARE(Child<QLabel>(panel, "lblExYear")->text(), QStringLiteral("% &exceedance (2.00-yr)"));
    // Choosing analysis type 1 switches the caption to the duration form, matching the rows of
    // CaptionsTheExceedanceByItsRecurrence with frequency false.
    Child<QRadioButton>(panel, "optTSanalysisType(1)")->setChecked(true);
    QCOMPARE(Child<QLabel>(panel, "lblExYear")->text(), QStringLiteral("% &exceedance (of time)"));

    // The unit labels follow ShowUnitLabels and the rate parameter together: true with parameter 0
    // gives "m per" and "cms", and false with parameter 1 gives "cfs per".
    panel.ShowUnitLabels(true);
    Child<QRadioButton>(panel, "optRateParam(0)")->setChecked(true);
    QCOMPARE(Child<QLabel>(panel, "lblRateParm")->text(), QStringLiteral("m per"));
    QCOMPARE(Child<QLabel>(panel, "lblLookupUnits")->text(), QStringLiteral("cms"));
    panel.ShowUnitLabels(false);
    Child<QRadioButton>(panel, "optRateParam(1)")->setChecked(true);
    QCOMPARE(Child<QLabel>(panel, "lblRateParm")->text(), QStringLiteral("cfs per"));
  }

  // A value typed into the rate-of-change days combo is checked only when focus leaves it. "1" and
  // "367" bring a Warning box and send focus back to the combo. "45" is accepted, and typing it a
  // second time must not add a second item.
  void TypedListValuesAreCheckedAsTheBoxIsLeft() {
    RelationshipPanel panel;
    auto* other = Child<QLineEdit>(panel, "txtCriterionDescription");
    panel.show();
    // The panel must be shown and active, or setFocus moves no focus and the check on leaving
    // never runs.
    QVERIFY(QTest::qWaitForWindowActive(&panel));
    Child<QCheckBox>(panel, "cbStatisticalQueryWanted(2)")->setChecked(true);
    auto* days = Child<QComboBox>(panel, "cmbRateOfChangeDays");
    const int items = days->count();
    struct Typed {
      const char* text;
      bool accepted;
    };
    // "45" appears twice so the final count can show that an accepted value is added to the list
    // only once.
    for (const Typed typed : {Typed{"1", false}, Typed{"367", false}, Typed{"45", true}, Typed{"45", true}}) {
      // A message box takes the activation with it.
      panel.activateWindow();
      QVERIFY(QTest::qWaitForWindowActive(&panel));
      days->setFocus();
      days->setCurrentText(typed.text);
      // The answerer is made after the text is typed but before focus moves, because the warning
      // box opens as focus leaves. Its 10 ms poll then records the box and presses OK.
      ModalAnswerer answers({QStringLiteral("OK")});
      other->setFocus();
      // Lets the focus change, the check and the answerer's poll run. For accepted values this
      // wait is the window in which no box may appear.
      QTest::qWait(50);
      if (typed.accepted) {
        QCOMPARE(answers.Seen().size(), 0);
        QCOMPARE(days->currentText(), QStringLiteral("45"));
      } else {
        // QTRY is used because the OK click is queued, and the box and the focus return finish
        // only as events are processed.
        QTRY_COMPARE(answers.Seen().size(), 1);
        QCOMPARE(answers.Seen().at(0).title, QStringLiteral("Warning"));
        QCOMPARE(answers.Seen().at(0).text,
                 QStringLiteral("Rate of change must use a number of days greater than or equal to 2."));
        QTRY_COMPARE(panel.focusWidget(), days);
      }
    }
    // "45" was added once and is selected.
    QCOMPARE(days->count(), items + 1);
    // The selected item is the added "45", not only the edit text.
    QCOMPARE(days->itemText(days->currentIndex()), QStringLiteral("45"));
  }

  // While the entries fail their checks, neither picking another relationship nor leaving the tab
  // goes through. A warning names the relationship, and the selection, the current relationship
  // and the tab all stay as they were.
  void InvalidEntriesKeepTheRelationshipAndTheTab() {
    ScratchProject scratch;
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QVERIFY(window.OpenProjectFile(scratch.Project()));
    window.SelectTab(MainWindow::kRelationshipsTab);
    auto* selector = Child<QComboBox>(window, "cmbCriterionSelector");
    const QString first = selector->currentText();
    // Checks the water-year-range query with a start year and an empty end year, which is the
    // "water year range end empty" problem from the checks test.
    Child<QCheckBox>(window, "cbTimeSeriesSpec(1)")->setChecked(true);
    Child<QLineEdit>(window, "txtTsWyRange(0)")->setText(QStringLiteral("1990"));
    Child<QLineEdit>(window, "txtTsWyRange(1)")->clear();
    const QString message = QStringLiteral("Missing water year range (") + first + QStringLiteral(").");
    {
      // Each answerer lives only for its block, so its timer stops and cannot answer a box meant
      // for the next step.
      ModalAnswerer answers({QStringLiteral("OK")});
      selector->setCurrentIndex(1);
      // Read right after setCurrentIndex returns, so the warning was shown and answered inside the
      // selection change, before the selection was put back.
      QCOMPARE(answers.Seen().size(), 1);
      QCOMPARE(answers.Seen().at(0).text, message);
    }
    QCOMPARE(selector->currentText(), first);
    QCOMPARE(QString::fromStdString(window.Holder().CurrentCriterion()->CriterionName()), first);
    // Focus goes to the field named by the problem, the empty end year.
    QTRY_COMPARE(window.focusWidget(), Child<QLineEdit>(window, "txtTsWyRange(1)"));
    {
      ModalAnswerer answers({QStringLiteral("OK")});
      window.SelectTab(MainWindow::kPropertiesTab);
      QCOMPARE(answers.Seen().size(), 1);
    }
    // The tab widget is named SSTab1, and the attempt to switch to Properties left it on
    // Relationships.
    QCOMPARE(Child<QTabWidget>(window, "SSTab1")->currentIndex(), static_cast<int>(MainWindow::kRelationshipsTab));
    // Mended, the next relationship is shown and the first keeps the new range.
    Child<QLineEdit>(window, "txtTsWyRange(1)")->setText(QStringLiteral("1995"));
    // With the range complete, the change goes through, and the first relationship keeps the range
    // that was typed before leaving it.
    selector->setCurrentIndex(1);
    QCOMPARE(QString::fromStdString(window.Holder().CurrentCriterion()->CriterionName()), selector->currentText());
    const Criterion& stored = *window.Holder().Project()->Criterion(first.toStdString());
    QCOMPARE(stored.TimeSeriesSpec().SpecType(), tsRange);
    QCOMPARE(stored.TimeSeriesSpec().WaterYearTo(), std::string("1995"));
  }

  // Adding, duplicating, renaming and clearing, each through the dialogs the window opens, with
  // the selector and the current relationship following every change.
  void AddsDuplicatesRenamesAndClearsRelationships() {
    ShownProject shown(MainWindow::kRelationshipsTab);
    MainWindow& window = shown.window;
    ModelData& project = shown.Project();
    const std::int32_t count = project.CriterionCount();
    const QString first = QString::fromStdString(project.CriterionByIndex(1)->CriterionName());
    // Fills the name dialog and clicks OK at once, instead of queueing the click as NameAnswers
    // does.
    auto name_with = [](const QString& name) {
      return [name](QDialog& dialog) {
        dialog.findChild<QLineEdit*>("txtName")->setText(name);
        dialog.findChild<QPushButton*>("cmdOK")->click();
      };
    };
    {
      // A taken name is asked again after Yes.
      ModalAnswerer answers({QStringLiteral("Yes")});
      // Counts the name dialogs. The first gets the existing first name, so the "already exists"
      // box appears and is answered Yes. The second name dialog gets "Added". Seen holds the first
      // name dialog, then that box, then the second name dialog.
      int asked = 0;
      answers.SetAction([&](QDialog& dialog) { name_with(asked++ == 0 ? first : QStringLiteral("Added"))(dialog); });
      window.AddRelationship();
      QCOMPARE(asked, 2);
      QCOMPARE(answers.Seen().at(1).text,
               QStringLiteral("A relationship already exists with this name. Would you like to enter a new name?"));
    }
    QCOMPARE(project.CriterionCount(), count + 1);
    auto* selector = Child<QComboBox>(window, "cmbCriterionSelector");
    QCOMPARE(selector->currentText(), QStringLiteral("Added"));
    const std::shared_ptr<Criterion> added = window.Holder().CurrentCriterion();
    QCOMPARE(QString::fromStdString(added->CriterionName()), QStringLiteral("Added"));

    // Only the form field is edited, yet the copy carries the description, so duplicating takes
    // what the form shows.
    Child<QLineEdit>(window, "txtCriterionDescription")->setText(QStringLiteral("copied along"));
    {
      // No captions: any message box that appears is rejected, so the action must handle the only
      // dialog expected.
      ModalAnswerer answers({});
      QString preset;
      answers.SetAction([&](QDialog& dialog) {
        // The duplicate's name dialog comes filled with the current name plus " - Copy", and OK
        // accepts it unchanged.
        preset = dialog.findChild<QLineEdit*>("txtName")->text();
        dialog.findChild<QPushButton*>("cmdOK")->click();
      });
      window.DuplicateRelationship();
      QCOMPARE(preset, QStringLiteral("Added - Copy"));
    }
    const std::shared_ptr<Criterion> copy = window.Holder().CurrentCriterion();
    QCOMPARE(copy->Description(), std::string("copied along"));
    // The copy is a separate relationship with its own ID, not a second name for the same one.
    QVERIFY(copy->ID() != added->ID());
    QCOMPARE(selector->currentText(), QStringLiteral("Added - Copy"));

    {
      ModalAnswerer answers({});
      answers.SetAction(name_with(QStringLiteral("Renamed")));
      window.RenameRelationship();
    }
    QCOMPARE(copy->CriterionName(), std::string("Renamed"));
    QCOMPARE(selector->currentText(), QStringLiteral("Renamed"));
    // The old name leaves the selector instead of standing next to the new one.
    QVERIFY(selector->findText(QStringLiteral("Added - Copy")) < 0);

    // Set on the relationship directly; clearing empties the form's boxes and keeps the name.
    copy->SetStatisticalQueryWanted(1, true);
    window.ClearRelationshipFields();
    QVERIFY(!Child<QCheckBox>(window, "cbStatisticalQueryWanted(1)")->isChecked());
    QCOMPARE(copy->CriterionName(), std::string("Renamed"));
  }

  // Reordering through the list dialog and deleting with its confirmation.
  void ReordersAndDeletesRelationships() {
    ShownProject shown(MainWindow::kRelationshipsTab);
    MainWindow& window = shown.window;
    ModelData& project = shown.Project();
    std::vector<std::string> names = project.CriterionNames();
    {
      ModalAnswerer answers({});
      answers.SetAction([](QDialog& dialog) {
        // The last relationship moves to the top.
        auto* list = dialog.findChild<QListWidget*>("lstItems");
        // The last row is selected and Up is pressed once per row. That is one press more than
        // needed, and the expected order shows the last name ending at the top.
        list->setCurrentRow(list->count() - 1);
        for (int i = 0; i < list->count(); ++i) dialog.findChild<QPushButton*>("cmdUp")->click();
        dialog.findChild<QPushButton*>("OKButton")->click();
      });
      window.ReorderRelationships();
    }
    // A reverse rotation by one moves the last name to the front, for example [a, b, c] becomes
    // [c, a, b].
    std::rotate(names.rbegin(), names.rbegin() + 1, names.rend());
    QCOMPARE(project.CriterionNames(), names);
    auto* selector = Child<QComboBox>(window, "cmbCriterionSelector");
    QCOMPARE(selector->itemText(0).toStdString(), names.front());

    // The selected relationship is the one DeleteRelationship acts on.
    const QString doomed = selector->currentText();
    {
      // Cancel in the question leaves the relationship.
      ModalAnswerer answers({QStringLiteral("OK"), QStringLiteral("Cancel")});
      // The first box, titled "Delete Relationship", gets OK. The second, a Warning, gets Cancel,
      // and that leaves the relationship in the project.
      window.DeleteRelationship();
      QCOMPARE(answers.Seen().size(), 2);
      QCOMPARE(answers.Seen().at(0).title, QStringLiteral("Delete Relationship"));
      QCOMPARE(answers.Seen().at(1).title, QStringLiteral("Warning"));
    }
    QVERIFY(project.CriterionExists(doomed.toStdString()));
    {
      // OK to both boxes deletes it. The selector then has one name fewer and returns to its first
      // item, which becomes the current relationship.
      ModalAnswerer answers({QStringLiteral("OK"), QStringLiteral("OK")});
      window.DeleteRelationship();
    }
    QVERIFY(!project.CriterionExists(doomed.toStdString()));
    // One item fewer than the names read before the reorder, which the reorder left the same in
    // number.
    QCOMPARE(selector->count(), static_cast<int>(names.size()) - 1);
    QCOMPARE(selector->currentIndex(), 0);
    QCOMPARE(window.Holder().CurrentCriterion()->CriterionName(), selector->currentText().toStdString());
  }

  // The fixture's only relationship, "Median annual peak", is referenced by the combo "Habitat" as
  // primary and connected layer, and by a spatial output entry with file names. After renaming it
  // to "Peak", every reference carries the new name and keeps its file.
  void RenamingARelationshipCarriesItsMapsAndComboLayers() {
    ScratchProject scratch;
    scratch.Edit(kNoCombosNorMaps, QStringLiteral(R"(<ProjectComboRelationships>
<ProjectComboRelationship Name="Habitat"><ProjectPrimaryLayer Name="Median annual peak"/><ProjectConnectedLayers>
<ProjectConnectedLayer Name="Median annual peak" Action="clip"/></ProjectConnectedLayers></ProjectComboRelationship>
</ProjectComboRelationships>
<GeoQuor><FlowRegimes><FlowRegime ID="1"><Identifier>Reference</Identifier><Relationships>
<Relationship ID="1" Name="Median annual peak"><Tags/><OtherMaps><Filename>peak.shp</Filename></OtherMaps></Relationship>
</Relationships><ComboRelationships><ComboRelationship ID="9" Name="Habitat">
<PrimaryLayer Name="Median annual peak"><Filename>primary.shp</Filename></PrimaryLayer><ConnectedLayers>
<ConnectedLayer Name="Median annual peak" Action="clip"><Filename>connected.shp</Filename></ConnectedLayer>
</ConnectedLayers></ComboRelationship></ComboRelationships></FlowRegime></FlowRegimes></GeoQuor>)"));
    MainWindow window;
    window.show();
    QVERIFY(window.OpenProjectFile(scratch.Project()));
    window.SelectTab(MainWindow::kRelationshipsTab);
    {
      // Types "Peak" into the name dialog and presses OK. Held by unique_ptr for this block only.
      const std::unique_ptr<ModalAnswerer> answers = NameAnswers({QStringLiteral("Peak")}, {});
      window.RenameRelationship();
    }
    // The combo panel's primary layer already shows the new name before saving.
    QCOMPARE(Child<QComboBox>(window, "cboPrimaryLayer")->currentText(), QStringLiteral("Peak"));
    QVERIFY(window.Save());

    pugi::xml_document saved;
    QVERIFY(saved.load_file(scratch.Project().toStdString().c_str()));
    // Spatial outputs are found under the regime whose Identifier is "Reference", and combo layers
    // under "Habitat" inside it.
    const std::string regime = "/QuorModel/GeoQuor/FlowRegimes/FlowRegime[Identifier='Reference']";
    const std::string combo = regime + "/ComboRelationships/ComboRelationship[@Name='Habitat']";
    struct Kept {
      std::string path;
      const char* text;
    };
    for (const Kept& kept : {Kept{regime + "/Relationships/Relationship[@Name='Peak']/OtherMaps/Filename", "peak.shp"},
                             Kept{combo + "/PrimaryLayer[@Name='Peak']/Filename", "primary.shp"},
                             Kept{combo + "/ConnectedLayers/ConnectedLayer[@Name='Peak']/Filename", "connected.shp"},
                             Kept{"//ProjectComboRelationship/ProjectPrimaryLayer/@Name", "Peak"},
                             Kept{"//ProjectComboRelationship//ProjectConnectedLayer/@Name", "Peak"}}) {
      const pugi::xpath_node found = saved.select_node(kept.path.c_str());
      // Paths ending in @Name select an attribute, the others an element whose text is the
      // expected file name.
      const std::string text = found.attribute() ? found.attribute().value() : found.node().text().get();
      QVERIFY2(text == kept.text, kept.path.c_str());
    }
  }

  // Two combo relationships refer to "Median annual peak": Habitat as a connected layer and Refuge
  // as its primary layer. Deleting that relationship takes the layer out of Habitat and leaves
  // Refuge empty.
  void DeletingARelationshipTakesItsLayersFromEveryCombo() {
    ScratchProject scratch;
    scratch.Edit(kNoCombosNorMaps, QStringLiteral(R"(<ProjectComboRelationships>
<ProjectComboRelationship Name="Habitat"><ProjectPrimaryLayer Name="Winter mean in the peak year"/>
<ProjectConnectedLayers><ProjectConnectedLayer Name="Median annual peak" Action="intersect"/>
<ProjectConnectedLayer Name="Summer mean flow" Action="clip"/></ProjectConnectedLayers></ProjectComboRelationship>
<ProjectComboRelationship Name="Refuge"><ProjectPrimaryLayer Name="Median annual peak"/><ProjectConnectedLayers>
<ProjectConnectedLayer Name="Summer mean flow" Action="clip"/></ProjectConnectedLayers></ProjectComboRelationship>
</ProjectComboRelationships><GeoQuor><FlowRegimes/></GeoQuor>)"));
    MainWindow window;
    window.show();
    QVERIFY(window.OpenProjectFile(scratch.Project()));
    window.SelectTab(MainWindow::kRelationshipsTab);
    // The first relationship shown is the one to be deleted.
    QCOMPARE(window.Holder().CurrentCriterion()->CriterionName(), std::string("Median annual peak"));
    {
      // One OK for the delete box and one for the warning that follows it, as in
      // ReordersAndDeletesRelationships.
      ModalAnswerer answers({QStringLiteral("OK"), QStringLiteral("OK")});
      window.DeleteRelationship();
    }
    // Saving stores the combo panel, which shows Habitat: it must not bring the layer back.
    QVERIFY(window.Save());
    // The saved file is read into a fresh model, so the checks see what was written and not the
    // window's copy in memory.
    ModelData saved;
    saved.ReadFrom(scratch.Project().toStdString());
    const ProjComboRel& habitat = *saved.ComboRel("Habitat");
    QCOMPARE(habitat.PrimaryLayerName(), std::string("Winter mean in the peak year"));
    QCOMPARE(habitat.ConnectedLayerCount(), 1);
    QCOMPARE(habitat.ConnectedLayerByIndex(1)->Name(), std::string("Summer mean flow"));
    // Losing its primary layer empties a combo relationship.
    const ProjComboRel& refuge = *saved.ComboRel("Refuge");
    QCOMPARE(refuge.PrimaryLayerName(), std::string());
    QCOMPARE(refuge.ConnectedLayerCount(), 0);
  }
};

}  // namespace quor::ui

// Runs every slot of RelationshipsTest through RunWindowTest with the command-line arguments and
// returns its result.
int main(int argc, char** argv) { return quor::ui::RunWindowTest<quor::ui::RelationshipsTest>(argc, argv); }
#include "relationships_test.moc"
