#include "engine/analysis/arrays_document_text.h"

#include <algorithm>

#include "engine/model/xml_fields.h"
#include "engine/store/arrays_element_reading.h"

namespace quor {

namespace {

// Only these elements hold season texts, directly or further down; every other node is written as
// saving writes it.
bool MayHoldSeasonText(pugi::xml_node node) {
  if (node.type() != pugi::node_element) return false;
  const std::string_view name = node.name();
  return name == "arrays" || name == "criterion" || name == "season";
}

// Whether loading drops the node: a text of only white space, as pugixml's default options skip.
bool DroppedByLoading(pugi::xml_node node) {
  if (node.type() != pugi::node_pcdata) return false;
  const char* text = node.value();
  while (*text == ' ' || *text == '\t' || *text == '\r' || *text == '\n') ++text;
  return *text == '\0';
}

bool Written(pugi::xml_node node, const AsLoaded* as_loaded) { return as_loaded == nullptr || !DroppedByLoading(node); }

// Whether a text that loading drops lies anywhere below the element.
bool HoldsDroppedText(pugi::xml_node element) {
  for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
    const pugi::xml_node_type type = child.type();
    if (type == pugi::node_pcdata ? DroppedByLoading(child) : type == pugi::node_element && HoldsDroppedText(child)) {
      return true;
    }
  }
  return false;
}

// Whether written as loaded the element differs from what saving it writes: something below it is
// dropped or changed.
bool Reworked(pugi::xml_node element, const AsLoaded& as_loaded) {
  for (pugi::xml_node above = as_loaded.changed; above; above = above.parent()) {
    if (above == element) return true;
  }
  return HoldsDroppedText(element);
}

void EmitChildren(pugi::xml_node parent, const PieceSink& emit, const AsLoaded* as_loaded);

// The element's tags written around its children: the start tag is the one saving gives an empty copy of
// the element, so that its attributes are escaped exactly as everywhere else.
void EmitElement(pugi::xml_node element, const PieceSink& emit, const AsLoaded* as_loaded) {
  pugi::xml_document shell;
  pugi::xml_node copy = shell.append_child(element.name());
  for (const pugi::xml_attribute attribute : element.attributes()) copy.append_copy(attribute);
  if (as_loaded != nullptr && element == as_loaded->changed) SetAttribute(copy, as_loaded->attribute, as_loaded->value);
  std::string start;
  EmitNodeText(copy, [&start](std::string_view piece) { start.append(piece); });
  const auto children = element.children();
  if (std::none_of(children.begin(), children.end(),
                   [as_loaded](pugi::xml_node child) { return Written(child, as_loaded); })) {
    emit(start);
    return;
  }
  // An empty element's tag ends "/>": the start tag of one that holds nodes ends ">".
  start.erase(start.size() - 2);
  start += '>';
  emit(start);
  EmitChildren(element, emit, as_loaded);
  emit("</");
  emit(element.name());
  emit(">");
}

void EmitChildren(pugi::xml_node parent, const PieceSink& emit, const AsLoaded* as_loaded) {
  for (const pugi::xml_node child : parent.children()) {
    if (IsSeasonText(child)) {
      if (as_loaded != nullptr) {
        emit(LoadedSeasonText(child.value()));
      } else {
        emit(child.value());
      }
    } else if (MayHoldSeasonText(child) ||
               (as_loaded != nullptr && child.type() == pugi::node_element && Reworked(child, *as_loaded))) {
      EmitElement(child, emit, as_loaded);
    } else if (Written(child, as_loaded)) {
      EmitNodeText(child, emit);
    }
  }
}

}  // namespace

std::string LoadedSeasonText(std::string_view text) {
  const std::string_view line_break = kXmlLineBreak;
  std::string joined;
  joined.reserve(text.size());
  for (std::size_t from = 0; from < text.size();) {
    const std::size_t end = std::min(text.find(line_break, from), text.size());
    joined.append(text.substr(from, end - from));
    from = end + line_break.size();
  }
  constexpr std::string_view kEmptyText = "></";
  std::string loaded;
  loaded.reserve(joined.size());
  std::string_view rest = joined;
  for (std::size_t empty = rest.find(kEmptyText); empty != std::string_view::npos; empty = rest.find(kEmptyText)) {
    loaded.append(rest.substr(0, empty)).append("/>");
    rest.remove_prefix(rest.find('>', empty + kEmptyText.size()) + 1);
  }
  loaded.append(rest);
  return loaded;
}

void EmitArraysDocumentText(const pugi::xml_document& document, const PieceSink& emit, const AsLoaded* as_loaded) {
  EmitChildren(document, emit, as_loaded);
}

}  // namespace quor
