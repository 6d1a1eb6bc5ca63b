// The index sort that ranks values without moving them; the order it leaves equal values in is part
// of the results (ranks of ties), so the steps are fixed.
#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <vector>

namespace quor {

// Positions (0-based) into `values` such that values[index[0]] <= values[index[1]] <= ...
// Over nine values a non-recursive quicksort (median of three, ranges of ten or fewer left alone)
// runs first; one straight-insertion pass always finishes the order.
std::vector<std::int32_t> IndexSort(std::span<const float> values);

// The order IndexSort gives, worked out only at the positions asked for, so that a percentile costs a
// few passes over the values rather than a whole sort. A partition moves values only inside its range,
// and after them the insertion pass moves no value past one that ranks below it in another range, so
// partitioning just the ranges that hold a position and then sorting its last small range leaves there
// what the whole sort leaves. Values that cannot be compared (NaN) break that reasoning: then the whole
// sort runs at once.
class IndexOrder {
 public:
  explicit IndexOrder(std::span<const float> values);

  std::int32_t Size() const { return static_cast<std::int32_t>(entries_.size()); }
  // IndexSort(values)[position].
  std::int32_t At(std::int32_t position);
  // Works out every position at once, which is cheaper than asking for each in turn.
  void Complete();
  // How many values pass `below`, a test that holds for the smallest values and, once it fails along
  // ascending values, keeps failing: the first position whose value fails it.
  template <class Test>
  std::int32_t CountBelow(const Test& below) const;

  // A value and its index travel together, so that a move or swap touches one place.
  struct Entry {
    float key;
    std::int32_t index;
  };
  // First and last 1-based position of a range of the steps.
  struct Range {
    std::int32_t first;
    std::int32_t last;
    std::int32_t Size() const { return last - first + 1; }
    bool Holds(std::int32_t position) const { return position >= first && position <= last; }
  };

 private:
  // Partitions `range` and the parts `wanted` accepts down to small ranges and insertion-sorts every small
  // range made on the way; larger parts not wanted wait in unsorted_.
  template <class Wanted>
  void Refine(Range range, const Wanted& wanted);

  std::vector<Entry> entries_;
  // Ranges still to be partitioned, by first position; every other position holds its final entry.
  std::map<std::int32_t, std::int32_t> unsorted_;
  bool whole_sort_ = false;  // the values hold NaN and the whole sort has run
};

template <class Test>
std::int32_t IndexOrder::CountBelow(const Test& below) const {
  std::int32_t count = 0;
  if (whole_sort_) {
    // NaN keeps the sorted values from ascending: the first failure along the order counts.
    while (count < Size() && below(entries_[static_cast<std::size_t>(count)].key)) ++count;
    return count;
  }
  for (const Entry& entry : entries_) count += below(entry.key) ? 1 : 0;
  return count;
}

}  // namespace quor
