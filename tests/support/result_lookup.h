// A relationship's result for one regime in a results document, and what a test expects of it.
#pragma once

#include <string_view>

#include <pugixml.hpp>

namespace quor {

// Expected comparison of one regime: an empty delta factor means no comparison attributes, an empty
// hypothesis no "hypothesis".
struct Expected {
  const char* relationship;
  const char* regime;
  double flow;
  const char* delta_factor;
  double delta_percent;
  const char* hypothesis;
};

// The relationship's element among the "finalresults" children, by its "name" child.
inline pugi::xml_node ShellNamed(pugi::xml_node final_results, std::string_view name) {
  for (pugi::xml_node child : final_results.children()) {
    if (child.child_value("name") == name) return child;
  }
  return {};
}

inline pugi::xml_node DataSetWithId(pugi::xml_node parent, std::string_view id) {
  for (pugi::xml_node data_set : parent.children("dataset")) {
    if (data_set.attribute("id").value() == id) return data_set;
  }
  return {};
}

}  // namespace quor
