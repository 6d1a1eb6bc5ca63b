// Saving a computation-arrays document whose seasons hold their days and windows as finished text.
#pragma once

#include <pugixml.hpp>

#include "engine/core/file_writer.h"

namespace quor {

// The document's text as saving it writes it (EmitDocumentText), each season text (kSeasonTextInstruction)
// written in its place, as the elements it stands for would have been.
void EmitArraysDocumentText(const pugi::xml_document& document, const PieceSink& emit);

}  // namespace quor
