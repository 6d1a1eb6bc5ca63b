#include "engine/model/xml_as_loaded.h"

#include <string>
#include <string_view>

namespace quor {

namespace {

bool IsBlank(std::string_view text) { return text.find_first_not_of(" \t\r\n") == std::string_view::npos; }

// A loader reads every line end as LF.
void NormalizeLineEnds(pugi::xml_node node) {
  const std::string_view value = node.value();
  if (value.find('\r') == std::string_view::npos) return;
  std::string normalized;
  normalized.reserve(value.size());
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (value[i] != '\r') {
      normalized += value[i];
      continue;
    }
    normalized += '\n';
    if (i + 1 < value.size() && value[i + 1] == '\n') ++i;
  }
  node.set_value(normalized.c_str());
}

}  // namespace

void MakeAsLoaded(pugi::xml_node node) {
  pugi::xml_node child = node.first_child();
  while (child) {
    const pugi::xml_node next = child.next_sibling();
    switch (child.type()) {
      case pugi::node_pcdata:
        if (IsBlank(child.value())) {
          node.remove_child(child);
        } else {
          NormalizeLineEnds(child);
        }
        break;
      case pugi::node_comment:
      case pugi::node_cdata:
        NormalizeLineEnds(child);
        break;
      case pugi::node_element:
        MakeAsLoaded(child);
        break;
      default:
        break;
    }
    child = next;
  }
}

}  // namespace quor
