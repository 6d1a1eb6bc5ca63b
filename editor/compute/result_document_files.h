// Where the result documents go: the network-folder test, stylesheet copies and the atomic save.
#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

namespace quor {

// True for a share name or a folder on a network file system; documents there name their
// stylesheets by bare file name, so the stylesheets must sit beside them.
bool IsNetworkFolder(const std::filesystem::path& folder);

// Copies a stylesheet into `target_folder`: a bare name from the program folder, a name with a
// folder from that folder under its own file name; web addresses are left alone.
void CopyStylesheet(std::string_view stylesheet, const std::filesystem::path& target_folder);

struct ResultDocument {
  const pugi::xml_document& document;
  std::filesystem::path target;
  std::string_view stylesheet;
};

// Saves the documents of one compute, first copying each stylesheet beside its document when the folder
// is a network one and the stylesheet is not there yet. Every document is written to its temporary
// before any is renamed into place, so that the documents in the folder stay from one compute.
void SaveResultDocuments(const std::vector<ResultDocument>& documents);

// Before a compute writes into a folder: ends what a killed compute left of its documents' saving there
// (see SaveResultDocuments), leaving no temporary behind.
void SettleResultDocuments(const std::vector<std::filesystem::path>& targets);

}  // namespace quor
