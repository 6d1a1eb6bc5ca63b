// Frequency and duration analysis: plotting positions, percentiles, lookups, the mean and the table.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/error.h"
#include "query_fixture.h"
#include "recording_observer.h"
#include "tests/support/expect_error.h"

namespace quor {
namespace {

// A data set over water years 2001..2020 (whole-year season) and one annual value per water year,
// dated 1 January, in the order given.
class ExceedanceFixture {
 public:
  explicit ExceedanceFixture(enuPlotPosns frequency_type = ppWeibull) : fixture_(2000, 10, 1, 2020, 9, 30) {
    fixture_.Season("10/01", "09/30");
    data().SetPPGenConst();
    data().SetPlotPostionOptions(frequency_type, frequency_type);
  }
  QZData& data() { return fixture_.data; }
  QZArray Annual(const std::vector<float>& flows) const {
    QZArray records;
    int year = 2001;
    for (const float flow : flows) {
      QZ record;
      record.SetQ(flow);
      record.SetCalendarDate(Day(year++, 1, 1));
      records.push_back(record);
    }
    return records;
  }
  QZ Percentile(const std::vector<float>& flows, float percent) {
    data().SetFreqLookup(false);
    data().SetPercentChanceExceedance(percent);
    return data().ExceedanceQuery(Annual(flows), ppsUseFrequency);
  }
  QZ Lookup(const std::vector<float>& flows, float value) {
    data().SetFreqLookup(true);
    data().SetFlowLookupValue(value);
    return data().ExceedanceQuery(Annual(flows), ppsUseFrequency);
  }

 private:
  QueryData fixture_;
};

// --- Plotting positions ---

struct PositionCase {
  enuPlotPosns type;
  float position;
};

// The smallest of n = 4 values: 1 - (1 - a) / (5 - 2a); California 1 - 0 / 4; exact median p = 0.5^(1/4)
// = 0.8408964.
class PlottingPositionTest : public testing::TestWithParam<PositionCase> {};

TEST_P(PlottingPositionTest, OfTheSmallestOfFour) {
  ExceedanceFixture fixture(GetParam().type);
  QZData& data = fixture.data();
  EXPECT_NEAR(data.PlottingPosition(1, ppsUseFrequency, 4, data.PPGenConst(GetParam().type)), GetParam().position,
              kHandTolerance);
}

INSTANTIATE_TEST_SUITE_P(HandWorked, PlottingPositionTest,
                         testing::Values(PositionCase{ppWeibull, 0.8F},         // 1 - 1/5
                                         PositionCase{ppMedAsym, 0.8409091F},   // 1 - 0.7/4.4
                                         PositionCase{ppNormal, 0.8529412F},    // 1 - 0.625/4.25
                                         PositionCase{ppGumbel, 0.8640777F},    // 1 - 0.56/4.12
                                         PositionCase{ppBeard, 0.875F},         // 1 - 0.5/4
                                         PositionCase{ppDiscrete, 1.0F},        // 1 - 0/3
                                         PositionCase{ppCunnane, 0.8F},         // a = 0
                                         PositionCase{ppCalifornia, 1.0F},      // 1 - 0/4
                                         PositionCase{ppMedian, 0.8408964F}));  // 1 - (1 - p)

TEST(ExactMedianPositionTest, EndsAndErrors) {
  ExceedanceFixture fixture;
  QZData& data = fixture.data();
  EXPECT_EQ(data.ExactMedianPosition(1, 1), 0.5F);
  EXPECT_NEAR(data.ExactMedianPosition(4, 4), 0.8408964F, kHandTolerance);
  EXPECT_NEAR(data.ExactMedianPosition(4, 1), 0.1591036F, kHandTolerance);
  ExpectError([&] { data.ExactMedianPosition(0, 1); }, ErrorId::SampleSizeBelowOne);
  ExpectError([&] { data.ExactMedianPosition(3, 0); }, ErrorId::RankBelowOne);
  ExpectError([&] { data.ExactMedianPosition(3, 4); }, ErrorId::RankExceedsSampleSize);
}

// --- Frequency request ---

TEST(FrequencyRequestTest, SmallValuesAndTheMeanRequest) {
  ExceedanceFixture fixture;
  QZData& data = fixture.data();
  data.SetPercentChanceExceedance(0.00005F);
  EXPECT_EQ(data.PercentChanceExceedance(), 0.0F);
  data.SetFlowLookupValue(0.005F);
  EXPECT_EQ(data.FlowLookupValue(), 0.0F);
  data.SetFreqLookup(true);
  data.SetPercentChanceExceedance(-50.0F);
  EXPECT_EQ(data.FreqCalcType(), frqLookup);
  data.SetFreqLookup(false);
  data.SetPercentChanceExceedance(-50.0F);
  EXPECT_EQ(data.FreqCalcType(), frqMean);
}

// --- Percentile ---

struct PercentileRequest {
  const char* name;
  enuPlotPosns type;
  std::vector<float> flows;
  float percent;
  float flow;
};

class FrequencyPercentileTest : public testing::TestWithParam<PercentileRequest> {};

TEST_P(FrequencyPercentileTest, ValueAtExceedance) {
  const PercentileRequest& c = GetParam();
  ExceedanceFixture fixture(c.type);
  EXPECT_NEAR(fixture.Percentile(c.flows, c.percent).Q(), c.flow, 1e-4F);
}

INSTANTIATE_TEST_SUITE_P(
    HandWorked, FrequencyPercentileTest,
    testing::Values(
        // n = 9, q = 0.5: r = 10 * 0.5 = 5, the fifth smallest.
        PercentileRequest{"Weibull9At50", ppWeibull, {9, 3, 7, 1, 5, 8, 2, 6, 4}, 50, 5},
        // n = 9, q = 0.9: r = 9 = n, and 9 / 10 = q: the largest, no error.
        PercentileRequest{"Weibull9At10", ppWeibull, {9, 3, 7, 1, 5, 8, 2, 6, 4}, 10, 9},
        // n = 4, q = 0.7: r = 3.5, halfway between 30 and 40.
        PercentileRequest{"Weibull4At30", ppWeibull, {40, 10, 30, 20}, 30, 35},
        // Gumbel a = 0.44, q = 0.5: r = 0.44 + 4.12 * 0.5 = 2.5, halfway 20 .. 30.
        PercentileRequest{"Gumbel4At50", ppGumbel, {40, 10, 30, 20}, 50, 25},
        // Exact median, p = 0.8408964, q = 0.5: r = (1.5 + 5p - 4) / (2p - 1) = 2.5.
        PercentileRequest{"Median4At50", ppMedian, {40, 10, 30, 20}, 50, 25},
        // California n = 10, q = 0.5: r = 1 + 5 = 6, the sixth smallest.
        PercentileRequest{"California10At50", ppCalifornia, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 50, 6}),
    [](const testing::TestParamInfo<PercentileRequest>& case_info) { return std::string(case_info.param.name); });

TEST(FrequencyPercentileTest, RequestsOutsideTheSampleAreOutOfRange) {
  // Weibull n = 4 at 90 percent: q = 0.1, r = 0.5, k = 0; the smallest stands at 0.2, not 0.1.
  ExpectError([] { ExceedanceFixture().Percentile({10, 20, 30, 40}, 90); }, ErrorId::PercentileOutOfRange);
  // Weibull at 0 percent: r = n + 1.
  ExpectError([] { ExceedanceFixture().Percentile({10, 20, 30, 40}, 0); }, ErrorId::PercentileOutOfRange);
  // California n = 10 at 5 percent: q = 0.95, r = 10.5, k = n.
  ExpectError(
      [] {
        ExceedanceFixture(ppCalifornia).Percentile({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 5);
      },
      ErrorId::PercentileOutOfRange);
  // Exact median with one value has nothing to interpolate in.
  ExpectError([] { ExceedanceFixture(ppMedian).Percentile({10}, 50); }, ErrorId::PercentileOutOfRange);
  ExpectError([] { ExceedanceFixture(ppCunnane).Percentile({10, 20}, 50); }, ErrorId::UnrecognizedPlottingPosition);
}

TEST(FrequencyPercentileTest, RanksByFlowUnderStageSelection) {
  // Flows 10, 20, 30, 40 with stages 4, 1, 3, 2 (not in flow order). Stage selected, Weibull at 30
  // percent: r = 3.5 between the 3rd and 4th by flow, whose stages are 3 and 2: Z = 2.5.
  ExceedanceFixture fixture;
  QueryData staged(2000, 10, 1, 2020, 9, 30, true);
  staged.Season("10/01", "09/30");
  staged.data.SetPPGenConst();
  QZArray records = fixture.Annual({10, 20, 30, 40});
  const float stages[] = {4, 1, 3, 2};
  for (std::size_t i = 0; i < records.size(); ++i) {
    records[i].SetZ(stages[i]);
    records[i].SetStageMeaningful(true);
  }
  staged.data.SetParmSelection(psUseStage);
  staged.data.SetPercentChanceExceedance(30);
  EXPECT_EQ(staged.data.ExceedanceQuery(records, ppsUseFrequency).Z(), 2.5F);
}

TEST(ExceedanceQueryTest, MeanRequestAveragesTheSample) {
  // -50 percent asks for the mean: (1 + 2 + 3 + 10) / 4 = 4.
  ExceedanceFixture fixture;
  EXPECT_EQ(fixture.Percentile({1, 2, 3, 10}, -50).Q(), 4.0F);
}

TEST(ExceedanceQueryTest, EveryYearMissingFails) {
  ExceedanceFixture fixture;
  for (int year = 2001; year <= 2004; ++year) fixture.data().MissingWY().Add(year, {});
  ExpectError([&] { fixture.Percentile({1, 2, 3, 4}, 50); }, ErrorId::CheckPeriodOfRecord);
}

// --- Lookup ---

struct LookupCase {
  float value;
  float frequency;
};

// Weibull n = 4, flows 10, 20, 30, 40 at exceedance 0.8, 0.6, 0.4, 0.2.
class FrequencyLookupTest : public testing::TestWithParam<LookupCase> {};

TEST_P(FrequencyLookupTest, ExceedanceOfAValue) {
  ExceedanceFixture fixture;
  const QZ result = fixture.Lookup({40, 10, 30, 20}, GetParam().value);
  EXPECT_NEAR(result.Freq(), GetParam().frequency, kHandTolerance);
  EXPECT_EQ(result.Q(), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(HandWorked, FrequencyLookupTest,
                         testing::Values(LookupCase{10, 0.8F},    // the smallest: its own position
                                         LookupCase{25, 0.5F},    // halfway 20 .. 30: 0.6 .. 0.4
                                         LookupCase{40, 0.2F}));  // the largest: its own position

TEST(FrequencyLookupTest, ValuesBeyondTheSampleAreOutOfRange) {
  ExpectError([] { ExceedanceFixture().Lookup({40, 10, 30, 20}, 40.01F); }, ErrorId::LookupAboveSample);
  ExpectError([] { ExceedanceFixture().Lookup({40, 10, 30, 20}, 5); }, ErrorId::LookupBelowSample);
}

// --- The ranked table ---

TEST(RankedTableTest, FiftyPercentOfNineSelectsRankFive) {
  ExceedanceFixture fixture;
  RecordingObserver& recorder = Record(fixture.data());
  const QZ result = fixture.Percentile({9, 3, 7, 1, 5, 8, 2, 6, 4}, 50);
  EXPECT_EQ(result.Rank(), 5);
  EXPECT_EQ(result.Freq(), 0.5F);
  EXPECT_TRUE(result.UseFrequency());
  const FrequencyTable& table = *recorder.ranked_table;
  ASSERT_EQ(table.rows.size(), 9U);
  EXPECT_EQ(table.rows[0].value.Q(), 9.0F);
  EXPECT_NEAR(table.rows[0].freq, 0.1F, kHandTolerance);
  ASSERT_TRUE(table.selected_row);
  EXPECT_EQ(table.rows[*table.selected_row].rank, 5);
  EXPECT_FALSE(table.extra_row);
}

TEST(RankedTableTest, InterpolatedPercentileFollowsTheUpperRow) {
  // Weibull n = 4 at 30 percent: r = 3.5, the interpolated row goes between 40 (rank 1) and 30.
  ExceedanceFixture fixture;
  RecordingObserver& recorder = Record(fixture.data());
  fixture.Percentile({40, 10, 30, 20}, 30);
  const FrequencyTable& table = *recorder.ranked_table;
  EXPECT_FALSE(table.selected_row);
  ASSERT_TRUE(table.extra_row);
  EXPECT_EQ(table.extra_row->Q(), 35.0F);
  EXPECT_EQ(table.extra_row_before, 1U);
}

TEST(RankedTableTest, MeanRowTakesTheDateOfTheNearestRow) {
  // Mean 4 of 1, 2, 3, 10: placed before 3 (the first not above 4); 3 is nearer than 10, so the mean
  // takes 3's date, 1 Jan 2003.
  ExceedanceFixture fixture;
  RecordingObserver& recorder = Record(fixture.data());
  const QZ mean = fixture.Percentile({1, 2, 3, 10}, -50);
  EXPECT_EQ(recorder.ranked_table->extra_row_before, 1U);
  EXPECT_EQ(mean.DayNumber(), Day(2003, 1, 1));
}

TEST(RankedTableTest, EqualFlowsTakeDifferentRanks) {
  // 5 (2001), 5 (2002), 3 (2003): the insertion pass keeps equal flows in input order, so the 2002
  // value is the larger rank position: rank 1 is 2002's, rank 2 is 2001's.
  ExceedanceFixture fixture;
  RecordingObserver& recorder = Record(fixture.data());
  fixture.Percentile({5, 5, 3}, 50);
  const FrequencyTable& table = *recorder.ranked_table;
  EXPECT_EQ(table.rows[0].value.DayNumber(), Day(2002, 1, 1));
  EXPECT_EQ(table.rows[1].value.DayNumber(), Day(2001, 1, 1));
  EXPECT_EQ(table.rows[1].rank, 2);
  EXPECT_EQ(table.rows[1].season_water_year, 2001);
}

TEST(ComputeEcovaluePPTest, PositionsByRank) {
  // Values 30, 10, 20: ascending positions 1, 2, 0. General: 1 - i / 4; median-asymmetric type: the
  // exact median positions of n = 3, p = 0.5^(1/3) = 0.7937005.
  ExceedanceFixture fixture;
  std::vector<float> freq;
  std::vector<std::int32_t> ranked;
  const std::vector<float> values{30, 10, 20};
  fixture.data().ComputeEcovaluePP(values, freq, ranked);
  EXPECT_EQ(ranked, (std::vector<std::int32_t>{1, 2, 0}));
  EXPECT_EQ(freq, (std::vector<float>{0.25F, 0.75F, 0.5F}));
  ExceedanceFixture asymmetric(ppMedAsym);
  asymmetric.data().ComputeEcovaluePP(values, freq, ranked);
  EXPECT_NEAR(freq[1], 0.7937005F, kHandTolerance);
  EXPECT_NEAR(freq[2], 0.5F, kHandTolerance);
  EXPECT_NEAR(freq[0], 0.2062995F, kHandTolerance);
}

}  // namespace
}  // namespace quor
