// The records of an arrays store as its file holds them, for comparing whole stores.
#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace quor {

// The records of one regime (A part) and relationship (B part): its computation arrays and eco-value
// series are written in one transaction (with the relationship's other regimes).
using RecordGroup = std::string;
// Pathname (with its block start) to the stored bytes.
using Records = std::map<std::string, std::string>;

// Reads the store as the next open would: a journal left by a kill is rolled back first.
std::map<RecordGroup, Records> StoredGroups(const std::filesystem::path& store);

}  // namespace quor
