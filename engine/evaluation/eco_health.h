// The eco-health comparison of an alternative with the reference flow regime, and the eco-value
// series of a relationship's seasons.
#pragma once

#include <vector>

#include <pugixml.hpp>

#include "engine/analysis/qz_data.h"
#include "engine/core/enumerations.h"
#include "engine/core/notifier.h"
#include "engine/model/criterion.h"
#include "engine/model/model_data.h"

namespace quor {

class ArraysStoreWrites;

// Whether `result` enhances (1), degrades (-1) or leaves unchanged (0) the eco-health compared with
// `reference`, by the relationship's EcoHealthOption; sets the data set's EcoValue and
// `delta_percent`. `lookup` says that the values are exceedance frequencies. On a failure nothing is
// changed.
enuEcoHealthDelta EcoHealthResult(const Criterion& criterion, float result, float reference, QZData& data,
                                  float& delta_percent, bool lookup);

// The eco value of one value: the hypothesis curve at it, its negative when more flow degrades, or
// the value itself.
float GetEcoValue(const Criterion& criterion, float value, QZData& data, bool lookup);

// Writes eco values, percentages, time shifts and days onto the arrays dump `current` of `data`
// (compared with the reference's dump `reference`) and the eco-value series into the arrays store of
// the project's working folder (in `relationship_store`, the store held for the relationship's
// transaction, when given). `notifier` is asked what to do when the store cannot be written.
// `recorded_seasons` are the dump's seasons as recorded while it was built, when it was (a dump for the
// store alone lists no days).
void ComputeTSEcoValue(const Criterion& criterion, pugi::xml_node current, pugi::xml_node reference, QZData& data,
                       const ModelData& document, Notifier& notifier, ArraysStoreWrites* relationship_store = nullptr,
                       const std::vector<Season>* recorded_seasons = nullptr);

}  // namespace quor
