// The units written with a record, chosen by what its C part names.
#pragma once

#include <string>
#include <string_view>

namespace quor {

// "CMS"/"CFS" when the C part names a FLOW, else "METERS"/"FEET" when it names a STAGE, else "".
// Values are never converted between unit systems; only the label follows the project's choice.
std::string UnitsOfCPart(std::string_view c_part, bool use_si);

}  // namespace quor
