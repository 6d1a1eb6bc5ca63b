#include "engine/analysis/arrays_document_text.h"

#include <string>
#include <string_view>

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

void EmitChildren(pugi::xml_node parent, const PieceSink& emit);

// The element's tags written around its children: the start tag is the one saving gives an empty copy of
// the element, so that its attributes are escaped exactly as everywhere else.
void EmitElement(pugi::xml_node element, const PieceSink& emit) {
  pugi::xml_document shell;
  pugi::xml_node copy = shell.append_child(element.name());
  for (const pugi::xml_attribute attribute : element.attributes()) copy.append_copy(attribute);
  std::string start;
  EmitNodeText(copy, [&start](std::string_view piece) { start.append(piece); });
  if (!element.first_child()) {
    emit(start);
    return;
  }
  // An empty element's tag ends "/>": the start tag of one that holds nodes ends ">".
  start.erase(start.size() - 2);
  start += '>';
  emit(start);
  EmitChildren(element, emit);
  emit("</");
  emit(element.name());
  emit(">");
}

void EmitChildren(pugi::xml_node parent, const PieceSink& emit) {
  for (const pugi::xml_node child : parent.children()) {
    if (IsSeasonText(child)) {
      emit(child.value());
    } else if (MayHoldSeasonText(child)) {
      EmitElement(child, emit);
    } else {
      EmitNodeText(child, emit);
    }
  }
}

}  // namespace

void EmitArraysDocumentText(const pugi::xml_document& document, const PieceSink& emit) { EmitChildren(document, emit); }

}  // namespace quor
