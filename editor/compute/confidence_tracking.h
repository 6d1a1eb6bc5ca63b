// Confidence tracking: per alternative and confidence index, the confidence-weighted mean change of the
// relationships that track hypotheses and confidence under that index.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

namespace quor {

// The "index" of every "item" of the project's confidence descriptions; "A" to "E" when it has none.
std::vector<std::string> ConfidenceIndexes(pugi::xml_node conf_track_desc);

// Whether a relationship's "IndexesSelected" text selects `index`: the text is blank-separated words
// when its second character is a blank (or it is shorter than two characters), else single letters,
// and exactly one of them must contain the index, ignoring case.
bool IndexSelected(std::string_view indexes_selected, std::string_view index);

// Appends the "item" elements (index and value, "n/a" without contributions) to each alternative's
// "dataset" of the "datasetinfo" of `final_results`.
void TrackConfidence(pugi::xml_node final_results, pugi::xml_node conf_track_desc);

}  // namespace quor
