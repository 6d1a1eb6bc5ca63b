#include "engine/store/arrays_element_reading.h"

#include "engine/core/conversions.h"
#include "engine/core/dates.h"
#include "engine/core/enumerations.h"

namespace quor {

std::optional<std::int32_t> DayOf(pugi::xml_attribute date) {
  if (!date) return std::nullopt;
  const std::optional<SerialDate> serial = ParseDateText(date.value());
  if (!serial) return std::nullopt;
  return DayNumberOf(*serial);
}

std::vector<pugi::xml_node> ChildrenNamed(pugi::xml_node parent, const char* name) {
  std::vector<pugi::xml_node> children;
  for (const pugi::xml_node child : parent.children(name)) children.push_back(child);
  return children;
}

pugi::xml_node FirstElementChild(pugi::xml_node parent) {
  for (const pugi::xml_node child : parent.children()) {
    if (child.type() == pugi::node_element) return child;
  }
  return {};
}

namespace {

std::optional<SeasonElement> KindOf(std::string_view name) {
  if (name == "value") return SeasonElement::kValue;
  if (name == "value2") return SeasonElement::kValue2;
  if (name == "trial") return SeasonElement::kTrial;
  if (name == "delta") return SeasonElement::kDelta;
  return std::nullopt;
}

Season SortedSeason(pugi::xml_node node) {
  Season season{node, {}};
  for (const pugi::xml_node child : node.children()) {
    if (child.type() != pugi::node_element) continue;
    if (const std::optional<SeasonElement> kind = KindOf(child.name())) {
      season.elements[static_cast<std::size_t>(*kind)].push_back(child);
    }
  }
  return season;
}

}  // namespace

std::vector<Season> SeasonsOf(pugi::xml_node criterion) {
  std::vector<Season> seasons;
  for (const pugi::xml_node node : criterion.children("season")) seasons.push_back(SortedSeason(node));
  return seasons;
}

std::optional<DayRange> RangeOf(const std::vector<Season>& seasons, SeasonElement kind) {
  if (seasons.empty() || seasons.front().Of(kind).empty() || seasons.back().Of(kind).empty()) return std::nullopt;
  const std::optional<std::int32_t> first = DayOf(seasons.front().Of(kind).front().attribute("date"));
  const std::optional<std::int32_t> last = DayOf(seasons.back().Of(kind).back().attribute("date"));
  if (!first || !last) return std::nullopt;
  return DayRange{*first, *last};
}

std::string ParmSelectionOf(pugi::xml_node criterion) {
  const std::string selection = FirstElementChild(criterion).attribute("parmselection").value();
  return selection.empty() ? "Q" : selection;
}

bool IsSelected(pugi::xml_node row) {
  const pugi::xml_attribute sel = row.attribute("sel");
  return sel && IsNumeric(sel.value()) && LeadingNumber(sel.value()) == -1.0;
}

}  // namespace quor
