#include "engine/analysis/rating_table.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/analysis/index_sort.h"
#include "engine/core/conversions.h"
#include "engine/core/enumerations.h"

namespace quor {

namespace {

// The grid in thousandths: steps of 5 up to 0.1, of 10 up to 0.9, of 5 up to 1.
std::vector<std::int64_t> GridThousandths() {
  std::vector<std::int64_t> grid{0};
  for (std::size_t k = 2; k <= kRatingRows; ++k) {
    const std::int64_t step = (k <= 21 || k >= 102) ? 5 : 10;
    grid.push_back(grid.back() + step);
  }
  return grid;
}

// The k-th smallest of j flows stands at (k - 1) / (j - 1), rounded half to even at eight decimals and
// held in single precision. Worked out at the positions looked at only.
class SortedFractions {
 public:
  explicit SortedFractions(std::size_t count) : count_(count), last_(static_cast<double>(count - 1)) {}
  std::size_t size() const { return count_; }
  float operator[](std::size_t k) const { return static_cast<float>(RoundHalfEven(static_cast<double>(k) / last_, 8)); }

 private:
  std::size_t count_;
  double last_;
};

// A fraction rounded as RoundIt rounds it at six decimals, in millionths: 499/999 and 500/999 become
// 0.499499 and 0.500501 and stand equally near 0.5.
std::int64_t SixDecimalMillionths(float fraction) {
  return std::llround(static_cast<double>(RoundDecimalHalfUp(fraction, 6)) * 1e6);
}

// Whether SixDecimalMillionths(fraction) <= level_millionths. That rounding works on fifteen digits of
// the millionths, so only a fraction within a quarter millionth of the halfway point needs it.
bool RoundsToAtMost(float fraction, std::int64_t level_millionths) {
  const double millionths = static_cast<double>(fraction) * 1e6;
  const auto halfway = static_cast<double>(level_millionths) + 0.5;
  if (millionths < halfway - 0.25) return true;
  if (millionths > halfway + 0.25) return false;
  return SixDecimalMillionths(fraction) <= level_millionths;
}

// The first position below `size` at which `before` no longer holds; it holds on a leading run of
// positions, so the run's end is found by halving.
template <typename Predicate>
std::size_t EndOfRun(std::size_t size, Predicate before) {
  std::size_t past = 0;
  std::size_t end = size;
  while (past < end) {
    const std::size_t middle = past + (end - past) / 2;
    if (before(middle)) {
      past = middle + 1;
    } else {
      end = middle;
    }
  }
  return past;
}

// The sorted position (0-based) taken for one level: a fraction equal to the level, else the first
// whose rounded fraction exceeds it, or its predecessor when that one is strictly nearer. Fractions and
// their rounded forms both ascend, so both are found by halving, and only the positions looked at are
// rounded.
std::size_t PositionForLevel(const SortedFractions& fractions, float level, std::int64_t level_millionths) {
  const std::size_t past =
      EndOfRun(fractions.size(), [&](std::size_t k) { return RoundsToAtMost(fractions[k], level_millionths); });
  const std::size_t equal = EndOfRun(fractions.size(), [&](std::size_t k) { return fractions[k] < level; });
  if (equal < fractions.size() && fractions[equal] == level && equal <= past) return equal;
  if (past == fractions.size()) return fractions.size() - 1;
  if (past == 0) return 0;
  const std::int64_t previous_distance = std::llabs(SixDecimalMillionths(fractions[past - 1]) - level_millionths);
  return previous_distance < std::llabs(SixDecimalMillionths(fractions[past]) - level_millionths) ? past - 1 : past;
}

}  // namespace

std::vector<float> FrequencyGrid() {
  std::vector<float> grid;
  for (const std::int64_t thousandths : GridThousandths()) {
    grid.push_back(static_cast<float>(static_cast<double>(thousandths) / 1000.0));
  }
  return grid;
}

RatingTable ComputeRatingTable(const DailySeries& flow, const DailySeries& stage, const MissingValueTest* missing) {
  std::vector<float> flows;
  std::vector<float> stages;
  std::vector<std::int32_t> days;
  // Room for every day at once: growing copies the days taken so far into memory faulted in anew.
  flows.reserve(flow.values.size());
  stages.reserve(flow.values.size());
  days.reserve(flow.values.size());
  for (std::int32_t day = flow.first_day; day <= flow.LastDay(); ++day) {
    if (!stage.Contains(day)) continue;
    const float q = flow.At(day);
    const float z = stage.At(day);
    if (missing != nullptr && (missing->IsMissingValue(q) || missing->IsMissingValue(z))) continue;
    flows.push_back(q);
    stages.push_back(z);
    days.push_back(day);
  }
  RatingTable table;
  if (flows.size() < 2) return table;
  IndexOrder order(flows);
  const SortedFractions fractions(flows.size());
  const std::vector<std::int64_t> levels = GridThousandths();
  table.grid = FrequencyGrid();
  for (std::size_t k = 0; k < kRatingRows; ++k) {
    const std::size_t position = PositionForLevel(fractions, table.grid[k], levels[k] * 1000);
    const auto taken = static_cast<std::size_t>(order.At(static_cast<std::int32_t>(position)));
    table.flows.push_back(flows[taken]);
    table.stages.push_back(stages[taken]);
    table.days.push_back(days[taken]);
  }
  return table;
}

float RatingLookup(std::span<const float> xs, std::span<const float> ys, float x) {
  if (xs.empty() || ys.size() < xs.size()) return kMissingValue;
  if (x < xs.front() || x > xs.back()) return kMissingValue;
  if (xs.size() == 1) return ys.front();
  for (std::size_t c = 1; c < xs.size(); ++c) {
    if (x > xs[c]) continue;
    if (xs[c] == xs[c - 1]) return ys[c - 1];
    return ys[c - 1] + (x - xs[c - 1]) / (xs[c] - xs[c - 1]) * (ys[c] - ys[c - 1]);
  }
  return kMissingValue;
}

}  // namespace quor
