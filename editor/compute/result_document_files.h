// Where the result documents go: the network-folder test, stylesheet copies and the atomic save.
#pragma once

#include <filesystem>
#include <string_view>

#include <pugixml.hpp>

namespace quor {

// True for a share name or a folder on a network file system; documents there name their
// stylesheets by bare file name, so the stylesheets must sit beside them.
bool IsNetworkFolder(const std::filesystem::path& folder);

// Copies a stylesheet into `target_folder`: a bare name from the program folder, a name with a
// folder from that folder under its own file name; web addresses are left alone.
void CopyStylesheet(std::string_view stylesheet, const std::filesystem::path& target_folder);

// Saves `document` as `target`, first copying `stylesheet` beside it when the folder is a network
// one and the stylesheet is not there yet. The file is replaced only once the whole text is written.
void SaveResultDocument(const pugi::xml_document& document, const std::filesystem::path& target,
                        std::string_view stylesheet);

}  // namespace quor
