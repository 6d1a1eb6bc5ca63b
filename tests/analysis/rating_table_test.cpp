#include "engine/analysis/rating_table.h"

#include <gtest/gtest.h>

#include <vector>

namespace quor {
namespace {

TEST(RatingTableTest, GridStepsByHalfAndWholePercents) {
  const std::vector<float> grid = FrequencyGrid();
  ASSERT_EQ(grid.size(), kRatingRows);
  const std::pair<std::size_t, float> rows[] = {{1, 0.0F},   {2, 0.005F},   {21, 0.1F}, {22, 0.11F},
                                                {101, 0.9F}, {102, 0.905F}, {121, 1.0F}};
  for (const auto& [row, level] : rows) EXPECT_EQ(grid[row - 1], level) << "row " << row;
}

TEST(RatingTableTest, TakesTheDaysNearestEachLevel) {
  // 1000 days whose flows are 0..999 in scrambled order, stage = flow / 100 and the day as identity.
  DailySeries flow{5000, std::vector<float>(1000)};
  DailySeries stage{5000, std::vector<float>(1000)};
  for (std::size_t i = 0; i < 1000; ++i) {
    flow.values[i] = static_cast<float>((i * 7919) % 1000);
    stage.values[i] = flow.values[i] / 100.0F;
  }
  const RatingTable table = ComputeRatingTable(flow, stage, nullptr);
  ASSERT_EQ(table.Rows(), kRatingRows);
  // Row 61 (level 0.5): the flows of rank 499/999 and 500/999 are equally near after rounding to six
  // decimals (0.499499 and 0.500501), so the larger one is taken.
  const std::pair<std::size_t, float> rows[] = {{1, 0.0F}, {2, 5.0F}, {61, 500.0F}, {121, 999.0F}};
  for (const auto& [row, expected] : rows) {
    EXPECT_EQ(table.flows[row - 1], expected) << "row " << row;
    EXPECT_EQ(table.stages[row - 1], expected / 100.0F) << "row " << row;
    EXPECT_EQ(flow.At(table.days[row - 1]), expected) << "row " << row;
  }
}

TEST(RatingTableTest, NeedsTwoUsableDays) {
  const MissingValueTest test(nullptr);
  EXPECT_TRUE(ComputeRatingTable(DailySeries{1, {4.0F}}, DailySeries{1, {1.0F}}, nullptr).Empty());
  EXPECT_TRUE(ComputeRatingTable(DailySeries{1, {4.0F, -901.0F}}, DailySeries{1, {1.0F, 2.0F}}, &test).Empty());
  EXPECT_EQ(ComputeRatingTable(DailySeries{1, {4.0F, 5.0F}}, DailySeries{1, {1.0F, 2.0F}}, &test).Rows(), kRatingRows);
}

TEST(RatingTableTest, LooksUpInsideTheTableOnly) {
  const std::vector<float> flows{1, 1, 2, 4};
  const std::vector<float> stages{10, 11, 20, 40};
  const std::pair<float, float> cases[] = {
      {1.0F, 10.0F},  // the first flow gives the first stage
      {0.5F, -901.0F}, {4.5F, -901.0F}, {3.0F, 30.0F}, {4.0F, 40.0F}, {1.5F, 15.5F},
  };
  for (const auto& [x, expected] : cases) EXPECT_FLOAT_EQ(RatingLookup(flows, stages, x), expected) << x;
  EXPECT_EQ(RatingLookup({}, {}, 1.0F), -901.0F);
}

}  // namespace
}  // namespace quor
