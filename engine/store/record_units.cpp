/*
 * Picks a record's unit label by looking for FLOW in its C part first, then STAGE.
 */
#include "engine/store/record_units.h"

namespace quor {

std::string UnitsOfCPart(std::string_view c_part, bool use_si) {
  if (c_part.find("FLOW") != std::string_view::npos) return use_si ? "CMS" : "CFS";
  if (c_part.find("STAGE") != std::string_view::npos) return use_si ? "METERS" : "FEET";
  return "";
}

}  // namespace quor
