/*
 * Evaluates the user's hypothesis curve as a piecewise straight line. Points are read in document
 * order from the "item" children, and every evaluation first checks that there are at least two
 * points and that the argument lies between the first and last x. It then interpolates on the
 * segment that holds the argument.
 */
#include "engine/evaluation/hypothesis_curve.h"

#include <string>

#include "engine/core/error.h"
#include "engine/model/xml_fields.h"

namespace quor {

namespace {

constexpr float kPercent = 100.0F;

float NumberAttribute(pugi::xml_node item, const char* name) {
  return SingleFromField(item.attribute(name).value(), FieldPlace(item, name));
}

}  // namespace

HypothesisCurve::HypothesisCurve(pugi::xml_node hypo_curve, bool lookup) {
  for (pugi::xml_node item : hypo_curve.children("item")) {
    float x = 0.0F;
    if (item.attribute("flowfreq")) {
      x = NumberAttribute(item, "flowfreq");
      // A percentage of 25 becomes 0.25.
      if (lookup) x /= kPercent;
    } else {
      x = NumberAttribute(item, "flow");
    }
    points_.emplace_back(x, NumberAttribute(item, "value"));
  }
}

void HypothesisCurve::CheckRange(float argument) const {
  if (points_.size() < 2) Raise(ErrorId::InsufficientCurveEntries);
  if (argument < points_.front().first || argument > points_.back().first) Raise(ErrorId::CannotExtrapolateCurve);
}

float HypothesisCurve::At(float argument) const {
  CheckRange(argument);
  std::size_t k = 1;
  while (k < points_.size() - 1 && !(argument < points_[k].first)) ++k;
  const auto [x0, y0] = points_[k - 1];
  const auto [x1, y1] = points_[k];
  // Two points with the same x form a step; it is accepted only when their values match too.
  if (x0 == x1) {
    if (y0 != y1) Raise(ErrorId::EcoHealthRangeInvalid);
    return y0;
  }
  const bool inside = x0 < x1 ? argument >= x0 && argument <= x1 : argument >= x1 && argument <= x0;
  if (!inside) Raise(ErrorId::EcoHealthArgumentOutOfRange);
  // With the points (10, 0.2) and (20, 0.6), an argument of 15 gives 0.2 + 5 × 0.4 / 10 = 0.4.
  return y0 + (argument - x0) * (y1 - y0) / (x1 - x0);
}

}  // namespace quor
