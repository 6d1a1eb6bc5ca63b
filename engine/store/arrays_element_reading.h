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

// The day number of a date text ("M/D/YYYY") or attribute; none when absent or not a date.
std::optional<std::int32_t> DayOfText(std::string_view text);
std::optional<std::int32_t> DayOf(pugi::xml_attribute date);

// The element children of `parent` named `name`, in document order.
std::vector<pugi::xml_node> ChildrenNamed(pugi::xml_node parent, const char* name);

// The first element child (text nodes such as line breaks are passed over).
pugi::xml_node FirstElementChild(pugi::xml_node parent);

// A season of a document being built holds its days ("value", "value2" and their line breaks), its
// changes ("delta") and its trials each as one finished text, in a processing instruction of this
// name: days and windows are most of the document, and building and saving them as elements was most
// of what arrays cost a compute. Saving writes each text in its place (EmitArraysDocumentText); a
// document loaded from a file holds them as elements.
inline constexpr const char* kSeasonTextInstruction = "quor-season-text";
bool IsSeasonText(pugi::xml_node node);
// The day of the first day element a season holds, as an element or in its days text; none when it
// holds none.
std::optional<std::int32_t> FirstDayListed(pugi::xml_node season);

// A season's "result", "peak" or "average" element of a computation's own dump, where these stand
// before the season's windows and days ("trial", "delta", "value", "value2", or their season texts):
// the search ends at the first day or season text instead of passing every day of a season that has
// none.
pugi::xml_node SeasonLeadingChild(pugi::xml_node season, const char* name);

// The kinds of element a season holds one of per day or per window.
enum class SeasonElement { kValue, kValue2, kTrial, kDelta };

// One kind of a season's day or window elements read back: their numbers (NumberOf their texts) in
// the order the records take them, and the days of the first and the last of those ("date" of a day,
// "end" of a window; none when not a date). Days are taken in document order; windows in reverse
// document order, which puts the earliest window first.
struct SeasonSeries {
  std::vector<float> values;
  std::optional<std::int32_t> first_day;
  std::optional<std::int32_t> last_day;
};

// A season's elements as the records take them, and its first "result" and "peak". Read from the
// document in one pass, or recorded while the document is built, which spares reading every day back.
struct Season {
  pugi::xml_node node;
  std::array<SeasonSeries, 4> series;
  pugi::xml_node result;
  pugi::xml_node peak;

  SeasonSeries& Of(SeasonElement kind) { return series[static_cast<std::size_t>(kind)]; }
  const SeasonSeries& Of(SeasonElement kind) const { return series[static_cast<std::size_t>(kind)]; }
};

// The criterion's "season" children, in document order, their days read from elements (a loaded
// document's).
std::vector<Season> SeasonsOf(pugi::xml_node criterion);

// From the first day of a kind in the first season to the last day of that kind in the last season;
// none when either is missing.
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
