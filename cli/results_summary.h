// The table of a results document that "quor-cli compute --summary" prints: per relationship and
// regime, the value, the change against the reference and the hypothesis.
#pragma once

#include <string>

#include <pugixml.hpp>

namespace quor::cli {

std::string ResultsSummaryTable(const pugi::xml_document& results);

}  // namespace quor::cli
