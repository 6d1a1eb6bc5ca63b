// Reading numbers, dates and marks back from the elements of a computation-arrays document.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "engine/core/conversions.h"

namespace quor {

// The number of a value's text; an empty or non-numeric text is the missing value.
inline float NumberOf(pugi::xml_text text) { return NumberOrMissing(text.get()); }

// The day number of a date attribute ("M/D/YYYY"); none when absent or not a date.
std::optional<std::int32_t> DayOf(pugi::xml_attribute date);

// The element children of `parent` named `name`, in document order.
std::vector<pugi::xml_node> ChildrenNamed(pugi::xml_node parent, const char* name);

// The first element child (text nodes such as line breaks are passed over).
pugi::xml_node FirstElementChild(pugi::xml_node parent);

// The kinds of element a season holds one of per day or per window.
enum class SeasonElement { kValue, kValue2, kTrial, kDelta };

// A season with its day and window elements, sorted by kind in one pass: the writers each read one
// kind, and a scan of the season per kind would compare every day's name again.
struct Season {
  pugi::xml_node node;
  std::array<std::vector<pugi::xml_node>, 4> elements;

  const std::vector<pugi::xml_node>& Of(SeasonElement kind) const { return elements[static_cast<std::size_t>(kind)]; }
};

// The criterion's "season" children, in document order.
std::vector<Season> SeasonsOf(pugi::xml_node criterion);

// From the "date" of the first element of a kind in the first season to that of the last one in the
// last season; none when either is missing.
struct DayRange {
  std::int32_t first = 0;
  std::int32_t last = 0;
};
std::optional<DayRange> RangeOf(const std::vector<Season>& seasons, SeasonElement kind);

// The parameter a change query measured ("parmselection" of the criterion's options), "Q" when absent.
std::string ParmSelectionOf(pugi::xml_node criterion);

// True for a table row marked "sel" = -1.
bool IsSelected(pugi::xml_node row);

}  // namespace quor
