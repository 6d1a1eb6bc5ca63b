/*
 * Writes the eco-health comparison with the reference onto an arrays dump. A dump without a
 * "freqanalysis" child gets only the percent change of its result's eco value. A dump with one has
 * each season matched to the reference season of the same "wy" value, and each season gets its eco
 * value, percent change, time shift in days and day of the calendar year. The reference data set
 * is never compared with itself, so its percentages and shifts stay missing.
 */
#include "engine/evaluation/eco_value_attributes.h"

#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/conversions.h"
#include "engine/core/dates.h"
#include "engine/core/enumerations.h"
#include "engine/core/number_format.h"
#include "engine/evaluation/eco_health.h"
#include "engine/model/xml_fields.h"
#include "engine/store/arrays_element_reading.h"

namespace quor {

namespace {

constexpr float kPercent = 100.0F;
// Written as text into the whole-number attributes "timeshift" and "days" when they cannot be
// computed.
constexpr std::int32_t kMissingWhole = -901;

// A season's own value and the day it fell on.
struct SeasonValue {
  float value = kMissingValue;
  std::int32_t day = 0;

  // An exact comparison, so only the missing marker itself counts as absent.
  bool Present() const { return value != kMissingValue; }
};

SeasonValue SeasonValueOf(pugi::xml_node season) {
  const pugi::xml_node value = SeasonLeadingChild(season, "result").child("val1");
  const std::optional<SerialDate> date = ParseDateText(value.attribute("date").value());
  // A value without its date cannot be placed in the year, so it counts as missing.
  if (!date) return {};
  return {NumberOrMissing(value.text().get()), DayNumberOf(*date)};
}

// The reference's seasons by water year, the first in document order where a year repeats; looked up
// once per season of the alternative, so they are gathered in one pass.
using SeasonsByWaterYear = std::unordered_map<std::string_view, pugi::xml_node>;

// The keys view attribute text inside the reference dump, so the map is only usable while that
// dump is left unchanged.
SeasonsByWaterYear SeasonsByYearOf(pugi::xml_node dump) {
  SeasonsByWaterYear seasons;
  for (const pugi::xml_node season : dump.children("season"))
    seasons.try_emplace(season.attribute("wy").value(), season);
  return seasons;
}

pugi::xml_node SeasonOfWaterYear(const SeasonsByWaterYear& seasons, std::string_view water_year) {
  const auto found = seasons.find(water_year);
  return found == seasons.end() ? pugi::xml_node() : found->second;
}

// The change from the reference in percent of its size; a reference of 0 gives the negated value.
float PercentChange(float value, float reference) {
  // The size of the reference is taken without its sign, so the sign follows the change: value 12
  // and reference 10 give 20, value -12 and reference -10 give -20, and value 8 and reference -10
  // give 180.
  return reference == 0.0F ? -value : (value - reference) / std::fabs(reference) * kPercent;
}

// The day number minus that of 1 January of its year, plus 1: 1 January gives 1 and 1 February
// gives 32.
std::int32_t DayOfCalendarYear(std::int32_t day) { return day - DayNumber(CivilFromDayNumber(day).year, 1, 1) + 1; }

void WriteResultPercent(pugi::xml_node current, pugi::xml_node reference, bool alternative) {
  pugi::xml_node result = current.child("result");
  const float own = NumberOrMissing(result.attribute("ecovalue").value());
  const pugi::xml_node reference_result = reference.child("result");
  // The reference data set, or a reference dump without "result", leaves nothing to compare with,
  // so the percent is written as missing.
  const float compared_with =
      alternative && reference_result ? NumberOrMissing(reference_result.attribute("ecovalue").value()) : kMissingValue;
  const bool missing = own == kMissingValue || compared_with == kMissingValue;
  SetAttribute(result, "percent", FormatXmlNumber(missing ? kMissingValue : PercentChange(own, compared_with)));
}

void WriteSeasonAttributes(const Criterion& criterion, pugi::xml_node season, const SeasonsByWaterYear& reference,
                           QZData& data) {
  const SeasonValue own = SeasonValueOf(season);
  SeasonValue compared_with;
  if (!data.IsReference()) compared_with = SeasonValueOf(SeasonOfWaterYear(reference, season.attribute("wy").value()));
  float eco_value = kMissingValue;
  float percent = kMissingValue;
  std::int32_t time_shift = kMissingWhole;
  std::int32_t days = kMissingWhole;
  if (own.Present()) {
    // Lookup is false here, so a curve with "flowfreq" items is read with its percentages as
    // written.
    eco_value = GetEcoValue(criterion, own.value, data, false);
    // Written whenever the season has its own value, even when the reference's value is missing.
    days = DayOfCalendarYear(own.day);
    if (compared_with.Present()) {
      percent = PercentChange(eco_value, GetEcoValue(criterion, compared_with.value, data, false));
      // Both are absolute day numbers in the same water year: a season peaking on day 100 against
      // the reference's day 95 gives a shift of 5.
      time_shift = own.day - compared_with.day;
    }
  }
  SetAttribute(season, "ecovalue", FormatXmlNumber(eco_value));
  SetAttribute(season, "percent", FormatXmlNumber(percent));
  SetAttribute(season, "timeshift", std::to_string(time_shift));
  SetAttribute(season, "days", std::to_string(days));
}

}  // namespace

void WriteEcoValueAttributes(const Criterion& criterion, pugi::xml_node current, pugi::xml_node reference,
                             QZData& data) {
  // The result-only branch is chosen by the absence of "freqanalysis", whatever "season" children
  // the dump may hold.
  if (!current.child("freqanalysis")) {
    WriteResultPercent(current, reference, !data.IsReference());
    return;
  }
  // The reference data set looks nothing up, so it skips gathering the map.
  const SeasonsByWaterYear reference_seasons = data.IsReference() ? SeasonsByWaterYear() : SeasonsByYearOf(reference);
  for (const pugi::xml_node season : current.children("season")) {
    WriteSeasonAttributes(criterion, season, reference_seasons, data);
  }
}

}  // namespace quor
