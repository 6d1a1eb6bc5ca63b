/*
 * Keeps a window's flow and stage pairs in a vector sorted by flow. Add inserts after equal flows,
 * and Remove erases one exact bit match among the ties. Unambiguous answers a position only when
 * all its ties agree, so the tie order cannot change the answer.
 */
#include "engine/analysis/sliding_order.h"

#include <algorithm>
#include <bit>
#include <cassert>

namespace quor {

namespace {

bool FlowBefore(const FlowStage& a, const FlowStage& b) { return a.flow < b.flow; }

bool SameBits(const FlowStage& a, const FlowStage& b, bool flow_only) {
  // Comparing bits means 0.0 and -0.0 differ.
  return std::bit_cast<std::uint32_t>(a.flow) == std::bit_cast<std::uint32_t>(b.flow) &&
         (flow_only || std::bit_cast<std::uint32_t>(a.stage) == std::bit_cast<std::uint32_t>(b.stage));
}

}  // namespace

void SlidingOrder::Add(FlowStage value) {
  // A value differs from itself only when it is NaN.
  assert(value.flow == value.flow);
  sorted_.insert(std::upper_bound(sorted_.begin(), sorted_.end(), value, FlowBefore), value);
}

void SlidingOrder::Remove(FlowStage value) {
  const auto [first, last] = std::equal_range(sorted_.begin(), sorted_.end(), value, FlowBefore);
  // Equal flows may carry different stages, so the exact pair is sought among the ties.
  const auto found = std::find_if(first, last, [&](const FlowStage& held) { return SameBits(held, value, false); });
  assert(found != last);
  sorted_.erase(found);
}

std::optional<FlowStage> SlidingOrder::Unambiguous(std::int32_t position, bool flow_only) const {
  const FlowStage& held = sorted_[static_cast<std::size_t>(position)];
  const auto [first, last] = std::equal_range(sorted_.begin(), sorted_.end(), held, FlowBefore);
  if (!std::all_of(first, last, [&](const FlowStage& tie) { return SameBits(tie, held, flow_only); }))
    return std::nullopt;
  return held;
}

}  // namespace quor
