// A daily series: single-precision values indexed by day number from its first day.
#pragma once

#include <cstdint>
#include <vector>

namespace quor {

struct DailySeries {
  std::int32_t first_day = 0;
  std::vector<float> values;

  bool Empty() const { return values.empty(); }
  std::int32_t LastDay() const { return first_day + static_cast<std::int32_t>(values.size()) - 1; }
  bool Contains(std::int32_t day) const { return !values.empty() && day >= first_day && day <= LastDay(); }
  // The value of a day inside the series.
  float At(std::int32_t day) const { return values[static_cast<std::size_t>(day - first_day)]; }
  float& At(std::int32_t day) { return values[static_cast<std::size_t>(day - first_day)]; }
};

}  // namespace quor
