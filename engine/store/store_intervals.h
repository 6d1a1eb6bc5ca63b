// The regular-series intervals the store knows, by the names used in pathnames' E part.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace quor {

inline constexpr std::int32_t kMinutesPerDay = 1440;

// Minutes of an interval name ("1DAY" 1440 ... "1MIN" 1), blanks around it ignored; none when unknown.
std::optional<std::int32_t> IntervalMinutes(std::string_view name);

// The same lookup for a series that must be read: an unknown name raises 5 "Interval not supported: ".
std::int32_t SupportedIntervalMinutes(std::string_view name);

}  // namespace quor
