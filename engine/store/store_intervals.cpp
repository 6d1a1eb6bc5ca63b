/*
 * Looks interval names up, trimmed of spaces, in the store library's interval table and returns
 * their minutes; SupportedIntervalMinutes raises instead of returning none.
 */
#include "engine/store/store_intervals.h"

#include "engine/core/error.h"
#include "engine/core/text_case.h"
#include "tolvlib/interval_table.h"

namespace quor {

std::optional<std::int32_t> IntervalMinutes(std::string_view name) {
  const std::string_view trimmed = Trim(name, kSpaces);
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
