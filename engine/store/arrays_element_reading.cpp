#include "engine/store/arrays_element_reading.h"

#include "engine/core/conversions.h"
#include "engine/core/dates.h"
#include "engine/core/enumerations.h"

namespace quor {

float NumberOf(std::string_view text) {
  return IsNumeric(text) ? static_cast<float>(LeadingNumber(text)) : kMissingValue;
}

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

std::optional<DayRange> RangeOf(const std::vector<pugi::xml_node>& seasons, const char* name) {
  if (seasons.empty()) return std::nullopt;
  const std::vector<pugi::xml_node> last_season = ChildrenNamed(seasons.back(), name);
  const std::optional<std::int32_t> first = DayOf(seasons.front().child(name).attribute("date"));
  if (!first || last_season.empty()) return std::nullopt;
  const std::optional<std::int32_t> last = DayOf(last_season.back().attribute("date"));
  if (!last) return std::nullopt;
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
