// The seasonal queries on small hand-worked records.
#include <gtest/gtest.h>

#include "engine/core/error.h"
#include "query_fixture.h"
#include "recording_observer.h"
#include "tests/support/expect_error.h"

namespace quor {
namespace {

// --- The water-year loop ---

TEST(QueryPlainTest, RecordFromJanuaryMarksTheFirstPartialYearOnly) {
  // Record 1 Jan 2000 .. 30 Sep 2001, whole water years 2000..2003: the season of 2000 starts on
  // 1 Oct 1999, before the record, so 2000 is skipped and marked; 2001 is analysed; 2002 and 2003 start
  // after the record's last day and are skipped silently.
  QueryData fixture(2000, 1, 1, 2001, 9, 30);
  fixture.Flows(2001, 3, 1, {7.0F}).Season("10/01", "09/30", "2000", "2003");
  const QZArray peaks = fixture.data.QueryPlain(true);
  ASSERT_EQ(peaks.size(), 1U);
  EXPECT_EQ(peaks[0].WY(), 2001);
  EXPECT_EQ(peaks[0].DayNumber(), Day(2001, 3, 1));
  EXPECT_EQ(fixture.data.GetAllMissingWY(), "2000");
}

TEST(QueryPlainDaysTest, SeasonAcrossTheNewYearBelongsToTheLaterWaterYear) {
  // Season 15 Nov .. 15 Mar of water year 2001: 15 Nov 2000 .. 15 Mar 2001, 121 days.
  QueryData fixture(1999, 10, 1, 2001, 9, 30);
  fixture.Season("11/15", "03/15", "2001", "2001");
  const QZArray days = fixture.data.QueryPlainDays(false);
  ASSERT_EQ(days.size(), 121U);
  EXPECT_EQ(days.front().DayNumber(), Day(2000, 11, 15));
  EXPECT_EQ(days.back().DayNumber(), Day(2001, 3, 15));
}

// --- QueryPlain ---

TEST(QueryPlainTest, MeanWeightsSeasonsByTheirLength) {
  // Season 02/01 .. 02/29: 29 days in 2000 (flow 1), 28 days in 2001 (flow 2).
  // (1 * 29 + 2 * 28) / 57 = 85 / 57 = 1.4912281, not the plain 1.5.
  QueryData fixture(1999, 10, 1, 2001, 9, 30);
  fixture.Season("02/01", "02/29");
  for (int day = 1; day <= 28; ++day) fixture.Flows(2001, 2, day, {2.0F});
  const QZArray mean = fixture.data.QueryPlain(false);
  ASSERT_EQ(mean.size(), 1U);
  EXPECT_NEAR(mean[0].Q(), 1.4912281F, kHandTolerance);
  EXPECT_FALSE(mean[0].DateMeaningful());
}

TEST(QueryPlainTest, PeakTieKeepsTheEarlierDay) {
  // Flows 3, 7, 5, 7, 2 on 1..5 Oct 1999: the peak 7 first falls on 2 Oct.
  QueryData fixture(1999, 10, 1, 1999, 10, 31);
  fixture.Flows(1999, 10, 1, {3, 7, 5, 7, 2}).Season("10/01", "10/05", "2000", "2000");
  const QZArray peaks = fixture.data.QueryPlain(true);
  ASSERT_EQ(peaks.size(), 1U);
  EXPECT_EQ(peaks[0].Q(), 7.0F);
  EXPECT_EQ(peaks[0].DayNumber(), Day(1999, 10, 2));
}

TEST(QueryPlainTest, SeasonWithMissingFlowIsLeftOutAndMarked) {
  // With missing-data checking, 2000's season (1, -901, 1) is left out: the mean is 2001's 4.
  QueryData fixture(1999, 10, 1, 2000, 10, 31);
  fixture.Flows(1999, 10, 2, {-901}).Flows(2000, 10, 1, {4, 4, 4}).Season("10/01", "10/03");
  fixture.data.SetCheckMissing(true);
  const QZArray mean = fixture.data.QueryPlain(false);
  EXPECT_EQ(mean.at(0).Q(), 4.0F);
  EXPECT_EQ(fixture.data.GetAllMissingWY(), "2000");
}

TEST(QueryPlainTest, NoContributingSeasonFails) {
  QueryData fixture(1999, 10, 1, 1999, 10, 31);
  fixture.Flows(1999, 10, 1, {-901}).Season("10/01", "10/03", "2000", "2000");
  fixture.data.SetCheckMissing(true);
  ExpectError([&] { fixture.data.QueryPlain(false); }, ErrorId::NoSeasonForMean);
}

// --- QueryByDuration ---

struct DurationCase {
  enuDurCompTypes window;
  enuDurCompTypes selection;
  float window_percent;
  float selection_percent;
  float flow;
  int day;  // October 1999
};

// Flows 1..7 Oct 1999: 4, 2, 6, 1, 4, 2, 9; season 10/01 .. 10/05, three-day windows starting on
// 1..5 Oct:
//   start  days     mean       min max median 50%-percentile (x = 1.5 between sorted 1st and 2nd)
//   1      4 2 6    4          2   6   4      3
//   2      2 6 1    3          1   6   2      1.5
//   3      6 1 4    3.6666667  1   6   4      2.5
//   4      1 4 2    2.3333333  1   4   2      1.5
//   5      4 2 9    5          2   9   4      3
class DurationTrialsTest : public testing::TestWithParam<DurationCase> {};

TEST_P(DurationTrialsTest, SelectsOverTheSeasonsWindows) {
  const DurationCase& c = GetParam();
  QueryData fixture(1999, 10, 1, 1999, 10, 31);
  fixture.Flows(1999, 10, 1, {4, 2, 6, 1, 4, 2, 9}).Season("10/01", "10/05", "2000", "2000");
  typDurationSpec doi;
  doi.DurationOfInundation = 3.0F;
  doi.DurComputeType = {c.window, c.selection};
  doi.DurUserDefine = {c.window_percent, c.selection_percent};
  const QZArray results = fixture.data.QueryByDuration(doi);
  ASSERT_EQ(results.size(), 1U);
  EXPECT_NEAR(results[0].Q(), c.flow, kHandTolerance);
  EXPECT_EQ(results[0].DayNumber(), Day(1999, 10, c.day));
}

INSTANTIATE_TEST_SUITE_P(
    HandWorked, DurationTrialsTest,
    testing::Values(
        // Means 4, 3, 3.67, 2.33, 5: the largest is 5 (start 5), the smallest 2.33 (start 4).
        DurationCase{dcMean, dcMaximum, 0, 0, 5.0F, 5}, DurationCase{dcMean, dcMinimum, 0, 0, 2.3333333F, 4},
        // Maxima 6, 6, 6, 4, 9: the smallest is 4 (start 4).
        DurationCase{dcMaximum, dcMinimum, 0, 0, 4.0F, 4},
        // Minima 2, 1, 1, 1, 2: ties go to the later trial, start 5 for the largest and 4 for the smallest.
        DurationCase{dcMinimum, dcMaximum, 0, 0, 2.0F, 5}, DurationCase{dcMinimum, dcMinimum, 0, 0, 1.0F, 4},
        // Medians 4, 2, 4, 2, 4: mean 16 / 5 = 3.2, dated on the first trial.
        DurationCase{dcmedian, dcMean, 0, 0, 3.2F, 1},
        // Means sorted 2.33, 3, 3.67, 4, 5: median 3.6666667.
        DurationCase{dcMean, dcmedian, 0, 0, 3.6666667F, 1},
        // Maxima sorted 4, 6, 6, 6, 9: median 6.
        DurationCase{dcMaximum, dcmedian, 0, 0, 6.0F, 1},
        // 50-percentiles 3, 1.5, 2.5, 1.5, 3: the largest, 3, is tied by starts 1 and 5; the later wins.
        DurationCase{dcUserDefined, dcMaximum, 50, 0, 3.0F, 5},
        // 60 percent of the five means: x = 3, between sorted 3rd (3.67) and 4th (4) at 3: 3.6666667.
        DurationCase{dcMean, dcUserDefined, 0, 60, 3.6666667F, 1}));

TEST(QueryByDurationTest, ZeroDurationIsTakenAsOneAndWrittenBack) {
  QueryData fixture(1999, 10, 1, 1999, 10, 31);
  fixture.Flows(1999, 10, 1, {4, 2, 6}).Season("10/01", "10/03", "2000", "2000");
  typDurationSpec doi;
  doi.DurComputeType = {dcMean, dcMaximum};
  const QZArray results = fixture.data.QueryByDuration(doi);
  EXPECT_EQ(doi.DurationOfInundation, 1.0F);
  EXPECT_EQ(results.at(0).Q(), 6.0F);
}

TEST(QueryByDurationTest, UnknownComputeTypeFails) {
  QueryData fixture(1999, 10, 1, 1999, 10, 31);
  fixture.Season("10/01", "10/03", "2000", "2000");
  typDurationSpec doi;
  doi.DurationOfInundation = 2.0F;
  doi.DurComputeType = {dcNone, dcMean};
  ExpectError([&] { fixture.data.QueryByDuration(doi); }, ErrorId::InvalidComputeTime);
  doi.DurComputeType = {dcMean, dcNone};
  ExpectError([&] { fixture.data.QueryByDuration(doi); }, ErrorId::InvalidComputeTime);
}

TEST(QueryByDurationTest, MissingDayMarksTheSeason) {
  // With checking, the -901 on 3 Oct voids the flow of every window over it: the season's flow is
  // -901 and flagged, and its stage too since the data set has stage.
  QueryData fixture(1999, 10, 1, 1999, 10, 31, true);
  fixture.Flows(1999, 10, 3, {-901}).Season("10/01", "10/05", "2000", "2000");
  fixture.data.SetCheckMissing(true);
  typDurationSpec doi;
  doi.DurationOfInundation = 2.0F;
  doi.DurComputeType = {dcMean, dcMaximum};
  const QZ result = fixture.data.QueryByDuration(doi).at(0);
  EXPECT_EQ(result.Q(), kMissingValue);
  EXPECT_EQ(result.Z(), kMissingValue);
  EXPECT_TRUE(result.HasMissingDataQ());
  EXPECT_TRUE(result.HasMissingDataZ());
}

TEST(QueryByDurationTest, WholeYearWindowOfASingleDaySeasonFollowsTheLeapYear) {
  // Single-day season 10/01 with 366 days: water year 2000 starts 1 Oct 1999 and the next season starts
  // in 2000, a leap year, so the window is 366 days; for 2001 it is 365 (next season starts in 2001).
  // Flow 1 everywhere except 1 Oct 2000 (flow 367) and 1 Oct 2001 (flow 366):
  //   2000: days 1 Oct 1999 .. 30 Sep 2000 (366 days), all 1, mean 1;
  //   2001: days 1 Oct 2000 .. 30 Sep 2001 (365 days), (367 + 364) / 365 = 2.0027397.
  QueryData fixture(1999, 10, 1, 2002, 12, 31);
  fixture.Flows(2000, 10, 1, {367}).Flows(2001, 10, 1, {366}).Season("10/01", "10/01", "2000", "2001");
  typDurationSpec doi;
  doi.DurationOfInundation = 366.0F;
  doi.DurComputeType = {dcMean, dcMean};
  const QZArray results = fixture.data.QueryByDuration(doi);
  ASSERT_EQ(results.size(), 2U);
  EXPECT_NEAR(results[0].Q(), 1.0F, kHandTolerance);
  EXPECT_NEAR(results[1].Q(), 2.0027397F, kHandTolerance);
}

TEST(QueryByDurationTest, FebruaryWindowOfASingleDaySeasonShortensInACommonYear) {
  // Single-day season 02/01 with 29 days: 2001's February has 28 days, so the window stops on 28 Feb and
  // the 1 March flow of 30 stays out; in 2000 the window ends on 29 Feb (flow 30 on 1 March is out too).
  QueryData fixture(1999, 10, 1, 2001, 9, 30);
  fixture.Flows(2000, 3, 1, {30}).Flows(2001, 3, 1, {30}).Season("02/01", "02/01");
  typDurationSpec doi;
  doi.DurationOfInundation = 29.0F;
  doi.DurComputeType = {dcMean, dcMean};
  EXPECT_EQ(FlowsOf(fixture.data.QueryByDuration(doi)), (std::vector<float>{1.0F, 1.0F}));
}

TEST(QueryByDurationTest, ReportsSeasonTrialsAndAnnualValuesToTheDocument) {
  QueryData fixture(1999, 10, 1, 1999, 10, 31);
  fixture.Flows(1999, 10, 1, {4, 2, 6, 1, 4, 2, 9}).Season("10/01", "10/05", "2000", "2000");
  RecordingObserver& recorder = Record(fixture.data);
  typDurationSpec doi;
  doi.DurationOfInundation = 3.0F;
  doi.DurComputeType = {dcMean, dcMaximum};
  fixture.data.QueryByDuration(doi);
  EXPECT_EQ(recorder.options_calc_type, dcMean);
  ASSERT_EQ(recorder.seasons.size(), 1U);
  const RecordedSeason& season = recorder.seasons[0];
  // Days 1..7 Oct shown; the two after the season's last day are beyond it.
  ASSERT_EQ(season.days.size(), 7U);
  EXPECT_FALSE(season.days[4].beyond);
  EXPECT_TRUE(season.days[5].beyond);
  EXPECT_TRUE(season.days[6].beyond);
  EXPECT_EQ(season.days[6].flow, 9.0F);
  ASSERT_EQ(season.trials.size(), 5U);
  EXPECT_EQ(season.trials[0].first, Day(1999, 10, 1));
  EXPECT_NEAR(*season.trials[2].second, 3.6666667F, kHandTolerance);
  ASSERT_TRUE(season.result);
  EXPECT_EQ(season.result->Q(), 5.0F);
  ASSERT_EQ(recorder.annual.size(), 1U);
  EXPECT_EQ(recorder.annual[0].water_year, 2000);
}

// --- QueryByDurationDays ---

TEST(QueryByDurationDaysTest, ZeroDaysGivesEachDaysOwnValues) {
  QueryData fixture(1999, 10, 1, 1999, 10, 31);
  fixture.Flows(1999, 10, 1, {4, 2, 6}).Season("10/01", "10/03", "2000", "2000");
  EXPECT_EQ(FlowsOf(fixture.data.QueryByDurationDays(0, dtAverageLow)), (std::vector<float>{4, 2, 6}));
}

TEST(QueryByDurationDaysTest, MeansOfWindowsFromEachSeasonDay) {
  // Flows 4, 2, 6, 1 from 1 Oct; two-day windows from 1..3 Oct: 3, 4, 3.5. With checking, a missing
  // 3 Oct voids the windows from 2 and 3 Oct.
  QueryData fixture(1999, 10, 1, 1999, 10, 31);
  fixture.Flows(1999, 10, 1, {4, 2, 6, 1}).Season("10/01", "10/03", "2000", "2000");
  EXPECT_EQ(FlowsOf(fixture.data.QueryByDurationDays(2, dtAverageLow)), (std::vector<float>{3, 4, 3.5F}));
  fixture.Flows(1999, 10, 3, {-901});
  fixture.data.SetCheckMissing(true);
  const QZArray days = fixture.data.QueryByDurationDays(2, dtAverageLow);
  EXPECT_EQ(FlowsOf(days), (std::vector<float>{3, -901, -901}));
  EXPECT_TRUE(days[1].HasMissingDataQ());
  EXPECT_EQ(days[2].DayNumber(), Day(1999, 10, 3));
}

// --- QueryByChange ---

struct ChangeCase {
  const char* name;
  std::vector<float> flows;  // 1..6 Oct 1999; the season is 1..5 Oct
  enuRecCalcTypes calc_type;
  float flow;
  int day;
};

// Days 2, threshold 0.5; each window runs from its day c to c + 1 and changes by flow(c) - flow(c + 1).
class ChangeScanDailyTest : public testing::TestWithParam<ChangeCase> {};

TEST_P(ChangeScanDailyTest, FindsTheTrailingRunWithinTheThreshold) {
  const ChangeCase& c = GetParam();
  QueryData fixture(1999, 9, 1, 1999, 10, 31);
  fixture.Flows(1999, 10, 1, c.flows).Season("10/01", "10/05", "2000", "2000");
  const QZArray results = fixture.data.QueryByChange(0.5F, 2, c.calc_type, psUseFlow);
  ASSERT_EQ(results.size(), 1U);
  EXPECT_EQ(results[0].Q(), c.flow);
  EXPECT_EQ(results[0].DayNumber(), Day(1999, 10, c.day));
}

INSTANTIATE_TEST_SUITE_P(
    HandWorked, ChangeScanDailyTest,
    testing::Values(
        // 12 on 4 Oct, 10 on 5 and 6 Oct: window 5 Oct changes 0 (passes), window 4 Oct changes 2 (stops);
        // the result is the season's last day, 10 on 5 Oct.
        ChangeCase{"FallingExample", {20, 16, 14, 12, 10, 10}, rtFalling, 10, 5},
        // Window 5 Oct already falls by 5: flow 0, dated on the season's last day.
        ChangeCase{"LastWindowExceeds", {20, 16, 14, 12, 10, 5}, rtFalling, 0, 5},
        // Every window stays within the threshold: the run reaches back to the season's first day.
        ChangeCase{"WholeSeasonWithin", {3, 3, 3, 3, 3, 3}, rtFalling, 3, 1},
        // Rising: windows 5 and 4 Oct rise by 0; window 3 Oct rises 4 -> 5 by 1 and stops: 4 Oct's 5.
        ChangeCase{"Rising", {1, 2, 4, 5, 5, 5}, rtRising, 5, 4},
        // Absolute: the fall of 2 on window 4 Oct counts as a change of 2.
        ChangeCase{"Absolute", {3, 3, 3, 7, 5, 5}, rtAbsoluteValue, 5, 5}),
    [](const testing::TestParamInfo<ChangeCase>& case_info) { return std::string(case_info.param.name); });

TEST(QueryByChangeTest, ReportsDeltasInScanOrder) {
  QueryData fixture(1999, 9, 1, 1999, 10, 31);
  fixture.Flows(1999, 10, 1, {20, 16, 14, 12, 10, 10}).Season("10/01", "10/05", "2000", "2000");
  RecordingObserver& recorder = Record(fixture.data);
  fixture.data.QueryByChange(0.5F, 2, rtFalling, psUseFlow);
  const RecordedSeason& season = recorder.seasons.at(0);
  ASSERT_EQ(season.deltas.size(), 2U);
  EXPECT_EQ(season.deltas[0], (std::pair<std::int32_t, std::optional<float>>{Day(1999, 10, 5), 0.0F}));
  EXPECT_EQ(season.deltas[1], (std::pair<std::int32_t, std::optional<float>>{Day(1999, 10, 4), 2.0F}));
  EXPECT_EQ(season.days.size(), 6U);
  EXPECT_TRUE(season.days[5].beyond);
  EXPECT_EQ(recorder.options_parm_selection, psUseFlow);
}

TEST(QueryByChangeTest, MissingDayMarksTheSeason) {
  QueryData fixture(1999, 9, 1, 1999, 10, 31);
  fixture.Flows(1999, 10, 2, {-901}).Season("10/01", "10/05", "2000", "2000");
  fixture.data.SetCheckMissing(true);
  const QZ result = fixture.data.QueryByChange(0.5F, 2, rtFalling, psUseFlow).at(0);
  EXPECT_EQ(result.Q(), kMissingValue);
  EXPECT_TRUE(result.HasMissingDataQ());
  EXPECT_EQ(result.DayNumber(), Day(1999, 10, 5));
}

TEST(QueryByChangeTest, WindowPastTheRecordIsMissingOrFails) {
  // The record ends on the season's last day; the window from that day needs the day after.
  QueryData fixture(1999, 9, 1, 1999, 10, 5);
  fixture.Season("10/01", "10/05", "2000", "2000");
  ExpectError([&] { fixture.data.QueryByChange(0.5F, 2, rtFalling, psUseFlow); }, ErrorId::ChangeWindowPastRecord,
              "10/5/1999", "10/6/1999");
  fixture.data.SetCheckMissing(true);
  EXPECT_EQ(fixture.data.QueryByChange(0.5F, 2, rtFalling, psUseFlow).at(0).Q(), kMissingValue);
}

TEST(QueryByChangeTest, RejectsBadParameters) {
  QueryData fixture(1999, 9, 1, 1999, 10, 31);
  fixture.Season("10/01", "10/05", "2000", "2000");
  QZData& data = fixture.data;
  const std::int32_t first = Day(1999, 10, 1);
  const std::int32_t last = Day(1999, 10, 5);
  ExpectError([&] { data.QueryByChange(0.5F, 1, rtFalling, psUseFlow); }, ErrorId::IncorrectDays, 1);
  ExpectError([&] { data.QueryByChange(-1.5F, 2, rtFalling, psUseFlow); }, ErrorId::IncorrectThreshold, "-1.5");
  ExpectError([&] { data.ChangeScanDaily(first, last, 0.5F, 2, rtFalling, ScanStart::kSeasonStart); },
              ErrorId::ScanFromStart);
}

// --- QueryByDurationAndChange ---

TEST(QueryByDurationAndChangeTest, ScansMovingAveragesFromTheSeasonsEnd) {
  // Season 1..3 Oct, two-day averages, Days 2, threshold 0.5, falling flow. Flows 8, 6, 4, 4, 4 from
  // 1 Oct: averages from 1..4 Oct are 7, 5, 4, 4. The scan starts at record 3 (3 Oct): 4 - 4 = 0
  // passes; record 2: 5 - 4 = 1 stops. The result is record 3: 4 on 3 Oct.
  QueryData fixture(1999, 9, 1, 1999, 10, 31);
  fixture.Flows(1999, 10, 1, {8, 6, 4, 4, 4}).Season("10/01", "10/03", "2000", "2000");
  RecordingObserver& recorder = Record(fixture.data);
  const QZ result = fixture.data.QueryByDurationAndChange(2, 0.5F, 2, rtFalling, psUseFlow).at(0);
  EXPECT_EQ(result.Q(), 4.0F);
  EXPECT_EQ(result.DayNumber(), Day(1999, 10, 3));
  const RecordedSeason& season = recorder.seasons.at(0);
  EXPECT_EQ(season.trials.size(), 4U);
  EXPECT_EQ(season.trials[1].second, 5.0F);
  ASSERT_EQ(season.deltas.size(), 2U);
  EXPECT_EQ(season.deltas[1], (std::pair<std::int32_t, std::optional<float>>{Day(1999, 10, 2), 1.0F}));
  // Shown: 1 Oct .. season end + 2 + 2 - 2 = 5 Oct.
  EXPECT_EQ(season.days.size(), 5U);
}

TEST(QueryByDurationAndChangeTest, LastWindowExceedingGivesZero) {
  // Flows 8, 6, 4, 2, 0: averages 7, 5, 3, 1; record 3 already falls by 2: a copy of it with flow 0.
  QueryData fixture(1999, 9, 1, 1999, 10, 31);
  fixture.Flows(1999, 10, 1, {8, 6, 4, 2, 0}).Season("10/01", "10/03", "2000", "2000");
  const QZ result = fixture.data.QueryByDurationAndChange(2, 0.5F, 2, rtFalling, psUseFlow).at(0);
  EXPECT_EQ(result.Q(), 0.0F);
  EXPECT_EQ(result.DayNumber(), Day(1999, 10, 3));
}

TEST(QueryByDurationAndChangeTest, AveragesPastTheRecordAreMissingOrFail) {
  // The record ends on 4 Oct: the average from 4 Oct (needing 5 Oct) is absent.
  QueryData fixture(1999, 9, 1, 1999, 10, 4);
  fixture.Season("10/01", "10/03", "2000", "2000");
  ExpectError([&] { fixture.data.QueryByDurationAndChange(2, 0.5F, 2, rtFalling, psUseFlow); },
              ErrorId::CheckPeriodOfRecord);
  fixture.data.SetCheckMissing(true);
  const QZ result = fixture.data.QueryByDurationAndChange(2, 0.5F, 2, rtFalling, psUseFlow).at(0);
  EXPECT_EQ(result.Q(), kMissingValue);
  EXPECT_TRUE(result.HasMissingDataQ());
  EXPECT_EQ(fixture.data.GetAllMissingWY(), "2000");
}

TEST(QueryByDurationAndChangeTest, ErrorsInsideBecomeCheckPeriodOfRecord) {
  QueryData fixture(1999, 9, 1, 1999, 10, 31);
  fixture.Season("10/01", "10/03", "2000", "2000");
  ExpectError([&] { fixture.data.QueryByDurationAndChange(2, 0.5F, 0, rtFalling, psUseFlow); },
              ErrorId::CheckPeriodOfRecord);
}

// --- AverageOf ---

TEST(AverageOfTest, AveragesRecordsOfWaterYearsNotMissing) {
  QueryData fixture(1999, 10, 1, 2002, 9, 30);
  fixture.Season("10/01", "09/30");
  QZArray records(3);
  records[0].SetQ(2.0F);
  records[0].SetCalendarDate(Day(2000, 1, 1));
  records[1].SetQ(-901.0F);  // kept: -901 is not excluded here
  records[1].SetCalendarDate(Day(2001, 1, 1));
  records[2].SetQ(100.0F);
  records[2].SetCalendarDate(Day(2002, 1, 1));
  fixture.data.MissingWY().Add(2002, {});
  // (2 - 901) / 2 = -449.5
  EXPECT_EQ(fixture.data.AverageOf(records)->Q(), -449.5F);
  fixture.data.MissingWY().Add(2000, {});
  fixture.data.MissingWY().Add(2001, {});
  EXPECT_FALSE(fixture.data.AverageOf(records).has_value());
}

}  // namespace
}  // namespace quor
