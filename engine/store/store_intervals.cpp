#include "engine/store/store_intervals.h"

#include <array>
#include <utility>

namespace quor {

namespace {

constexpr std::array<std::pair<std::string_view, std::int32_t>, 17> kIntervals = {{
    {"1DAY", 1440},
    {"12HOUR", 720},
    {"8HOUR", 480},
    {"6HOUR", 360},
    {"4HOUR", 240},
    {"3HOUR", 180},
    {"2HOUR", 120},
    {"1HOUR", 60},
    {"30MIN", 30},
    {"20MIN", 20},
    {"15MIN", 15},
    {"10MIN", 10},
    {"5MIN", 5},
    {"4MIN", 4},
    {"3MIN", 3},
    {"2MIN", 2},
    {"1MIN", 1},
}};

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

}  // namespace

std::optional<std::int32_t> IntervalMinutes(std::string_view name) {
  const std::string_view trimmed = TrimBlanks(name);
  for (const auto& [interval_name, minutes] : kIntervals) {
    if (interval_name == trimmed) return minutes;
  }
  return std::nullopt;
}

}  // namespace quor
