#include "engine/analysis/index_sort.h"

#include <tuple>
#include <utility>

#include "engine/core/conversions.h"

namespace quor {

namespace {

// Ranges this small are left to the insertion pass.
constexpr std::int32_t kSmallRange = 10;

// Works on 1-based positions so that the midpoint rounding matches the order the ranks depend on. Each
// position keeps its value beside its index, so that comparisons read the values in order rather than
// through the index; every move and swap is the same as on the index alone.
class IndexSorter {
 public:
  explicit IndexSorter(std::span<const float> values) {
    entries_.reserve(values.size());
    for (std::size_t i = 0; i < values.size(); ++i) entries_.push_back({values[i], static_cast<std::int32_t>(i)});
  }

  // The 0-based positions into the values, in sorted order.
  std::vector<std::int32_t> Index() const {
    std::vector<std::int32_t> index;
    index.reserve(entries_.size());
    for (const Entry& entry : entries_) index.push_back(entry.index);
    return index;
  }

  void QuickSortPhase(std::int32_t n) {
    std::vector<std::pair<std::int32_t, std::int32_t>> stack;
    std::int32_t l = 1;
    std::int32_t r = n;
    while (true) {
      const auto [j, i] = Partition(l, r);
      const std::pair<std::int32_t, std::int32_t> left{l, j};
      const std::pair<std::int32_t, std::int32_t> right{i, r};
      const bool left_larger = j - l > r - i;
      const auto& larger = left_larger ? left : right;
      const auto& smaller = left_larger ? right : left;
      if (Size(larger) > kSmallRange) stack.push_back(larger);
      if (Size(smaller) > kSmallRange) {
        std::tie(l, r) = smaller;
        continue;
      }
      if (stack.empty()) return;
      std::tie(l, r) = stack.back();
      stack.pop_back();
    }
  }

  void InsertionPass(std::int32_t n) {
    for (std::int32_t i = 2; i <= n; ++i) {
      const Entry moving = At(i);
      std::int32_t k = i - 1;
      while (k >= 1 && Key(k) > moving.key) {
        At(k + 1) = At(k);
        --k;
      }
      At(k + 1) = moving;
    }
  }

 private:
  static std::int32_t Size(const std::pair<std::int32_t, std::int32_t>& range) {
    return range.second - range.first + 1;
  }

  // Median of three at l, mid, r (compared l-mid, l-r, mid-r; equal values are not swapped), then the
  // two cursors; returns the last position of the left part and the first of the right part.
  std::pair<std::int32_t, std::int32_t> Partition(std::int32_t l, std::int32_t r) {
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
    return {j, i};
  }

  void OrderPair(std::int32_t lower, std::int32_t upper) {
    if (Key(lower) > Key(upper)) Swap(lower, upper);
  }

  void Swap(std::int32_t a, std::int32_t b) { std::swap(At(a), At(b)); }

  // A value and its index travel together, so that a move or swap touches one place.
  struct Entry {
    float key;
    std::int32_t index;
  };

  Entry& At(std::int32_t position) { return entries_[static_cast<std::size_t>(position - 1)]; }
  float Key(std::int32_t position) const { return entries_[static_cast<std::size_t>(position - 1)].key; }

  std::vector<Entry> entries_;
};

}  // namespace

std::vector<std::int32_t> IndexSort(std::span<const float> values) {
  const auto n = static_cast<std::int32_t>(values.size());
  IndexSorter sorter(values);
  if (n > 9) sorter.QuickSortPhase(n);
  sorter.InsertionPass(n);
  return sorter.Index();
}

}  // namespace quor
