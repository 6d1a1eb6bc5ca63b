// The index sort that ranks values without moving them; the order it leaves equal values in is part
// of the results (ranks of ties), so the steps are fixed.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace quor {

// Positions (0-based) into `values` such that values[index[0]] <= values[index[1]] <= ...
// Over nine values a non-recursive quicksort (median of three, ranges of ten or fewer left alone)
// runs first; one straight-insertion pass always finishes the order.
std::vector<std::int32_t> IndexSort(std::span<const float> values);

}  // namespace quor
