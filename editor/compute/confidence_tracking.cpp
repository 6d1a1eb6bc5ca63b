/*
 * Appends one "item" per confidence index to each alternative's "dataset" under "datasetinfo".
 * Each item's value is the mean, over the "TSrelationship" elements that track that index, of
 * confidence times delta percent times delta factor. TrackConfidence walks the alternatives and
 * the indexes. ConfidenceValue scans the relationships in document order, skips those that don't
 * track the index, and stops at the first one that leaves some alternative unchanged.
 * IndexSelected decides tracking by counting the selection entries that contain the index.
 */
#include "editor/compute/confidence_tracking.h"

#include <algorithm>
#include <string>

#include "engine/core/conversions.h"
#include "engine/core/number_format.h"
#include "engine/core/text_case.h"

namespace quor {

namespace {

// Example: "A B" splits into "A" and "B", and "AB" gives "A" and "B" letter by letter. Doubled or
// trailing blanks give empty entries, and an empty text gives one empty entry.
std::vector<std::string> SelectionEntries(std::string_view text) {
  std::vector<std::string> entries;
  if (text.size() < 2 || text[1] == ' ') {
    std::size_t start = 0;
    // Going up to and including size lets a trailing blank still emit a last, empty entry. Trace
    // for "A B": "A" ends at 1, "B" ends at 3, then start becomes 4 and the loop stops.
    while (start <= text.size()) {
      const std::size_t end = std::min(text.find(' ', start), text.size());
      entries.emplace_back(text.substr(start, end - start));
      start = end + 1;
    }
  } else {
    for (char character : text) entries.emplace_back(1, character);
  }
  return entries;
}

// A missing attribute, or text for which BoolFromText gives no value, counts as false.
bool AttributeIsTrue(pugi::xml_node element, const char* name) {
  return BoolFromText(element.attribute(name).value()).value_or(false);
}

// A relationship takes part for an index when it selects the index and tracks hypotheses and confidence.
bool TracksIndex(pugi::xml_node relationship, std::string_view index) {
  const pugi::xml_node options = relationship.child("Options");
  return IndexSelected(options.child_value("IndexesSelected"), index) && AttributeIsTrue(options, "TrackConfidence") &&
         AttributeIsTrue(options, "TrackHypotheses");
}

// An alternative left unchanged by a relationship ends the averaging for the index there.
bool HasUnchangedAlternative(pugi::xml_node relationship) {
  for (pugi::xml_node data_set : relationship.children("dataset")) {
    const pugi::xml_attribute delta_factor = data_set.attribute("deltafactor");
    // Only a dataset whose reference reads 0 and that carries a deltafactor reading 0 counts; a
    // dataset without a deltafactor never does.
    if (LeadingNumber(data_set.attribute("reference").value()) == 0 && delta_factor &&
        LeadingNumber(delta_factor.value()) == 0) {
      return true;
    }
  }
  return false;
}

// The id must match the text exactly. With no match the empty node's attributes read as missing,
// so ConfidenceValue skips that relationship.
pugi::xml_node DataSetWithId(pugi::xml_node relationship, std::string_view id) {
  for (pugi::xml_node data_set : relationship.children("dataset")) {
    if (data_set.attribute("id").value() == id) return data_set;
  }
  return {};
}

std::string ConfidenceValue(pugi::xml_node final_results, std::string_view id, std::string_view index) {
  double sum = 0.0;
  int count = 0;
  for (pugi::xml_node relationship : final_results.children("TSrelationship")) {
    if (!TracksIndex(relationship, index)) continue;
    // This is a break, not a continue: no later relationship contributes for this index, though
    // the sum gathered before this point is still used.
    if (HasUnchangedAlternative(relationship)) break;
    const pugi::xml_node data_set = DataSetWithId(relationship, id);
    const pugi::xml_attribute delta_percent = data_set.attribute("deltapercent");
    const pugi::xml_attribute delta_factor = data_set.attribute("deltafactor");
    if (!delta_percent || !delta_factor) continue;
    const double confidence = LeadingNumber(relationship.child("Options").child_value("Confidence"));
    // Example: confidence 0.5, deltapercent 20 and deltafactor -1 give -10. A second contribution
    // of 30 makes the mean 10.0.
    sum += confidence * LeadingNumber(delta_percent.value()) * LeadingNumber(delta_factor.value());
    ++count;
  }
  // The value is "n/a" when nothing contributed, so the division only happens when count is at
  // least one.
  return count > 0 ? FormatPattern(sum / count, "0.0") : "n/a";
}

}  // namespace

std::vector<std::string> ConfidenceIndexes(pugi::xml_node conf_track_desc) {
  std::vector<std::string> indexes;
  for (pugi::xml_node item : conf_track_desc.children("item")) indexes.emplace_back(item.attribute("index").value());
  if (indexes.empty()) indexes = {"A", "B", "C", "D", "E"};
  return indexes;
}

bool IndexSelected(std::string_view indexes_selected, std::string_view index) {
  const std::string wanted = LowerCase(index);
  int holding = 0;
  for (const std::string& entry : SelectionEntries(indexes_selected)) {
    if (LowerCase(entry).find(wanted) != std::string::npos) ++holding;
  }
  // Matching is by substring and one entry must match exactly: for "A AB" the index "a" is found
  // in both words, so holding is 2 and the result is false.
  return holding == 1;
}

void TrackConfidence(pugi::xml_node final_results, pugi::xml_node conf_track_desc) {
  const std::vector<std::string> indexes = ConfidenceIndexes(conf_track_desc);
  for (pugi::xml_node data_set : final_results.child("datasetinfo").children("dataset")) {
    // Alternatives whose reference reads -1 get no items.
    if (LeadingNumber(data_set.attribute("reference").value()) == -1) continue;
    const std::string id = data_set.attribute("id").value();
    for (const std::string& index : indexes) {
      pugi::xml_node item = data_set.append_child("item");
      item.append_attribute("index") = index.c_str();
      item.append_attribute("value") = ConfidenceValue(final_results, id, index).c_str();
    }
  }
}

}  // namespace quor
