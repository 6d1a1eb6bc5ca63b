// Saving a computation-arrays document whose seasons hold their days and windows as finished text.
#pragma once

#include <pugixml.hpp>

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/core/file_writer.h"

namespace quor {

// A season text as it reads once saved and loaded back: without its line breaks, and an element of
// empty text (a window without a value) as an empty element.
std::string LoadedSeasonText(std::string_view text);

// The document as it reads once saved and loaded back with the default options, written without
// changing it: its blank texts (text nodes of only a line break or nothing) left out, its season texts
// as LoadedSeasonText makes them, and one element's attribute set to a value of its own.
class AsLoaded {
 public:
  AsLoaded(const std::vector<pugi::xml_node>& blank_texts, pugi::xml_node changed, const char* attribute,
           std::string value);

  bool Blank(pugi::xml_node node) const { return blank_texts_.contains(node.internal_object()); }
  // Whether the element holds a blank text further down, or is the changed one: it is then written node
  // by node.
  bool Reworked(pugi::xml_node element) const { return reworked_.contains(element.internal_object()); }
  // The element's attributes as written: the changed attribute set (added last when it has none).
  void WriteAttributes(pugi::xml_node element, pugi::xml_node copy) const;

 private:
  std::unordered_set<const pugi::xml_node_struct*> blank_texts_;
  std::unordered_set<const pugi::xml_node_struct*> reworked_;
  pugi::xml_node changed_;
  const char* attribute_;
  std::string value_;
};

// The document's text as saving it writes it (EmitDocumentText), each season text (kSeasonTextInstruction)
// written in its place, as the elements it stands for would have been; as loaded when `as_loaded` is
// given.
void EmitArraysDocumentText(const pugi::xml_document& document, const PieceSink& emit,
                            const AsLoaded* as_loaded = nullptr);

}  // namespace quor
