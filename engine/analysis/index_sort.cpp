#include "engine/analysis/index_sort.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <iterator>
#include <utility>

#include "engine/core/conversions.h"

namespace quor {

namespace {

using Entry = IndexOrder::Entry;
using Range = IndexOrder::Range;

// Ranges this small are left to the insertion pass.
constexpr std::int32_t kSmallRange = 10;

// The steps on 1-based positions, so that the midpoint rounding matches the order the ranks depend on.
// Each position keeps its value beside its index, so that comparisons read the values in order rather
// than through the index; every move and swap is the same as on the index alone.
class IndexSorter {
 public:
  explicit IndexSorter(std::vector<Entry>& entries) : entries_(entries) {}

  void QuickSortPhase(std::int32_t n) {
    std::vector<Range> stack;
    Range range{1, n};
    while (true) {
      const auto [left, right] = Partition(range);
      const bool left_larger = left.last - left.first > right.last - right.first;
      const Range& larger = left_larger ? left : right;
      const Range& smaller = left_larger ? right : left;
      if (larger.Size() > kSmallRange) stack.push_back(larger);
      if (smaller.Size() > kSmallRange) {
        range = smaller;
        continue;
      }
      if (stack.empty()) return;
      range = stack.back();
      stack.pop_back();
    }
  }

  void InsertionPass(Range range) {
    for (std::int32_t i = range.first + 1; i <= range.last; ++i) {
      const Entry moving = At(i);
      std::int32_t k = i - 1;
      while (k >= range.first && Key(k) > moving.key) {
        At(k + 1) = At(k);
        --k;
      }
      At(k + 1) = moving;
    }
  }

  // Median of three at l, mid, r (compared l-mid, l-r, mid-r; equal values are not swapped), then the
  // two cursors; returns the left and the right part. Positions between the parts hold the pivot's value.
  std::pair<Range, Range> Partition(Range range) {
    const std::int32_t l = range.first;
    const std::int32_t r = range.last;
    const auto mid = static_cast<std::int32_t>(RoundHalfEven((static_cast<double>(l) + r) / 2.0));
    OrderPair(l, mid);
    OrderPair(l, r);
    OrderPair(mid, r);
    const float pivot = Key(mid);
    std::int32_t i = l;
    std::int32_t j = r;
    do {
      while (Key(i) < pivot) ++i;
      while (Key(j) > pivot) --j;
      if (i <= j) {
        Swap(i, j);
        ++i;
        --j;
      }
    } while (i <= j);
    return {{l, j}, {i, r}};
  }

 private:
  void OrderPair(std::int32_t lower, std::int32_t upper) {
    if (Key(lower) > Key(upper)) Swap(lower, upper);
  }

  void Swap(std::int32_t a, std::int32_t b) { std::swap(At(a), At(b)); }

  Entry& At(std::int32_t position) { return entries_[static_cast<std::size_t>(position - 1)]; }
  float Key(std::int32_t position) const { return entries_[static_cast<std::size_t>(position - 1)].key; }

  std::vector<Entry>& entries_;
};

std::vector<Entry> EntriesOf(std::span<const float> values) {
  std::vector<Entry> entries;
  entries.reserve(values.size());
  for (std::size_t i = 0; i < values.size(); ++i) entries.push_back({values[i], static_cast<std::int32_t>(i)});
  return entries;
}

void SortWhole(std::vector<Entry>& entries) {
  const auto n = static_cast<std::int32_t>(entries.size());
  IndexSorter sorter(entries);
  if (n > 9) sorter.QuickSortPhase(n);
  sorter.InsertionPass({1, n});
}

}  // namespace

std::vector<std::int32_t> IndexSort(std::span<const float> values) {
  std::vector<Entry> entries = EntriesOf(values);
  SortWhole(entries);
  std::vector<std::int32_t> index;
  index.reserve(entries.size());
  for (const Entry& entry : entries) index.push_back(entry.index);
  return index;
}

IndexOrder::IndexOrder(std::span<const float> values) : entries_(EntriesOf(values)) {
  const Range whole{1, Size()};
  if (std::ranges::any_of(values, [](float value) { return std::isnan(value); })) {
    SortWhole(entries_);
    whole_sort_ = true;
  } else if (Size() > 9) {
    unsorted_.emplace(whole.first, whole.last);
  } else {
    IndexSorter(entries_).InsertionPass(whole);
  }
}

template <class Wanted>
void IndexOrder::Refine(Range range, const Wanted& wanted) {
  IndexSorter sorter(entries_);
  std::vector<Range> stack{range};
  while (!stack.empty()) {
    const Range part = stack.back();
    stack.pop_back();
    auto [smaller, larger] = sorter.Partition(part);
    if (smaller.Size() > larger.Size()) std::swap(smaller, larger);
    // The smaller part is taken next, which keeps the stack short.
    for (const Range piece : {larger, smaller}) {
      if (piece.Size() <= kSmallRange) {
        sorter.InsertionPass(piece);
      } else if (wanted(piece)) {
        stack.push_back(piece);
      } else {
        unsorted_.emplace(piece.first, piece.last);
      }
    }
  }
}

std::int32_t IndexOrder::At(std::int32_t position) {
  assert(position >= 0 && position < Size());
  const std::int32_t step_position = position + 1;
  const auto after = unsorted_.upper_bound(step_position);
  if (after != unsorted_.begin()) {
    const auto holder = std::prev(after);
    const Range range{holder->first, holder->second};
    if (range.Holds(step_position)) {
      unsorted_.erase(holder);
      Refine(range, [step_position](Range piece) { return piece.Holds(step_position); });
    }
  }
  return entries_[static_cast<std::size_t>(position)].index;
}

void IndexOrder::Complete() {
  while (!unsorted_.empty()) {
    const Range range{unsorted_.begin()->first, unsorted_.begin()->second};
    unsorted_.erase(unsorted_.begin());
    Refine(range, [](Range) { return true; });
  }
}

}  // namespace quor
