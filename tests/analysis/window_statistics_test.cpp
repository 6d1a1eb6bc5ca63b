// Window and set statistics: missing-data rules, order statistics, and running windows that agree with
// window-by-window computation.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <optional>
#include <string>

#include "engine/analysis/window_statistics.h"
#include "query_fixture.h"

namespace quor {
namespace {

TEST(WindowStatisticsTest, MissingDaysVoidAWindowOnlyUnderTheirSelection) {
  // 1..3 Oct: flows 2, -901, 4 and stages 1, 2, 3, with missing-data checking.
  QueryData fixture(1999, 10, 1, 1999, 10, 31, true);
  fixture.Flows(1999, 10, 1, {2, -901, 4}).Stages(1999, 10, 1, {1, 2, 3});
  QZData& data = fixture.data;
  data.SetCheckMissing(true);
  const std::int32_t from = Day(1999, 10, 1);
  const std::int32_t to = Day(1999, 10, 3);

  // No selection: the flow alone is missing; the stage mean (1 + 2 + 3) / 3 = 2 stands.
  data.SetParmSelection(psUseNone);
  QZ mean = data.WindowAverage(from, to);
  EXPECT_EQ(mean.Q(), kMissingValue);
  EXPECT_EQ(mean.Z(), 2.0F);
  EXPECT_TRUE(mean.HasMissingDataQ());
  EXPECT_FALSE(mean.HasMissingDataZ());
  // Flow selected: the window is void, both values missing and flagged.
  data.SetParmSelection(psUseFlow);
  mean = data.WindowAverage(from, to);
  EXPECT_EQ(mean.Z(), kMissingValue);
  EXPECT_TRUE(mean.HasMissingDataZ());
  // Stage selected: the missing flow does not void it.
  data.SetParmSelection(psUseStage);
  EXPECT_EQ(data.WindowAverage(from, to).Z(), 2.0F);
}

// Days beyond either end of the series count as missing and add nothing to a window's sum.
TEST(WindowStatisticsTest, DaysBeyondTheSeriesAreMissingAndAddNothing) {
  // 1..5 Oct: flows 1, 2, 3, 4, 5 and stages 10..50.
  QueryData fixture(1999, 10, 1, 1999, 10, 5, true);
  fixture.Flows(1999, 10, 1, {1, 2, 3, 4, 5}).Stages(1999, 10, 1, {10, 20, 30, 40, 50});
  QZData& data = fixture.data;
  const std::int32_t first = Day(1999, 10, 1);
  const struct Case {
    const char* name;
    std::int32_t from;
    std::int32_t to;
    bool check_missing;
    float flow;
    float stage;
  } cases[] = {
      {"inside", first + 1, first + 3, true, 3.0F, 30.0F},
      {"two days before, unchecked", first - 2, first + 1, false, 0.75F, 7.5F},
      {"two days after, unchecked", first + 3, first + 6, false, 2.25F, 22.5F},
      {"wholly after, unchecked", first + 6, first + 7, false, 0.0F, 0.0F},
      {"two days before, checked", first - 2, first + 1, true, kMissingValue, kMissingValue},
      {"one day after, checked", first + 3, first + 5, true, kMissingValue, kMissingValue},
  };
  for (const Case& c : cases) {
    data.SetCheckMissing(c.check_missing);
    const QZ mean = data.WindowAverage(c.from, c.to);
    EXPECT_EQ(mean.Q(), c.flow) << c.name;
    EXPECT_EQ(mean.Z(), c.stage) << c.name;
    EXPECT_EQ(mean.HasMissingDataQ(), c.flow == kMissingValue) << c.name;
  }
}

// A missing day voids the windows that hold it and no other, before or after it.
TEST(WindowStatisticsTest, AMissingDayVoidsOnlyTheWindowsThatHoldIt) {
  // 1..6 Oct: flows 1, 2, 3, -901, 5, 6 and stages 1..6, with missing-data checking.
  QueryData fixture(1999, 10, 1, 1999, 10, 6, true);
  fixture.Flows(1999, 10, 1, {1, 2, 3, -901, 5, 6}).Stages(1999, 10, 1, {1, 2, 3, 4, 5, 6});
  QZData& data = fixture.data;
  data.SetCheckMissing(true);
  data.SetParmSelection(psUseNone);
  const std::int32_t first = Day(1999, 10, 1);
  const struct Case {
    std::int32_t from;
    std::int32_t to;
    float flow;
  } cases[] = {
      {first, first + 2, 2.0F},
      {first + 2, first + 4, kMissingValue},
      {first + 3, first + 3, kMissingValue},
      {first + 4, first + 5, 5.5F},
  };
  for (const Case& c : cases) {
    const QZ mean = data.WindowAverage(c.from, c.to);
    EXPECT_EQ(mean.Q(), c.flow) << c.from - first << " to " << c.to - first;
    EXPECT_EQ(mean.Z(), static_cast<float>(c.from + c.to - 2 * first + 2) / 2.0F) << c.from - first;
  }
}

TEST(WindowStatisticsTest, MissingDayCanWinAMinimumWithoutASelection) {
  // Flows 5, -901, 3: without a selection the window is never void and -901 is the smallest flow.
  QueryData fixture(1999, 10, 1, 1999, 10, 31);
  fixture.Flows(1999, 10, 1, {5, -901, 3});
  fixture.data.SetCheckMissing(true);
  const QZ minimum = fixture.data.WindowExtreme(Day(1999, 10, 1), Day(1999, 10, 3), false);
  EXPECT_EQ(minimum.Q(), kMissingValue);
  EXPECT_EQ(minimum.DayNumber(), Day(1999, 10, 2));
  EXPECT_TRUE(minimum.HasMissingDataQ());
  EXPECT_EQ(fixture.data.WindowExtreme(Day(1999, 10, 1), Day(1999, 10, 3), true).Q(), 5.0F);
}

struct PercentileCase {
  float percent;
  float flow;
};

// Flows 4, 1, 3, 2 (sorted 1, 2, 3, 4; n = 4): x = 4 p / 100 interpolated between sorted ranks; at or
// below 100 / n = 25 percent the smallest, at 100 percent the largest.
class WindowPercentileTest : public testing::TestWithParam<PercentileCase> {};

TEST_P(WindowPercentileTest, InterpolatesBetweenRanks) {
  QueryData fixture(1999, 10, 1, 1999, 10, 31);
  fixture.Flows(1999, 10, 1, {4, 1, 3, 2});
  EXPECT_NEAR(fixture.data.WindowPercentile(Day(1999, 10, 1), Day(1999, 10, 4), GetParam().percent).Q(),
              GetParam().flow, kHandTolerance);
}

INSTANTIATE_TEST_SUITE_P(HandWorked, WindowPercentileTest,
                         testing::Values(PercentileCase{10, 1}, PercentileCase{25, 1},
                                         PercentileCase{50, 2},        // x = 2: rank 2
                                         PercentileCase{62.5F, 2.5F},  // x = 2.5: halfway 2 .. 3
                                         PercentileCase{99, 3.96F},    // x = 3.96
                                         PercentileCase{100, 4}));

TEST(WindowStatisticsTest, MedianOfOddAndEvenCounts) {
  // 4, 1, 3, 2: even count, (2 + 3) / 2; 4, 1, 3: odd, 3. A -901 day is left out without checking.
  QueryData fixture(1999, 10, 1, 1999, 10, 31);
  fixture.Flows(1999, 10, 1, {4, 1, 3, 2, -901});
  QZData& data = fixture.data;
  EXPECT_EQ(data.WindowMedian(Day(1999, 10, 1), Day(1999, 10, 4)).Q(), 2.5F);
  EXPECT_EQ(data.WindowMedian(Day(1999, 10, 1), Day(1999, 10, 3)).Q(), 3.0F);
  EXPECT_EQ(data.WindowMedian(Day(1999, 10, 1), Day(1999, 10, 5)).Q(), 2.5F);
}

TEST(WindowStatisticsTest, SetStatisticsOfRecords) {
  QueryData fixture(1999, 10, 1, 1999, 10, 31);
  QZArray records(3);
  records[0].SetQ(6.0F);
  records[1].SetQ(-901.0F);
  records[2].SetQ(3.0F);
  // The mean counts -901: (6 - 901 + 3) / 3 = -297.3333; median and percentile leave it out.
  EXPECT_NEAR(fixture.data.SetAverage(records).Q(), -297.33333F, 1e-3F);
  EXPECT_EQ(fixture.data.SetMedian(records).Q(), 4.5F);
  EXPECT_EQ(fixture.data.SetPercentile(records, 100).Q(), 6.0F);
}

// A long record with many ties and some missing days: trial windows computed with running totals and
// a monotonic queue give exactly what each window computed on its own gives, ties and flags included.
TEST(WindowStatisticsTest, RunningWindowsMatchSingleWindows) {
  QueryData fixture(1990, 10, 1, 1992, 9, 30, true);
  QZData& data = fixture.data;
  std::vector<float> flows(fixture.data.FlowSeries().values.size());
  std::vector<float> stages(flows.size());
  std::uint32_t state = 12345;
  for (std::size_t i = 0; i < flows.size(); ++i) {
    state = state * 1103515245U + 12345U;
    flows[i] = static_cast<float>((state >> 16) % 7) * 0.1F;
    stages[i] = static_cast<float>(i);
    if ((state >> 8) % 97 == 0) flows[i] = kMissingValue;
  }
  const std::int32_t first = data.FirstDay();
  data.SetSeries(DailySeries{first, flows}, DailySeries{first, stages});
  data.SetCheckMissing(true);
  const std::int32_t length = 30;
  const std::int32_t last_start = data.LastDay() - length + 1;
  for (const enuParmSelections selection : {psUseNone, psUseFlow}) {
    data.SetParmSelection(selection);
    const WindowStatistics windows(data);
    for (const bool maximum : {false, true}) {
      const QZArray trials = windows.ExtremeTrials(first, last_start, length, maximum);
      ASSERT_EQ(trials.size(), static_cast<std::size_t>(last_start - first + 1));
      for (std::int32_t start = first; start <= last_start; ++start) {
        const QZ single = data.WindowExtreme(start, start + length - 1, maximum);
        const QZ& trial = trials[static_cast<std::size_t>(start - first)];
        ASSERT_EQ(trial.Q(), single.Q());
        ASSERT_EQ(trial.Z(), single.Z()) << "a different day won window " << start;
        ASSERT_EQ(trial.HasMissingDataQ(), single.HasMissingDataQ());
      }
    }
    // Means of 0.1-steps over 30 days: exact sums make every window's mean independent of its neighbours.
    for (std::int32_t start = first; start <= last_start; ++start) {
      double sum = 0.0;
      bool missing = false;
      for (std::int32_t day = start; day < start + length; ++day) {
        missing = missing || data.FlowSeries().At(day) == kMissingValue;
        sum += static_cast<double>(data.FlowSeries().At(day));
      }
      const QZ mean = windows.Average(start, start + length - 1);
      if (missing) {
        ASSERT_EQ(mean.Q(), kMissingValue);
      } else {
        ASSERT_NEAR(mean.Q(), sum / length, 1e-6);
      }
    }
  }
}

// Medians and percentiles of sliding windows, worked out from the window's values kept in order, give
// bit for bit what each window ranked on its own gives: on flows from a few levels (ties everywhere,
// with stages that differ between tied days), zeros of both signs, NaN and missing days, with and
// without stage data.
TEST(WindowStatisticsTest, OrderTrialsMatchSingleWindows) {
  const auto bits = [](float value) { return std::bit_cast<std::uint32_t>(value); };
  for (const bool with_stage : {false, true}) {
    QueryData fixture(1990, 10, 1, 1991, 9, 30, with_stage);
    QZData& data = fixture.data;
    std::vector<float> flows(data.FlowSeries().values.size());
    std::vector<float> stages(flows.size());
    std::uint32_t state = 777;
    for (std::size_t i = 0; i < flows.size(); ++i) {
      state = state * 1103515245U + 12345U;
      const std::uint32_t draw = (state >> 16) % 100;
      flows[i] = static_cast<float>(draw % 9) * 0.5F;
      if (draw == 0) flows[i] = -0.0F;
      if (draw == 1) flows[i] = std::numeric_limits<float>::quiet_NaN();
      if (draw == 2) flows[i] = kMissingValue;
      // Tied flows mostly share a stage, now and then not.
      stages[i] = flows[i] + (draw % 13 == 0 ? 0.25F : 0.0F);
    }
    const std::int32_t first = data.FirstDay();
    data.SetSeries(DailySeries{first, flows}, with_stage ? DailySeries{first, stages} : DailySeries{});
    data.SetCheckMissing(true);
    for (const enuParmSelections selection : {psUseNone, psUseFlow}) {
      data.SetParmSelection(selection);
      const WindowStatistics windows(data);
      for (const std::int32_t length : {1, 4, 7, 30, 31}) {
        const std::int32_t last_start = data.LastDay() - length + 1;
        // 3 percent of 30 days is the smallest flow itself, where the sign of a zero shows.
        for (const std::optional<float> percent :
             {std::optional<float>(), std::optional<float>(3.0F), std::optional<float>(10.0F),
              std::optional<float>(62.5F), std::optional<float>(100.0F)}) {
          const QZArray trials = windows.OrderTrials(first, last_start, length, percent);
          ASSERT_EQ(trials.size(), static_cast<std::size_t>(last_start - first + 1));
          for (std::int32_t start = first; start <= last_start; ++start) {
            const std::int32_t end = start + length - 1;
            const QZ single = percent ? windows.Percentile(start, end, *percent) : windows.Median(start, end);
            const QZ& trial = trials[static_cast<std::size_t>(start - first)];
            const std::string where = "window " + std::to_string(start - first) + " of " + std::to_string(length) +
                                      " days, percent " + (percent ? std::to_string(*percent) : "median") +
                                      (with_stage ? ", with stage" : "");
            ASSERT_EQ(bits(trial.Q()), bits(single.Q())) << where;
            ASSERT_EQ(bits(trial.Z()), bits(single.Z())) << where;
            ASSERT_EQ(trial.HasMissingDataQ(), single.HasMissingDataQ()) << where;
            ASSERT_EQ(trial.HasMissingDataZ(), single.HasMissingDataZ()) << where;
            ASSERT_EQ(trial.DateMeaningful(), single.DateMeaningful()) << where;
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace quor
