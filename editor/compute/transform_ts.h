// One regular series in memory, brought from a sub-daily interval to a longer one by blocks.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/dates.h"

namespace quor {

// The first value of a converted series: nothing lies before the start.
inline constexpr float kNoValueBeforeStart = -902.0F;

class TransformTS {
 public:
  void SetSnapToInterval(bool snap) { snap_to_interval_ = snap; }
  bool SnapToInterval() const { return snap_to_interval_; }

  // Block rule: 0 maximum, 1 last value, 2 average.
  void SetAggregation(std::int32_t rule) { aggregation_ = rule; }
  std::int32_t Aggregation() const { return aggregation_; }

  void SetStarting(SerialDate date, std::int32_t interval_minutes);
  SerialDate Starting() const { return starting_; }

  // Sizes the series to reach `date` (whole intervals from the start), keeping its values.
  void SetEnding(SerialDate date);
  SerialDate Ending() const;

  std::int32_t ValueCount() const { return static_cast<std::int32_t>(values_.size()); }
  void SetValueCount(std::int32_t count);

  // `index` counts from 0.
  float Value(std::int32_t index) const { return values_.at(static_cast<std::size_t>(index)); }
  void SetValue(std::int32_t index, float value) { values_.at(static_cast<std::size_t>(index)) = value; }
  SerialDate DateTime(std::int32_t index) const;

  std::int32_t Interval() const { return interval_; }

  // Aggregates blocks of the current interval into values of `new_interval` minutes, each standing at
  // the end of its block; the first value is -902. Leaves the series unchanged when the conversion
  // does not apply (a shorter interval, or one that is not a multiple of the current one).
  void ChangeInterval(std::int32_t new_interval);

 private:
  std::vector<float> values_;
  SerialDate starting_ = 0;
  std::int32_t interval_ = 0;
  std::int32_t aggregation_ = 0;
  bool snap_to_interval_ = false;
};

}  // namespace quor
