// The text of an element as it would be saved, for comparing written XML in tests.
#pragma once

#include <pugixml.hpp>

#include <sstream>
#include <string>

namespace quor {

inline std::string Xml(pugi::xml_node node) {
  std::ostringstream text;
  node.print(text, "", pugi::format_raw);
  return text.str();
}

}  // namespace quor
