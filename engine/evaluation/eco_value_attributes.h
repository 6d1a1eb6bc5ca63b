// The eco-health comparison of each season of a relationship's arrays dump with the reference's,
// written as attributes onto the dump.
#pragma once

#include <string_view>

#include <pugixml.hpp>

#include "engine/analysis/qz_data.h"
#include "engine/model/criterion.h"

namespace quor {

// Without a frequency table: the "percent" of the dump's "result". With one: "ecovalue", "percent",
// "timeshift" and "days" on every "season". A season without a value of its own gets -901 in all four;
// percent and time shift are -901 for the reference itself and where the reference has no value.
void WriteEcoValueAttributes(const Criterion& criterion, pugi::xml_node current, pugi::xml_node reference,
                             QZData& data);

}  // namespace quor
