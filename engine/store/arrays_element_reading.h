// Reading numbers, dates and marks back from the elements of a computation-arrays document.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

namespace quor {

// The number of a value's text; an empty or non-numeric text is the missing value.
float NumberOf(std::string_view text);
inline float NumberOf(pugi::xml_text text) { return NumberOf(std::string_view(text.get())); }

// The day number of a date attribute ("M/D/YYYY"); none when absent or not a date.
std::optional<std::int32_t> DayOf(pugi::xml_attribute date);

// The element children of `parent` named `name`, in document order.
std::vector<pugi::xml_node> ChildrenNamed(pugi::xml_node parent, const char* name);

// The first element child (text nodes such as line breaks are passed over).
pugi::xml_node FirstElementChild(pugi::xml_node parent);

// From the "date" of the first `name` element of the first season to that of the last one of the
// last season; none when either is missing.
struct DayRange {
  std::int32_t first = 0;
  std::int32_t last = 0;
};
std::optional<DayRange> RangeOf(const std::vector<pugi::xml_node>& seasons, const char* name);

// The parameter a change query measured ("parmselection" of the criterion's options), "Q" when absent.
std::string ParmSelectionOf(pugi::xml_node criterion);

// True for a table row marked "sel" = -1.
bool IsSelected(pugi::xml_node row);

}  // namespace quor
