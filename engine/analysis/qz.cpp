/*
 * Gives a result record its rank and frequency, its water-year day and year, and its XML form.
 * Setting either rank or frequency marks the record ranked, and that flag alone decides whether
 * RecordElement writes both of those attributes.
 */
#include "engine/analysis/qz.h"

#include <string>

#include "engine/core/number_format.h"
#include "engine/model/water_year_calendar.h"

namespace quor {

void QZ::SetFreq(float value) {
  freq_ = value;
  rank_set_ = true;
}

void QZ::SetRank(std::int32_t value) {
  rank_ = value;
  rank_set_ = true;
}

std::int32_t QZ::DayOfWY() const { return DayOfWaterYearOfDate(DayNumber()); }

// Without a meaningful date the year is 0, whatever the stored date holds.
int QZ::WY() const { return date_meaningful_ ? WaterYearOf(DayNumber()) : 0; }

pugi::xml_node QZ::AsXML(pugi::xml_node parent) const { return RecordElement(parent, "qz", rank_set_); }

pugi::xml_node QZ::RecordElement(pugi::xml_node parent, std::string_view name, bool rank_wanted) const {
  pugi::xml_node element = parent.append_child(std::string(name).c_str());
  element.append_child("q").text().set(FormatXmlNumber(q_).c_str());
  if (stage_meaningful_) element.append_child("z").text().set(FormatXmlNumber(z_).c_str());
  if (date_meaningful_) {
    element.append_attribute("wy").set_value(WY());
    element.append_attribute("date").set_value(FormatShortDate(DayNumber()).c_str());
  }
  if (rank_wanted && rank_set_) {
    // The "#" pattern prints the rank as a whole number, and frequency keeps five decimals.
    element.append_attribute("rank").set_value(FormatPattern(static_cast<double>(rank_), "#").c_str());
    element.append_attribute("freq").set_value(FormatPattern(freq_, "#.00000").c_str());
  }
  return element;
}

}  // namespace quor
