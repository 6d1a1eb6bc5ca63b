// The duration-of-inundation request a relationship hands to the duration queries.
#pragma once

#include <array>

#include "engine/core/enumerations.h"

namespace quor {

struct typDurationSpec {
  // Window length in days; 0 is taken as 1 (and written back), 366 means a whole year.
  float DurationOfInundation = 0.0F;
  // Percent for a user-defined statistic: [0] of each window, [1] of the selection over windows.
  std::array<float, 2> DurUserDefine{};
  // [0] the statistic of each window, [1] the selection over the windows of a season.
  std::array<enuDurCompTypes, 2> DurComputeType{dcNone, dcNone};
  // The older one-value form, carried for the caller (0 when new); the queries do not use it.
  enuDurCalcTypes DurCalcType{};
};

}  // namespace quor
