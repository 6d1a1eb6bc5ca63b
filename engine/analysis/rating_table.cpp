#include "engine/analysis/rating_table.h"

#include <cmath>
#include <cstdlib>

#include "engine/analysis/index_sort.h"
#include "engine/core/conversions.h"
#include "engine/core/decimal_digits.h"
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
// held in single precision.
std::vector<float> SortedFractions(std::size_t count) {
  std::vector<float> fractions;
  const auto last = static_cast<double>(count - 1);
  for (std::size_t k = 0; k < count; ++k) {
    fractions.push_back(static_cast<float>(RoundHalfEven(static_cast<double>(k) / last, 8)));
  }
  return fractions;
}

// A fraction rounded half up at six decimals, in millionths. The rounding works on the decimal digits
// of the single-precision value itself (0.4994995 is held as 0.49949949979...), so that the fractions
// 499/999 and 500/999 round to 0.499499 and 0.500501 and stand equally near 0.5.
std::int64_t SixDecimalMillionths(float fraction) {
  const DecimalDigits rounded = RoundHalfUp(ToDecimalDigits(static_cast<double>(fraction)), 6);
  return std::llround(ToDouble(rounded) * 1e6);
}

// The sorted position (0-based) taken for one level: a fraction equal to the level, else the first
// whose rounded fraction exceeds it, or its predecessor when that one is strictly nearer.
std::size_t PositionForLevel(const std::vector<float>& fractions, const std::vector<std::int64_t>& rounded, float level,
                             std::int64_t level_millionths) {
  for (std::size_t m = 0; m < fractions.size(); ++m) {
    if (fractions[m] == level) return m;
    if (rounded[m] <= level_millionths) continue;
    if (m == 0) return m;
    const std::int64_t previous_distance = std::llabs(rounded[m - 1] - level_millionths);
    return previous_distance < std::llabs(rounded[m] - level_millionths) ? m - 1 : m;
  }
  return fractions.size() - 1;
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
  const std::vector<std::int32_t> order = IndexSort(flows);
  const std::vector<float> fractions = SortedFractions(flows.size());
  std::vector<std::int64_t> rounded;
  for (const float fraction : fractions) rounded.push_back(SixDecimalMillionths(fraction));
  const std::vector<std::int64_t> levels = GridThousandths();
  table.grid = FrequencyGrid();
  for (std::size_t k = 0; k < kRatingRows; ++k) {
    const std::size_t position = PositionForLevel(fractions, rounded, table.grid[k], levels[k] * 1000);
    const auto taken = static_cast<std::size_t>(order[position]);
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
