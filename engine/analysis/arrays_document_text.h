// Saving a computation-arrays document whose seasons hold their days and windows as finished text.
#pragma once

#include <pugixml.hpp>

#include <string>
#include <string_view>

#include "engine/core/file_writer.h"

namespace quor {

// A season text as it reads once saved and loaded back: without its line breaks, and an element of
// empty text (a window without a value) as an empty element.
std::string LoadedSeasonText(std::string_view text);

// The document as it reads once saved and loaded back with the default options, written without
// changing it: the texts loading drops (only white space: line breaks, or nothing) left out, its season
// texts as LoadedSeasonText makes them, and one element's attribute set to a value of its own (added
// last when the element has none).
struct AsLoaded {
  pugi::xml_node changed;
  const char* attribute;
  std::string value;
};

// The document's text as saving it writes it (EmitDocumentText), each season text (kSeasonTextInstruction)
// written in its place, as the elements it stands for would have been; as loaded when `as_loaded` is
// given.
void EmitArraysDocumentText(const pugi::xml_document& document, const PieceSink& emit,
                            const AsLoaded* as_loaded = nullptr);

}  // namespace quor
