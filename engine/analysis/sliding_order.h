// The values of a window that slides along the days one at a time, kept in ascending order of flow, so
// that each window's median or percentile costs one shift of a short buffer instead of a sort.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace quor {

struct FlowStage {
  float flow;
  float stage;
};

class SlidingOrder {
 public:
  // Flows must not be NaN, which has no place in the order.
  void Add(FlowStage value);
  // Takes out a value added before, the same bit for bit.
  void Remove(FlowStage value);
  std::int32_t Size() const { return static_cast<std::int32_t>(sorted_.size()); }

  // The value at `position` (0-based) of the ascending order, when every value of an equal flow is the
  // same bit for bit (only its flow, with `flow_only`): then no order of the ties, such as the index
  // sort leaves, can put anything else there. None when ties might.
  std::optional<FlowStage> Unambiguous(std::int32_t position, bool flow_only) const;

 private:
  std::vector<FlowStage> sorted_;
};

}  // namespace quor
