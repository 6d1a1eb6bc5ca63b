#include "engine/store/store_intervals.h"

#include "engine/core/error.h"
#include "tolvlib/interval_table.h"

namespace quor {

namespace {

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

}  // namespace

std::optional<std::int32_t> IntervalMinutes(std::string_view name) {
  const std::string_view trimmed = TrimBlanks(name);
  for (const auto& [interval_name, minutes] : tolv::kIntervals) {
    if (interval_name == trimmed) return minutes;
  }
  return std::nullopt;
}

std::int32_t SupportedIntervalMinutes(std::string_view name) {
  const std::optional<std::int32_t> minutes = IntervalMinutes(name);
  if (!minutes) Raise(ErrorId::IntervalNotSupported, name);
  return *minutes;
}

}  // namespace quor
