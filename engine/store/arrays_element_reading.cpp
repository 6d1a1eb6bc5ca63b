/*
 * Reads numbers, dates and marks back from the elements of a computation-arrays document.
 * SortedSeason sorts a season's element children by kind in one pass into a Season. SeriesOf then
 * orders each kind's numbers as the records take them and notes the first and last days. Other
 * helpers find a season's first listed day or its leading result and peak children. They can read
 * either elements or the finished season texts held in processing instructions.
 */
#include "engine/store/arrays_element_reading.h"

#include <algorithm>

#include "engine/core/conversions.h"
#include "engine/core/dates.h"
#include "engine/core/enumerations.h"

namespace quor {

std::optional<std::int32_t> DayOfText(std::string_view text) {
  const std::optional<SerialDate> serial = ParseDateText(text);
  if (!serial) return std::nullopt;
  return DayNumberOf(*serial);
}

std::optional<std::int32_t> DayOf(pugi::xml_attribute date) {
  if (!date) return std::nullopt;
  return DayOfText(date.value());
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

bool IsSeasonText(pugi::xml_node node) {
  return node.type() == pugi::node_pi && std::string_view(node.name()) == kSeasonTextInstruction;
}

std::optional<std::int32_t> FirstDayListed(pugi::xml_node season) {
  constexpr std::string_view kFirstDay = "<value date=\"";
  for (const pugi::xml_node child : season.children()) {
    // The first "value" element decides the result. If it lacks a date, the result is none, and no
    // later child is consulted.
    if (std::string_view(child.name()) == "value") return DayOf(child.attribute("date"));
    if (!IsSeasonText(child)) continue;
    const std::string_view text = child.value();
    // A days text begins with the first day's element, its date its first attribute.
    if (text.starts_with(kFirstDay)) {
      const std::string_view date = text.substr(kFirstDay.size());
      // For a text starting `<value date="3/1/2001" …`, the date is the part up to the closing
      // quote, here "3/1/2001". If no quote is found, the rest of the text is taken.
      return DayOfText(date.substr(0, date.find('"')));
    }
  }
  return std::nullopt;
}

pugi::xml_node SeasonLeadingChild(pugi::xml_node season, const char* name) {
  const std::string_view wanted = name;
  for (pugi::xml_node child = season.first_child(); child; child = child.next_sibling()) {
    const std::string_view child_name = child.name();
    if (child_name == wanted) return child;
    // Leading children stand before the days, so the search stops at the first day or season text.
    if (child_name == "value" || IsSeasonText(child)) break;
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

// The elements of one kind in the order the records take them: their numbers and end days.
SeasonSeries SeriesOf(const std::vector<pugi::xml_node>& elements, bool windows) {
  SeasonSeries series;
  if (elements.empty()) return series;
  const char* date = windows ? "end" : "date";
  series.values.reserve(elements.size());
  for (const pugi::xml_node element : elements) series.values.push_back(NumberOf(element.text()));
  // Windows appear latest first in the document. Reversing their numbers, and taking "end" dates
  // from back to front, puts the earliest window first.
  if (windows) std::reverse(series.values.begin(), series.values.end());
  const pugi::xml_node first = windows ? elements.back() : elements.front();
  const pugi::xml_node last = windows ? elements.front() : elements.back();
  series.first_day = DayOf(first.attribute(date));
  series.last_day = DayOf(last.attribute(date));
  return series;
}

Season SortedSeason(pugi::xml_node node) {
  Season season{node, {}, {}, {}};
  std::array<std::vector<pugi::xml_node>, 4> elements;
  for (const pugi::xml_node child : node.children()) {
    if (child.type() != pugi::node_element) continue;
    const std::string_view name = child.name();
    if (const std::optional<SeasonElement> kind = KindOf(name)) {
      // The enum values kValue to kDelta run from 0 to 3, which index the four element lists and
      // the four series.
      elements[static_cast<std::size_t>(*kind)].push_back(child);
    } else if (name == "result" && !season.result) {
      season.result = child;
    } else if (name == "peak" && !season.peak) {
      season.peak = child;
    }
  }
  for (const SeasonElement kind :
       {SeasonElement::kValue, SeasonElement::kValue2, SeasonElement::kTrial, SeasonElement::kDelta}) {
    const bool windows = kind == SeasonElement::kTrial || kind == SeasonElement::kDelta;
    season.Of(kind) = SeriesOf(elements[static_cast<std::size_t>(kind)], windows);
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
  // Both the first and the last season must hold elements of this kind, or the range has no ends.
  if (seasons.empty() || seasons.front().Of(kind).values.empty() || seasons.back().Of(kind).values.empty()) {
    return std::nullopt;
  }
  const std::optional<std::int32_t> first = seasons.front().Of(kind).first_day;
  const std::optional<std::int32_t> last = seasons.back().Of(kind).last_day;
  if (!first || !last) return std::nullopt;
  return DayRange{*first, *last};
}

std::string ParmSelectionOf(pugi::xml_node criterion) {
  const std::string selection = FirstElementChild(criterion).attribute("parmselection").value();
  // This gives "Q" when the criterion has no element child or that child lacks the attribute.
  return selection.empty() ? "Q" : selection;
}

bool IsSelected(pugi::xml_node row) {
  const pugi::xml_attribute sel = row.attribute("sel");
  // The text must be numeric and its number exactly -1, so "-1" and "-1.0" both count as selected.
  return sel && IsNumeric(sel.value()) && LeadingNumber(sel.value()) == -1.0;
}

}  // namespace quor
