// Compares a written XML document with a reference copy value by value: numbers within a relative
// tolerance, everything else exactly, after masking what differs from run to run (time stamps, elapsed
// times, folders).
#pragma once

#include <pugixml.hpp>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quor {

inline constexpr std::string_view kMaskedTimeStamp = "{time stamp}";
inline constexpr std::string_view kMaskedElapsed = "used {elapsed} seconds";
inline constexpr std::string_view kMaskedFolder = "{folder}";

// Replaces every date with a time of day ("12/12/2026 21:33" or "...:16") by kMaskedTimeStamp, every
// "used 0.06 seconds" by kMaskedElapsed and every occurrence of one of `folders` by kMaskedFolder, in
// every attribute, text, comment and instruction.
void MaskDocument(pugi::xml_node root, const std::vector<std::string>& folders);

// True when both texts are equal, or both are numbers that differ by at most `relative_tolerance` times
// the larger magnitude.
bool SameValue(std::string_view reference, std::string_view actual, double relative_tolerance);

// One line per difference ("/output/TSrelationship[2]/dataset[1]@deltapercent: 41.9 here, 42 there"),
// at most `limit` of them. Whitespace-only texts between elements are not compared.
std::vector<std::string> CompareDocuments(pugi::xml_node reference, pugi::xml_node actual, double relative_tolerance,
                                          std::size_t limit = 20);

// How the documents are read for comparing: with comments and processing instructions.
inline constexpr unsigned kCompareParseOptions = pugi::parse_default | pugi::parse_comments | pugi::parse_pi;

}  // namespace quor
