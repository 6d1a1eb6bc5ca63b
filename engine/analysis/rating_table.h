// The rating table that relates flow to stage, taken from the record at fixed levels of flow.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/analysis/daily_series.h"
#include "engine/analysis/missing_value_test.h"

namespace quor {

// Rows of a computed or stored table.
inline constexpr std::size_t kRatingRows = 121;

struct RatingTable {
  std::vector<float> flows;
  std::vector<float> stages;
  std::vector<std::int32_t> days;  // day of each row; none for a table read from a store
  std::vector<float> grid;         // the non-exceedance level of each row; none for a stored table

  bool Empty() const { return flows.empty(); }
  std::size_t Rows() const { return flows.size(); }
};

// The non-exceedance levels 0, 0.005, ..., 0.1, 0.11, ..., 0.9, 0.905, ..., 1.
std::vector<float> FrequencyGrid();

// Row k takes the day whose flow stands at level k of the grid among the record's days (days with a
// missing flow or stage left out when `missing` is given). Fewer than two such days give no table.
RatingTable ComputeRatingTable(const DailySeries& flow, const DailySeries& stage, const MissingValueTest* missing);

// Interpolates ys at x along xs: -901 outside the first and last xs, or when the table is empty.
float RatingLookup(std::span<const float> xs, std::span<const float> ys, float x);

}  // namespace quor
