// The duration-of-inundation request a relationship hands to the duration queries.
#pragma once

#include <array>

#include "engine/core/enumerations.h"

namespace quor {

struct typDurationSpec {
  // Window length in days.
  float DurationOfInundation = 0.0F;
  // Percent for dcUserDefined: element 0 for the window statistic, 1 for the selection over windows.
  std::array<float, 2> DurUserDefine{};
  // Element 0: statistic of each window; element 1: selection over the windows of a season.
  std::array<enuDurCompTypes, 2> DurComputeType{dcNone, dcNone};
  // The older one-value form, carried for the caller.
  enuDurCalcTypes DurCalcType{};
};

}  // namespace quor
