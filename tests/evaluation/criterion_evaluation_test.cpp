// Relationship evaluation: the query and analysis each setting chooses, the check of settings, the
// water-year selection and what the evaluation's outcome keeps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/error.h"
#include "engine/evaluation/criterion_evaluation.h"
#include "tests/evaluation/evaluation_fixture.h"
#include "tests/support/expect_error.h"

namespace quor {
namespace {

constexpr int kDuration = 1;
constexpr int kChange = 2;

// Which value of the result a case checks: a stage selection without a rating curve has no flow.
enum class Checked { kQ, kZ };

struct CodeCase {
  std::string code;
  bool duration;
  bool change;
  bool analysis;
  bool frequency;
  std::int32_t duration_days;
  enuTsSpecType type;
  std::string year;
  bool stage;
  enuParmSelections parameter;
  Checked checked;
  float expected;
};

// Seasons 01/10-01/12; flows (stages) of 01/08..01/16:
//   2001: 1 1 2 6 4 3 1 1 1   (1 1 5 4 3 2 1 1 1)
//   2002: 1 1 8 4 7 3 1 1 1   (1 1 2 6 5 1 1 1 1)
//   2003: 1 1 5 10 1 2 1 1 1  (1 1 3 3 3 3 1 1 1)
// A median of three Weibull positions is rank (3+1)*0.5 = 2, of nine rank (9+1)*0.5 = 5.
const std::vector<CodeCase> kCodeCases = {
    // Season days 2 6 4, 8 4 7, 5 10 1: 47/9.
    {"QPEN", false, false, false, false, 0, tsEntireRecord, "", false, psUseNone, Checked::kQ, 47.0F / 9.0F},
    // Peaks 6, 8, 10: median 8.
    {"QPEF", false, false, true, true, 0, tsEntireRecord, "", false, psUseNone, Checked::kQ, 8.0F},
    // One-day windows: the nine days sorted 1 2 4 4 5 6 7 8 10, fifth 5.
    {"QPED", false, false, true, false, 0, tsEntireRecord, "", false, psUseNone, Checked::kQ, 5.0F},
    // 2002, 3-day means from each day (8+4+7)/3, (4+7+3)/3, (7+3+1)/3: largest 19/3.
    {"QDEN", true, false, false, false, 3, tsIndividual, "2002", false, psUseNone, Checked::kQ, 19.0F / 3.0F},
    // Largest 3-day means 13/3, 19/3, 16/3: median 16/3.
    {"QDEF", true, false, true, true, 3, tsEntireRecord, "", false, psUseNone, Checked::kQ, 16.0F / 3.0F},
    // All nine 3-day means 4 13/3 8/3, 19/3 14/3 11/3, 16/3 13/3 4/3: fifth smallest 13/3.
    {"QDED", true, false, true, false, 3, tsEntireRecord, "", false, psUseNone, Checked::kQ, 13.0F / 3.0F},
    // 2003 from the season's end: 1-2 = -1 within, 10-1 = 9 a fall above 2: the run starts 01/12, flow 1.
    {"QCENPQ", false, true, false, false, 0, tsIndividual, "2003", false, psUseFlow, Checked::kQ, 1.0F},
    // 2003 stages 3 3 3 3 never fall: the run starts 01/10, stage 3.
    {"QCENPZ", false, true, false, false, 0, tsIndividual, "2003", true, psUseStage, Checked::kZ, 3.0F},
    // Runs start 01/10 (2001, flow 2), past 01/12 (2002: 7-3 = 4, flow 0), 01/12 (2003, flow 1): median 1.
    {"QCEFPQ", false, true, true, true, 0, tsEntireRecord, "", false, psUseFlow, Checked::kQ, 1.0F},
    // On stage: 2001 01/10 (flow 2, stage 5), 2002 past the end (0, 0), 2003 01/10 (5, 3); ranked by
    // flow 0 2 5, the second holds stage 5.
    {"QCEFPZ", false, true, true, true, 0, tsEntireRecord, "", true, psUseStage, Checked::kZ, 5.0F},
    // 2001 2-day means from 01/10: 4 5 3.5 2; falls 1.5, 1.5, -1 never above 2: the first window, 4.
    {"QBENPQ", true, true, false, false, 2, tsIndividual, "2001", false, psUseFlow, Checked::kQ, 4.0F},
    // 2001 2-day stage means 4.5 3.5 2.5 1.5 fall by 1 each: the first window, stage 4.5.
    {"QBENPZ", true, true, false, false, 2, tsIndividual, "2001", true, psUseStage, Checked::kZ, 4.5F},
    // 2001 4; 2002 means 6 5.5 5 2, last fall 3: 0; 2003 means 7.5 5.5 1.5 1.5, fall 4 before
    // 01/12: 1.5. Median 1.5.
    {"QBEFPQ", true, true, true, true, 2, tsEntireRecord, "", false, psUseFlow, Checked::kQ, 1.5F},
    // On stage means: 2001 first window (flow 4, stage 4.5); 2002 stage means 4 5.5 3 1, falls 2
    // then 2.5: window 01/12 (flow 5, stage 3); 2003 3 3 3 2 never: first window (7.5, 3). Ranked by
    // flow 4 5 7.5, the second holds stage 3.
    {"QBEFPZ", true, true, true, true, 2, tsEntireRecord, "", true, psUseStage, Checked::kZ, 3.0F},
};

// The result alone, for cases that look at nothing else.
QZ ResultOf(const Criterion& criterion, QZData& data, std::int32_t prior_result_water_year = 0) {
  CriterionOutcome outcome;
  return Evaluate(criterion, data, outcome, prior_result_water_year);
}

std::shared_ptr<Criterion> RelationshipFor(const CodeCase& row) {
  std::shared_ptr<Criterion> criterion = SeasonRelationship("Rel " + row.code);
  criterion->SetStatisticalQueryWanted(kDuration, row.duration);
  criterion->SetStatisticalQueryWanted(kChange, row.change);
  criterion->SetDurationOfInundation(row.duration_days);
  criterion->SetRateOfChangeParam(row.parameter);
  TimeSeriesSpec& spec = criterion->TimeSeriesSpec();
  spec.SetSpecType(row.type);
  spec.SetWaterYearIndividual(row.year);
  spec.SetUseExceedanceFreqPct(row.analysis);
  spec.SetExceedanceIsFrequency(row.frequency);
  return criterion;
}

TEST(CriterionEvaluationTest, EveryAnalysisCodeEvaluatesToItsHandWorkedValue) {
  for (const CodeCase& row : kCodeCases) {
    SCOPED_TRACE(row.code);
    const auto data = ThreeYearData(row.stage);
    const std::shared_ptr<Criterion> criterion = RelationshipFor(row);
    CriterionOutcome outcome;
    const QZ result = Evaluate(*criterion, data->data, outcome);
    EXPECT_EQ(outcome.analysis_code, row.code);
    EXPECT_NEAR(row.checked == Checked::kQ ? result.Q() : result.Z(), row.expected, kHandTolerance);
  }
}

struct ParameterCase {
  bool stage;
  enuParmSelections parameter;
  std::string code;
  Checked checked;
  float expected;
};

TEST(CriterionEvaluationTest, ChangeOnStageNeedsStageData) {
  // Flow runs give 2, 0, 1 (median 1); stage runs the stage 5 of the middle flow; without stage data
  // a stage change never falls, so every run starts at 01/10: flows 2 8 5, median 5.
  const std::vector<ParameterCase> cases = {{false, psUseFlow, "QCEFPQ", Checked::kQ, 1.0F},
                                            {true, psUseFlow, "QCEFPQ", Checked::kQ, 1.0F},
                                            {true, psUseStage, "QCEFPZ", Checked::kZ, 5.0F},
                                            {false, psUseStage, "QCEFPQ", Checked::kQ, 5.0F}};
  for (const ParameterCase& row : cases) {
    SCOPED_TRACE(row.code + (row.stage ? " with stage" : " without stage"));
    const auto data = ThreeYearData(row.stage);
    const std::shared_ptr<Criterion> criterion = SeasonRelationship("Change");
    criterion->SetStatisticalQueryWanted(kChange, true);
    criterion->SetRateOfChangeParam(row.parameter);
    criterion->TimeSeriesSpec().SetUseExceedanceFreqPct(true);
    CriterionOutcome outcome;
    const QZ result = Evaluate(*criterion, data->data, outcome);
    EXPECT_EQ(outcome.analysis_code, row.code);
    EXPECT_NEAR(row.checked == Checked::kQ ? result.Q() : result.Z(), row.expected, kHandTolerance);
  }
}

struct SettingsCase {
  enuTsSpecType type;
  bool change;
  bool duration;
  bool analysis;
  bool frequency;
  std::optional<ErrorId> forbidden;
};

TEST(CriterionEvaluationTest, CheckOfSettingsAllowsOrForbidsEachCombination) {
  const std::vector<SettingsCase> cases = {
      {tsEntireRecord, true, false, true, true, std::nullopt},
      {tsRange, true, true, true, true, std::nullopt},
      {tsEntireRecord, true, false, true, false, ErrorId::NoDurationAnalysisAllowed},
      {tsRange, true, true, true, false, ErrorId::NoDurationAnalysisAllowed},
      {tsEntireRecord, true, false, false, false, ErrorId::InsufficientAnalysisCriteria},
      {tsRange, true, true, false, true, ErrorId::InsufficientAnalysisCriteria},
      {tsEntireRecord, false, true, true, true, std::nullopt},
      {tsRange, false, true, true, false, std::nullopt},
      {tsEntireRecord, false, true, false, true, ErrorId::InsufficientAnalysisCriteria},
      {tsEntireRecord, false, false, false, false, std::nullopt},
      {tsRange, false, false, true, false, std::nullopt},
      {tsIndividual, true, false, true, true, ErrorId::NoFrequencyOrDurationAnalysisAllowed},
      {tsCritDefined, true, true, true, false, ErrorId::NoFrequencyOrDurationAnalysisAllowed},
      {tsIndividual, true, true, false, false, std::nullopt},
      {tsCritDefined, false, true, true, true, ErrorId::NoFrequencyAnalysisAllowed},
      {tsIndividual, false, false, true, true, ErrorId::NoFrequencyAnalysisAllowed},
      {tsIndividual, false, true, true, false, std::nullopt},
      {tsCritDefined, false, false, false, true, std::nullopt},
  };
  for (const SettingsCase& row : cases) {
    SCOPED_TRACE(testing::Message() << "type " << row.type << " change " << row.change << " duration " << row.duration
                                    << " analysis " << row.analysis << " frequency " << row.frequency);
    const auto data = ThreeYearData(false);
    const std::shared_ptr<Criterion> criterion = SeasonRelationship("Settings");
    CriterionOutcome outcome;
    outcome.analysis_code = "QPEN";
    criterion->SetStatisticalQueryWanted(kChange, row.change);
    criterion->SetStatisticalQueryWanted(kDuration, row.duration);
    criterion->SetDurationOfInundation(2);
    TimeSeriesSpec& spec = criterion->TimeSeriesSpec();
    spec.SetSpecType(row.type);
    spec.SetWaterYearIndividual("2002");
    spec.SetUseExceedanceFreqPct(row.analysis);
    spec.SetExceedanceIsFrequency(row.frequency);
    if (!row.forbidden) {
      EXPECT_NO_THROW(Evaluate(*criterion, data->data, outcome, 2002));
      continue;
    }
    try {
      Evaluate(*criterion, data->data, outcome, 2002);
      ADD_FAILURE() << "expected error 930";
    } catch (const Error& error) {
      EXPECT_EQ(error.number, 930);
      EXPECT_EQ(error.description, ErrorText(*row.forbidden));
      // A forbidden combination is found before the code of the last evaluation is reset.
      EXPECT_EQ(outcome.analysis_code, "QPEN");
    }
  }
}

TEST(CriterionEvaluationTest, SingleDaySeasonForbidsAFrequencyAnalysisOfOneYear) {
  const auto data = ThreeYearData(false);
  const std::shared_ptr<Criterion> criterion = SeasonRelationship("One day");
  criterion->SetSeasonalLimit(2, "01/10");
  TimeSeriesSpec& spec = criterion->TimeSeriesSpec();
  spec.SetSpecType(tsIndividual);
  spec.SetWaterYearIndividual("2002");
  spec.SetUseExceedanceFreqPct(true);
  spec.SetExceedanceIsFrequency(false);
  ExpectError([&] { ResultOf(*criterion, data->data); }, 930, ErrorText(ErrorId::NoFrequencyAnalysisAllowed));
  // Over the whole record the same day is a duration analysis of three days: 2 8 5, median 5.
  spec.SetSpecType(tsEntireRecord);
  CriterionOutcome outcome;
  EXPECT_NEAR(Evaluate(*criterion, data->data, outcome).Q(), 5.0F, kHandTolerance);
  EXPECT_EQ(outcome.analysis_code, "QPED");
}

TEST(CriterionEvaluationTest, WaterYearSelectionNeedsItsYear) {
  const auto data = ThreeYearData(false);
  const std::shared_ptr<Criterion> criterion = SeasonRelationship("Years");
  criterion->TimeSeriesSpec().SetSpecType(tsIndividual);
  ExpectError([&] { ResultOf(*criterion, data->data); }, 705, ErrorText(ErrorId::WaterYearIndividualUnavailable));
  criterion->TimeSeriesSpec().SetSpecType(tsCritDefined);
  ExpectError([&] { ResultOf(*criterion, data->data); }, 700, ErrorText(ErrorId::PriorCritResultWaterYearUnavailable));
  // The prior relationship's year: 2002's season 8 4 7, mean 19/3.
  EXPECT_NEAR(ResultOf(*criterion, data->data, 2002).Q(), 19.0F / 3.0F, kHandTolerance);
  // A range of years: 2002 and 2003, (19 + 16) / 6.
  criterion->TimeSeriesSpec().SetSpecType(tsRange);
  criterion->TimeSeriesSpec().SetWaterYearFrom("2002");
  criterion->TimeSeriesSpec().SetWaterYearTo("2003");
  EXPECT_NEAR(ResultOf(*criterion, data->data).Q(), 35.0F / 6.0F, kHandTolerance);
}

TEST(CriterionEvaluationTest, NoSeasonInTheRecordFindsNoData) {
  const auto data = ThreeYearData(false);
  const std::shared_ptr<Criterion> criterion = SeasonRelationship("Later");
  criterion->SetStatisticalQueryWanted(kChange, true);
  criterion->TimeSeriesSpec().SetSpecType(tsIndividual);
  criterion->TimeSeriesSpec().SetWaterYearIndividual("2010");
  ExpectError([&] { ResultOf(*criterion, data->data); }, 710, ErrorText(ErrorId::NoDataSatisfyingCriteria));
}

TEST(CriterionEvaluationTest, PercentageMustBeNumericUnlessLookingUp) {
  const auto data = ThreeYearData(false);
  const std::shared_ptr<Criterion> criterion = SeasonRelationship("Lookup");
  TimeSeriesSpec& spec = criterion->TimeSeriesSpec();
  spec.SetUseExceedanceFreqPct(true);
  spec.SetExceedanceFreqPct("median");
  ExpectError([&] { ResultOf(*criterion, data->data); }, 713, ErrorText(ErrorId::InsufficientFrequencyCriteria));
  // The chance of peaks 6 8 10 exceeding 8: Weibull 1 - 2/4.
  spec.SetmblnLookup(true);
  spec.SetLookupValue("8");
  CriterionOutcome outcome;
  const QZ result = Evaluate(*criterion, data->data, outcome);
  EXPECT_EQ(outcome.analysis_code, "QPEF");
  EXPECT_NEAR(result.Freq(), 0.5F, kHandTolerance);
}

TEST(CriterionEvaluationTest, SeasonWithAnUnsetLimitIsTheWholeWaterYear) {
  const auto data = ThreeYearData(false);
  const std::shared_ptr<Criterion> criterion = SeasonRelationship("Whole");
  criterion->SetSeasonalLimit(2, "");
  // Each water year 365 days of 1 but for the January days: 2+6+4+3 - 4, 8+4+7+3 - 4, 5+10+1+2 - 4
  // above the baseline, (365*3 + 11 + 18 + 14) / 1095.
  CriterionOutcome outcome;
  EXPECT_NEAR(Evaluate(*criterion, data->data, outcome).Q(), (1095.0F + 43.0F) / 1095.0F, kHandTolerance);
  EXPECT_EQ(data->data.SeasonFrom().Formatted(), "10/01");
  EXPECT_EQ(data->data.SeasonFrom().AssociatedWY(), prevYr);
  EXPECT_EQ(data->data.SeasonTo().Formatted(), "09/30");
  EXPECT_EQ(data->data.SeasonTo().AssociatedWY(), currYr);
  // The relationship takes the whole year only when the compute stores it.
  EXPECT_EQ(criterion->SeasonalLimit(1), "01/10");
  EXPECT_EQ(criterion->SeasonalLimit(2), "");
  ASSERT_TRUE(outcome.whole_year_season);
  KeepWholeYearSeason(*criterion, outcome);
  EXPECT_EQ(criterion->SeasonalLimit(1), "10/01");
  EXPECT_EQ(criterion->SeasonalLimit(2), "09/30");
}

TEST(CriterionEvaluationTest, OutcomeKeepsTheSummaryAndTheValidWaterYears) {
  const auto data = ThreeYearData(false);
  const std::shared_ptr<Criterion> criterion = SeasonRelationship("Summary");
  criterion->TimeSeriesSpec().SetUseExceedanceFreqPct(true);
  CriterionOutcome outcome;
  Evaluate(*criterion, data->data, outcome);
  EXPECT_EQ(outcome.valid_water_years, 3);
  EXPECT_FALSE(outcome.whole_year_season);
  const pugi::xml_node summary = outcome.summary_data_dump.document_element();
  EXPECT_STREQ(summary.name(), "DataSet");
  EXPECT_STREQ(summary.attribute("qzdata").value(), "Alt 1");
  EXPECT_STREQ(summary.child("Relationship").attribute("name").value(), "Summary");
  EXPECT_STREQ(summary.child("Relationship").attribute("validwy").value(), "3");
}

}  // namespace
}  // namespace quor
