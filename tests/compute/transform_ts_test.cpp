/*
 * Checks how a TransformTS series converts to a longer interval. Values are gathered into blocks
 * that end at each new time step and are combined by the aggregation rule, and the dates and
 * interval are updated to match. The helpers build a series from a start, an interval in minutes
 * and a list of values, and read the values back. A new interval that does not divide evenly
 * leaves the series as it was, while an unsupported interval or rule raises an error and leaves
 * the values untouched.
 */
#include "editor/compute/transform_ts.h"

#include <gtest/gtest.h>

#include "engine/core/error.h"

namespace quor {
namespace {

// One minute as a fraction of a day, used to turn interval minutes into SerialDate offsets.
constexpr double kMinute = 1.0 / 1440.0;

// A series from `start` at `interval` minutes holding `values`.
TransformTS Series(SerialDate start, std::int32_t interval, const std::vector<float>& values) {
  TransformTS series;
  series.SetStarting(start, interval);
  // The last value lies n-1 intervals after the start, so 49 hourly values end 48 hours later, at
  // day0 + 2.
  series.SetEnding(start + (static_cast<double>(values.size()) - 1) * interval * kMinute);
  for (std::size_t i = 0; i < values.size(); ++i) series.SetValue(static_cast<std::int32_t>(i), values[i]);
  return series;
}

std::vector<float> ValuesOf(const TransformTS& series) {
  std::vector<float> values;
  for (std::int32_t i = 0; i < series.ValueCount(); ++i) values.push_back(series.Value(i));
  return values;
}

TEST(TransformTSTest, FortyNineHoursBecomeThreeDays) {
  const SerialDate day0 = DayNumber(2001, 3, 1);
  std::vector<float> hourly(49);
  for (std::size_t i = 0; i < hourly.size(); ++i) hourly[i] = static_cast<float>(i);
  TransformTS series = Series(day0, 60, hourly);
  // Rule 2 averages each block: 1..24 gives 12.5 and 25..48 gives 36.5. The first block ends at
  // day 0 00:00, holds only value 0 and comes out as -902.
  series.SetAggregation(2);
  series.ChangeInterval(1440);
  // Day 0 01:00 .. 24:00 holds 1..24, day 1 01:00 .. day 2 00:00 holds 25..48.
  EXPECT_EQ(ValuesOf(series), (std::vector<float>{-902.0F, 12.5F, 36.5F}));
  EXPECT_EQ(series.Starting(), day0);
  EXPECT_EQ(series.Ending(), day0 + 2);
  EXPECT_EQ(series.Interval(), 1440);
}

TEST(TransformTSTest, BlockRules) {
  const std::vector<float> quarter_hours = {0.0F, 3.0F, 9.0F, -901.0F, 4.0F};
  // Each rule is applied to the hour-1 block 3, 9, -901, 4. Rule 0 keeps the largest value, 9;
  // rule 1 keeps the value at the block's end, 4; rule 2 takes the mean of the other three, 16/3,
  // leaving -901 out.
  const std::pair<std::int32_t, float> cases[] = {{0, 9.0F}, {1, 4.0F}, {2, 16.0F / 3.0F}};
  for (const auto& [rule, expected] : cases) {
    TransformTS series = Series(DayNumber(2001, 3, 1), 15, quarter_hours);
    series.SetAggregation(rule);
    series.ChangeInterval(60);
    ASSERT_EQ(series.ValueCount(), 2) << "rule " << rule;
    EXPECT_FLOAT_EQ(series.Value(1), expected) << "rule " << rule;
  }
}

TEST(TransformTSTest, AllMissingBlockGivesMissing) {
  TransformTS series = Series(DayNumber(2001, 3, 1), 30, {5.0F, -901.0F, -901.0F, 7.0F, 8.0F});
  // With no rule set, the hour-1 block holds only -901 and gives -901, and the hour-2 block of 7
  // and 8 gives 8.
  series.ChangeInterval(60);
  EXPECT_EQ(ValuesOf(series), (std::vector<float>{-902.0F, -901.0F, 8.0F}));
}

TEST(TransformTSTest, ConvertsOnlyWhenTheNewIntervalIsAMultiple) {
  std::vector<float> values(65, 1.0F);
  TransformTS forty_five = Series(DayNumber(2001, 3, 1), 45, values);
  forty_five.ChangeInterval(1440);
  EXPECT_EQ(forty_five.Interval(), 1440);
  EXPECT_EQ(forty_five.Value(0), -902.0F);

  // Seven minutes does not divide 1440, so the series, its interval and its start stay as they
  // were, and no error is raised.
  TransformTS seven = Series(DayNumber(2001, 3, 1) + 0.5, 7, values);
  seven.ChangeInterval(1440);
  EXPECT_EQ(seven.Interval(), 7);
  EXPECT_EQ(ValuesOf(seven), values);
  EXPECT_EQ(seven.Starting(), DayNumber(2001, 3, 1) + 0.5);

  TransformTS daily = Series(DayNumber(2001, 3, 1), 1440, {1.0F, 2.0F});
  daily.ChangeInterval(1440);
  EXPECT_EQ(ValuesOf(daily), (std::vector<float>{1.0F, 2.0F}));
}

TEST(TransformTSTest, ErrorsLeaveTheSeriesUnchanged) {
  const std::vector<float> values = {1.0F, 2.0F, 3.0F};
  TransformTS too_long = Series(DayNumber(2001, 3, 1), 60, values);
  try {
    too_long.ChangeInterval(2880);
    FAIL() << "2880 minutes accepted";
  } catch (const Error& error) {
    EXPECT_EQ(error.number, 131);
    EXPECT_EQ(error.description, "Nonstandard time interval specified: 2880");
  }
  EXPECT_EQ(ValuesOf(too_long), values);

  TransformTS bad_rule = Series(DayNumber(2001, 3, 1), 60, values);
  // SetAggregation accepts 7 without complaint; the rule is refused only when ChangeInterval uses
  // it.
  bad_rule.SetAggregation(7);
  try {
    bad_rule.ChangeInterval(120);
    FAIL() << "rule 7 accepted";
  } catch (const Error& error) {
    EXPECT_EQ(error.number, 1005);
    EXPECT_EQ(error.description, "Undefined aggregation type");
  }
  EXPECT_EQ(ValuesOf(bad_rule), values);
}

TEST(TransformTSTest, ShortSeriesReadsOnlyTheValuesItHas) {
  // Fewer values than one block: the block takes what exists instead of reading past the series.
  TransformTS series = Series(DayNumber(2001, 3, 1), 60, {1.0F, 2.0F, 3.0F});
  series.ChangeInterval(1440);
  EXPECT_EQ(series.Value(0), -902.0F);
  EXPECT_EQ(series.ValueCount(), 1);
}

TEST(TransformTSTest, EndingSizesTheSeriesKeepingValues) {
  TransformTS series;
  series.SetStarting(DayNumber(2001, 3, 1), 60);
  series.SetEnding(DayNumber(2001, 3, 1) + 0.5 + 30 * kMinute);
  // Twelve and a half hours hold values at hours 0 to 12; the partial last hour adds no slot.
  EXPECT_EQ(series.ValueCount(), 13);
  series.SetValue(3, 7.0F);
  // Growing the count keeps the existing values and moves Ending to the last slot, hour 19.
  series.SetValueCount(20);
  EXPECT_EQ(series.Value(3), 7.0F);
  EXPECT_DOUBLE_EQ(series.DateTime(2), DayNumber(2001, 3, 1) + 2.0 / 24.0);
  EXPECT_DOUBLE_EQ(series.Ending(), DayNumber(2001, 3, 1) + 19.0 / 24.0);
}

}  // namespace
}  // namespace quor
