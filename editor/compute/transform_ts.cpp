/*
 * Holds a regular series and aggregates it from a sub-daily interval to a longer one. SetStarting
 * fixes the start and interval, and SetEnding sizes the values by whole intervals. ChangeInterval
 * replaces the values with block aggregates, restarts the series at 00:00 of its first day and
 * resizes it back to the old ending.
 */
#include "editor/compute/transform_ts.h"

#include <cmath>

#include "engine/core/enumerations.h"
#include "engine/core/error.h"

namespace quor {

namespace {

constexpr double kMinutesPerDay = 1440.0;
// The longest interval ChangeInterval converts from, twelve hours in minutes.
constexpr std::int32_t kLongestSubDailyInterval = 720;

// Intervals the conversion leaves alone: weekly and the irregular-period codes.
bool IsExcludedInterval(std::int32_t minutes) { return minutes == 10080 || minutes == 14400 || minutes == 21600; }

enum BlockRule : std::int32_t { kMaximum = 0, kLastValue = 1, kAverage = 2 };

// Values at or below kMissingValue are skipped, and a block with none left stays missing; for 2,
// missing, 4 the maximum is 4, the last value is 4 and the average is 3.
float AggregateBlock(const std::vector<float>& values, std::size_t first, std::size_t last, std::int32_t rule) {
  float result = kMissingValue;
  double sum = 0.0;
  int taken = 0;
  for (std::size_t i = first; i <= last && i < values.size(); ++i) {
    const float value = values[i];
    if (value <= kMissingValue) continue;
    if (rule == kMaximum) result = taken == 0 ? value : std::max(result, value);
    if (rule == kLastValue) result = value;
    sum += value;
    ++taken;
  }
  if (rule == kAverage && taken > 0) result = static_cast<float>(sum / taken);
  return result;
}

}  // namespace

void TransformTS::SetStarting(SerialDate date, std::int32_t interval_minutes) {
  interval_ = interval_minutes;
  starting_ = date;
}

void TransformTS::SetEnding(SerialDate date) {
  // Rounds to whole minutes before dividing; one day at 60 minutes gives 1440 / 60 + 1 = 25
  // values.
  const auto minutes = static_cast<std::int64_t>(std::llround((date - starting_) * kMinutesPerDay));
  values_.resize(static_cast<std::size_t>(minutes / interval_ + 1));
}

SerialDate TransformTS::Ending() const { return DateTime(ValueCount() - 1); }

void TransformTS::SetValueCount(std::int32_t count) { values_.resize(static_cast<std::size_t>(count)); }

SerialDate TransformTS::DateTime(std::int32_t index) const {
  return starting_ + static_cast<double>(index) * interval_ / kMinutesPerDay;
}

void TransformTS::ChangeInterval(std::int32_t new_interval) {
  const std::int32_t old_interval = interval_;
  if (new_interval <= old_interval || IsExcludedInterval(old_interval) || new_interval == 14400 ||
      new_interval == 21600) {
    return;
  }
  if (old_interval < 1 || old_interval > kLongestSubDailyInterval) return;
  if (new_interval < 2 || new_interval > 1440) Raise(ErrorId::NonstandardInterval, new_interval);
  // For example, 45 to 60 minutes is not a whole number of blocks, so the series is left
  // unchanged.
  if (new_interval % old_interval != 0) return;
  if (aggregation_ != kMaximum && aggregation_ != kLastValue && aggregation_ != kAverage) {
    Raise(ErrorId::UndefinedAggregation);
  }

  // Both are taken before values_ and starting_ are replaced below.
  const SerialDate first_day = std::floor(starting_);
  const SerialDate kept_ending = Ending();
  const auto k = static_cast<std::size_t>(new_interval / old_interval);
  const std::size_t n = values_.size() - 1;
  // n / k drops a trailing partial block; 25 hourly values to 1440 minutes give k 24, n 24, one
  // block of inputs 1 to 24, with converted[0] the -902 at 00:00.
  const std::size_t blocks = std::max<std::size_t>(n / k, 1);
  std::vector<float> converted(blocks + 1);
  converted[0] = kNoValueBeforeStart;
  for (std::size_t block = 1; block <= blocks; ++block) {
    // Inputs (block - 1) * k + 1 .. block * k counted from 0: those after the block's start, up to its end.
    converted[block] = AggregateBlock(values_, (block - 1) * k + 1, block * k, aggregation_);
  }
  values_ = std::move(converted);
  starting_ = first_day;
  interval_ = new_interval;
  // Sizes the daily series from 00:00 of the first day to the old ending; 45000.0 to 45001.0 at
  // 1440 minutes gives 2 values.
  SetEnding(kept_ending);
}

}  // namespace quor
