// One result record: a flow/stage pair with an optional date, missing-data flags, rank and frequency.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "engine/core/dates.h"

namespace quor {

class QZ {
 public:
  float Q() const { return q_; }
  void SetQ(float value) { q_ = value; }
  float Z() const { return z_; }
  void SetZ(float value) { z_ = value; }

  bool DateMeaningful() const { return date_meaningful_; }
  void SetDateMeaningful(bool value) { date_meaningful_ = value; }
  SerialDate CalendarDate() const { return calendar_date_; }
  // Assigning a date makes it meaningful.
  void SetCalendarDate(SerialDate value) {
    calendar_date_ = value;
    date_meaningful_ = true;
  }

  bool StageMeaningful() const { return stage_meaningful_; }
  void SetStageMeaningful(bool value) { stage_meaningful_ = value; }
  bool UseFrequency() const { return use_frequency_; }
  void SetUseFrequency(bool value) { use_frequency_ = value; }
  bool HasMissingDataQ() const { return has_missing_data_q_; }
  void SetHasMissingDataQ(bool value) { has_missing_data_q_ = value; }
  bool HasMissingDataZ() const { return has_missing_data_z_; }
  void SetHasMissingDataZ(bool value) { has_missing_data_z_ = value; }

  // Rank (1 for the largest value) and exceedance probability; assigning either marks the record ranked.
  float Freq() const { return freq_; }
  void SetFreq(float value);
  std::int32_t Rank() const { return rank_; }
  void SetRank(std::int32_t value);
  bool RankSet() const { return rank_set_; }

  // Days since 30 September before the record's water year: 1 October is day 1.
  std::int32_t DayOfWY() const;
  // The water year of the record's day, or 0 without a date.
  int WY() const;
  // The day number of the record's date.
  std::int32_t DayNumber() const { return DayNumberOf(calendar_date_); }

  // A copy of the date (when meaningful), values, stage flag and missing flags; rank and frequency
  // are not copied.
  QZ Clone() const;

  // Appends "qz" to `parent`, with rank and frequency when they are set.
  pugi::xml_node AsXML(pugi::xml_node parent) const;
  // Appends an element named `name` holding "q", "z" (when the stage is meaningful), "wy" and
  // "date" (when the date is), and "rank" and "freq" when `rank_wanted` and the record is ranked.
  pugi::xml_node RecordElement(pugi::xml_node parent, std::string_view name, bool rank_wanted) const;

 private:
  float q_ = 0.0F;
  float z_ = 0.0F;
  bool date_meaningful_ = false;
  bool rank_set_ = false;
  bool use_frequency_ = false;
  bool stage_meaningful_ = false;
  // Beside the other flags, so that a record takes 32 bytes: queries build arrays of a record per day.
  bool has_missing_data_q_ = false;
  bool has_missing_data_z_ = false;
  SerialDate calendar_date_ = 0.0;
  float freq_ = 0.0F;
  std::int32_t rank_ = 0;
};

// A result set: records in water-year (or day) order; only present records are held.
// Inline, as queries copy every record of a sample.
inline QZ QZ::Clone() const {
  QZ copy;
  if (date_meaningful_) copy.SetCalendarDate(calendar_date_);
  copy.q_ = q_;
  if (stage_meaningful_) {
    copy.z_ = z_;
    copy.stage_meaningful_ = true;
  }
  copy.has_missing_data_q_ = has_missing_data_q_;
  copy.has_missing_data_z_ = has_missing_data_z_;
  return copy;
}

using QZArray = std::vector<QZ>;

}  // namespace quor
