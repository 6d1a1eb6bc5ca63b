#include "engine/model/xml_as_loaded.h"

#include <cstring>
#include <string>
#include <string_view>

namespace quor {

namespace {

// Scanned as C strings: the texts are short and most nodes are blank, so their lengths are not taken.
bool IsBlank(const char* text) {
  for (; *text != '\0'; ++text) {
    if (*text != ' ' && *text != '\t' && *text != '\r' && *text != '\n') return false;
  }
  return true;
}

// A loader reads every line end as LF.
void NormalizeLineEnds(pugi::xml_node node) {
  if (std::strchr(node.value(), '\r') == nullptr) return;
  const std::string_view value = node.value();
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
