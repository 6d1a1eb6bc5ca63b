#include "engine/analysis/index_sort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace quor {
namespace {

TEST(IndexSortTest, LeavesTiesInTheOrderOfItsSteps) {
  struct Case {
    std::vector<float> values;
    std::vector<std::int32_t> expected;  // 0-based positions
  };
  // Derivations, with 1-based positions and entries as the steps use them.
  //
  // Five values (nine or fewer): the insertion pass alone, which keeps equal values in input order:
  // 1s are entries 2, 4; the 2 is entry 5; 3s are entries 1, 3.
  //
  // Ten values 2 1 2 1 2 1 2 1 2 1: one partition of 1..10, mid = 5.5 rounded half to even = 6.
  // Median of three: l/mid 2 > 1 swaps positions 1 and 6; l/r 1 > 1 no; mid/r 2 > 1 swaps 6 and 10.
  // Index 6 2 3 4 5 10 7 8 9 1, values 1 1 2 1 2 1 2 1 2 2, pivot 1.
  // Cursors: i stops at 1, j passes 10 and 9, stops at 8: swap -> 8 ... 6 at position 8; i = 2, j = 7.
  // i stops at 2, j passes 7, stops at 6: swap -> 10 at 2, 2 at 6; i = 3, j = 5.
  // i stops at 3 (value 2), j passes 5, stops at 4: swap -> 4 at 3, 3 at 4; i = 4, j = 3: they met.
  // Index 8 10 4 3 5 2 7 6 9 1; parts 1..3 and 4..10 are both ten or fewer, so the insertion pass
  // moves entry 2 (value 1) behind entry 4 and then entry 6 behind entry 2:
  // 8 10 4 2 6 | 3 5 7 9 1.
  //
  // Twelve equal values: mid = 6.5 rounded half to even = 6; no median swaps (equal values are not
  // swapped); every cursor stop swaps: (1,12) (2,11) (3,10) (4,9) (5,8) (6,7), then i = 7, j = 6.
  // The insertion pass moves nothing, so the order is reversed.
  const Case cases[] = {
      {{3, 1, 3, 1, 2}, {1, 3, 4, 0, 2}},
      {{2, 1, 2, 1, 2, 1, 2, 1, 2, 1}, {7, 9, 3, 1, 5, 2, 4, 6, 8, 0}},
      {std::vector<float>(12, 5.0F), {11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0}},
      {{}, {}},
      {{4}, {0}},
  };
  for (const Case& c : cases) EXPECT_EQ(IndexSort(c.values), c.expected) << c.values.size() << " values";
}

TEST(IndexSortTest, OrdersLargeInputsWithoutMovingValues) {
  std::mt19937 generator(7);
  std::uniform_int_distribution<int> draw(0, 50);
  std::vector<float> values(5000);
  for (float& value : values) value = static_cast<float>(draw(generator));
  const std::vector<float> before = values;
  const std::vector<std::int32_t> index = IndexSort(values);
  EXPECT_EQ(values, before);
  std::vector<std::int32_t> positions = index;
  std::ranges::sort(positions);
  for (std::size_t i = 0; i < positions.size(); ++i) ASSERT_EQ(positions[i], static_cast<std::int32_t>(i));
  for (std::size_t i = 1; i < index.size(); ++i) {
    ASSERT_LE(values[static_cast<std::size_t>(index[i - 1])], values[static_cast<std::size_t>(index[i])]);
  }
}

// Samples of many ties, where the order of equal values shows any departure from the whole sort's steps.
std::vector<std::vector<float>> TiedSamples() {
  std::mt19937 generator(11);
  std::vector<std::vector<float>> samples;
  for (const std::size_t size : {0, 1, 9, 10, 11, 12, 21, 22, 37, 100, 1000, 5000}) {
    for (const int distinct : {1, 2, 3, 7, 1000000}) {
      std::uniform_int_distribution<int> draw(0, distinct - 1);
      std::vector<float> values(size);
      for (float& value : values) value = static_cast<float>(draw(generator));
      samples.push_back(values);
      std::ranges::sort(values);
      samples.push_back(values);
      std::ranges::reverse(values);
      samples.push_back(values);
    }
  }
  // Zeros of both signs are equal values.
  samples.push_back({0.0F, -0.0F, 1.0F, -0.0F, 0.0F, 2.0F, -0.0F, 0.0F, 0.0F, -0.0F, 1.0F, -0.0F, 0.0F});
  // NaN compares with nothing, so the order cannot be worked out in pieces.
  std::uniform_int_distribution<int> draw_with_nan(0, 5);
  for (int sample = 0; sample < 20; ++sample) {
    std::vector<float> values(40);
    for (float& value : values) {
      const int drawn = draw_with_nan(generator);
      value = drawn == 5 ? std::nanf("") : static_cast<float>(drawn);
    }
    samples.push_back(values);
  }
  return samples;
}

std::vector<std::int32_t> EveryPosition(IndexOrder& order) {
  std::vector<std::int32_t> index;
  for (std::int32_t position = 0; position < order.Size(); ++position) index.push_back(order.At(position));
  return index;
}

TEST(IndexOrderTest, GivesTheWholeSortsEntryWhereverAsked) {
  std::mt19937 generator(5);
  for (const std::vector<float>& values : TiedSamples()) {
    const std::vector<std::int32_t> expected = IndexSort(values);
    const auto n = static_cast<std::int32_t>(values.size());
    IndexOrder single(values);
    IndexOrder adjacent(values);
    IndexOrder scattered(values);
    ASSERT_EQ(single.Size(), n);
    if (n > 0) {
      const std::int32_t middle = n / 2;
      EXPECT_EQ(single.At(middle), expected[static_cast<std::size_t>(middle)]) << n << " values";
      // The two middle ranks of a median.
      const std::int32_t below_middle = std::max(middle - 1, 0);
      EXPECT_EQ(adjacent.At(below_middle), expected[static_cast<std::size_t>(below_middle)]) << n << " values";
      EXPECT_EQ(adjacent.At(middle), expected[static_cast<std::size_t>(middle)]) << n << " values";
      std::uniform_int_distribution<std::int32_t> position(0, n - 1);
      for (int k = 0; k < 5; ++k) {
        const std::int32_t p = position(generator);
        EXPECT_EQ(scattered.At(p), expected[static_cast<std::size_t>(p)]) << n << " values, position " << p;
      }
    }
    EXPECT_EQ(EveryPosition(single), expected) << n << " values";
    scattered.Complete();
    EXPECT_EQ(EveryPosition(scattered), expected) << n << " values";
    IndexOrder whole(values);
    whole.Complete();
    EXPECT_EQ(EveryPosition(whole), expected) << n << " values";
  }
}

TEST(IndexOrderTest, CountsTheValuesBelowAsAScanAlongTheOrderWould) {
  for (const std::vector<float>& values : TiedSamples()) {
    const std::vector<std::int32_t> order = IndexSort(values);
    for (const float bound : {-1.0F, 0.0F, 0.5F, 1.0F, 2.0F, 1e7F}) {
      const auto below = [bound](float value) { return value < bound; };
      std::int32_t scanned = 0;
      while (scanned < static_cast<std::int32_t>(order.size()) &&
             below(values[static_cast<std::size_t>(order[static_cast<std::size_t>(scanned)])])) {
        ++scanned;
      }
      EXPECT_EQ(IndexOrder(values).CountBelow(below), scanned) << values.size() << " values below " << bound;
    }
  }
}

}  // namespace
}  // namespace quor
