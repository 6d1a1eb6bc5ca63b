// The user's hypothesis curve: eco-health as a function of flow (or of exceedance frequency).
#pragma once

#include <utility>
#include <vector>

#include <pugixml.hpp>

namespace quor {

class HypothesisCurve {
 public:
  // The "item" children of `hypo_curve` in document order: x is "flowfreq" when the item has one
  // (divided by 100 when `lookup`, so that percentages compare with frequencies), else "flow";
  // y is "value". The points are taken as written, not sorted.
  HypothesisCurve(pugi::xml_node hypo_curve, bool lookup);

  // Raises when the curve has fewer than two points or `argument` lies outside its first and last x.
  void CheckRange(float argument) const;

  // The straight-line interpolation of the curve at `argument`, after the range check.
  float At(float argument) const;

 private:
  std::vector<std::pair<float, float>> points_;
};

}  // namespace quor
