/*
 * Compares an alternative's result with the reference according to the integer EcoHealthOption
 * stored in the relationship's options. Under the enhance option a rise counts as enhancement and
 * under the degrade option as degradation; the no-change option gives no direction, and the curve
 * option first maps both values through the hypothesis curve. EcoHealthResult stores the eco value
 * on the data set and gives the size of the change in percent. GetEcoValue applies the same
 * mapping to one value and is what the per-season attributes use. ComputeTSEcoValue writes those
 * attributes onto the dump before the store series, which are read back from them.
 */
#include "engine/evaluation/eco_health.h"

#include <cmath>
#include <string>

#include "engine/core/checked_integer.h"
#include "engine/core/conversions.h"
#include "engine/core/error.h"
#include "engine/evaluation/eco_value_attributes.h"
#include "engine/evaluation/eco_value_store.h"
#include "engine/evaluation/hypothesis_curve.h"
#include "engine/model/xml_fields.h"

namespace quor {

namespace {

constexpr float kPercent = 100.0F;

// The option as its integer text; an empty or other text is a type mismatch.
int EcoHealthOptionOf(const Criterion& criterion) {
  const std::string text = ElementText(criterion.OptionsElement().child("EcoHealthOption"));
  if (!IsNumeric(text)) Raise(ErrorId::TypeMismatch);
  return WholeOfLeadingNumber<std::int32_t>(text, "Options/EcoHealthOption");
}

// The sign of value minus reference: 12 against 10 gives ecoHealthEnhance, 10 against 10 gives
// ecoHealthNoChange.
enuEcoHealthDelta DirectionOf(float value, float reference) {
  if (value > reference) return ecoHealthEnhance;
  if (value < reference) return ecoHealthDegrade;
  return ecoHealthNoChange;
}

// The size of the change in percent of the reference; none from a reference of 0.
float DeltaPercent(float value, float reference) {
  // Absolute, so the sign is carried only by the direction: value 12 and reference 10 give 20, and
  // value -12 and reference -10 also give 20.
  return reference == 0.0F ? 0.0F : std::fabs(kPercent * (value - reference) / reference);
}

}  // namespace

enuEcoHealthDelta EcoHealthResult(const Criterion& criterion, float result, float reference, QZData& data,
                                  float& delta_percent, bool lookup) {
  // Outside the curve option the stored eco value and the percentage are taken from the raw result
  // and reference.
  enuEcoHealthDelta direction = ecoHealthNoChange;
  float eco_value = result;
  float compared_with = reference;
  switch (EcoHealthOptionOf(criterion)) {
    case ecoHealthEnhance:
      direction = DirectionOf(result, reference);
      break;
    case ecoHealthDegrade:
      // Negating swaps 1 and -1 and keeps 0: under this option more flow harms, so 12 against 10
      // counts as degradation.
      direction = static_cast<enuEcoHealthDelta>(-DirectionOf(result, reference));
      break;
    case ecoHealthNoChange:
      break;
    case ecoHealthUseCurve: {
      const HypothesisCurve curve(criterion.HypoCurve(), lookup);
      // Neither value is taken from the curve unless both lie on it.
      curve.CheckRange(result);
      curve.CheckRange(reference);
      eco_value = curve.At(result);
      compared_with = curve.At(reference);
      direction = DirectionOf(eco_value, compared_with);
      break;
    }
    // An unknown option returns at once, so the data set's EcoValue and delta_percent keep their
    // earlier values.
    default:
      return ecoHealthNoChange;
  }
  // Reached by the four known options only; the direction was set before, so a range error from
  // the curve leaves both outputs untouched.
  data.SetEcoValue(eco_value);
  delta_percent = DeltaPercent(eco_value, compared_with);
  return direction;
}

// The no-change option and unknown options give the value unchanged; degrade turns 12 into -12, so
// that percent changes between negated values reverse their sign.
float GetEcoValue(const Criterion& criterion, float value, QZData& /*data*/, bool lookup) {
  switch (EcoHealthOptionOf(criterion)) {
    case ecoHealthUseCurve:
      return HypothesisCurve(criterion.HypoCurve(), lookup).At(value);
    case ecoHealthDegrade:
      return -value;
    default:
      return value;
  }
}

void ComputeTSEcoValue(const Criterion& criterion, pugi::xml_node current, pugi::xml_node reference, QZData& data,
                       const ModelData& document, Notifier& notifier, ArraysStoreWrites* relationship_store,
                       const std::vector<Season>* recorded_seasons) {
  // Must come first: the series writer reads the "ecovalue", "percent", "timeshift" and "days"
  // attributes written here.
  WriteEcoValueAttributes(criterion, current, reference, data);
  WriteEcoValueSeries(criterion, current, data, document.WorkingFolder(), notifier, relationship_store,
                      recorded_seasons);
}

}  // namespace quor
