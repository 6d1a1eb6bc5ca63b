// The elements of a project file that its reader does not know, as warnings with their lines: a
// misspelled element would otherwise be skipped without a word.
#pragma once

#include <pugixml.hpp>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quor {

// One warning per child of the root, and per child of the root's lists, that the reader does not read.
// `text` is the document's text as parsed, for turning node offsets into line numbers.
std::vector<std::string> UnknownElementWarnings(pugi::xml_node root, std::string_view text, std::string_view file);

// The 1-based line of a byte offset into `text`.
int LineOfOffset(std::string_view text, std::ptrdiff_t offset);

}  // namespace quor
