// Which combinations of a relationship's query switches and analysis request can be evaluated.
#pragma once

#include <optional>

#include "engine/core/error.h"
#include "engine/model/criterion.h"

namespace quor {

// The error that forbids the relationship's combination of settings, or none when it is allowed.
std::optional<ErrorId> ForbiddenSettings(const Criterion& criterion);

// The error that forbids the settings over a season of a single day, or none.
std::optional<ErrorId> ForbiddenSingleDaySettings(const Criterion& criterion);

}  // namespace quor
