/*
 * Checks a parsed project file against the element names its reader knows: the root's children
 * against a fixed list, then the children of each Criteria, ProjectTags and
 * ProjectComboRelationships element against the one item name that list holds. Each unknown
 * element becomes a warning text carrying the file, its line, its name and its parent's name.
 * Lines come from pugixml byte offsets counted against the text the document was parsed from.
 * Elements deeper than a list's items are not checked.
 */
#include "engine/model/unknown_elements.h"

#include <algorithm>
#include <array>

#include "engine/core/error.h"

namespace quor {

namespace {

// Names are compared exactly, so a name differing only in case counts as unknown.
constexpr std::array<std::string_view, 15> kRootElements = {"Version",
                                                            "GeoQuor",
                                                            "Title",
                                                            "Author",
                                                            "Description",
                                                            "Location",
                                                            "NextCriterionID",
                                                            "NextFileLocationID",
                                                            "NextProjectTagID",
                                                            "FileLocations",
                                                            "Criteria",
                                                            "ConfTrackDesc",
                                                            "Settings",
                                                            "ProjectTags",
                                                            "ProjectComboRelationships"};

// The lists of the root and the one element each of them holds.
struct ListElement {
  const char* list;
  const char* item;
};
constexpr std::array<ListElement, 3> kLists = {ListElement{"Criteria", "Criterion"},
                                               ListElement{"ProjectTags", "ProjectTag"},
                                               ListElement{"ProjectComboRelationships", "ProjectComboRelationship"}};

template <typename Known>
void WarnUnknownChildren(pugi::xml_node parent, Known&& known, std::string_view text, std::string_view file,
                         std::vector<std::string>& warnings) {
  for (const pugi::xml_node child : parent.children()) {
    // Only elements are checked; text, comments and other nodes pass without a warning.
    if (child.type() != pugi::node_element || known(std::string_view(child.name()))) continue;
    warnings.push_back(ErrorText(ErrorId::ProjectUnknownElement, file, LineOfOffset(text, child.offset_debug()),
                                 child.name(), parent.name()));
  }
}

}  // namespace

std::vector<std::string> UnknownElementWarnings(pugi::xml_node root, std::string_view text, std::string_view file) {
  std::vector<std::string> warnings;
  WarnUnknownChildren(
      root, [](std::string_view name) { return std::ranges::find(kRootElements, name) != kRootElements.end(); }, text,
      file, warnings);
  for (const ListElement& list : kLists) {
    // Every occurrence of a list element is scanned, so two Criteria elements are both checked.
    for (const pugi::xml_node element : root.children(list.list)) {
      WarnUnknownChildren(
          element, [&list](std::string_view name) { return name == list.item; }, text, file, warnings);
    }
  }
  return warnings;
}

int LineOfOffset(std::string_view text, std::ptrdiff_t offset) {
  // A negative offset means no known position and yields 0.
  if (offset < 0) return 0;
  const auto end = static_cast<std::size_t>(std::min<std::ptrdiff_t>(offset, static_cast<std::ptrdiff_t>(text.size())));
  return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(end), '\n'));
}

}  // namespace quor
