// What saving a document and loading it back with the default options changes, done in place: a
// document saved again after that gets the same bytes without the round trip.
#pragma once

#include <pugixml.hpp>

namespace quor {

// Removes the text nodes that hold only blanks (line breaks included) or nothing, and turns the CR LF
// and lone CR line ends of texts, sections and comments into LF. Attribute values keep theirs: saving escapes them.
void MakeAsLoaded(pugi::xml_node node);

}  // namespace quor
