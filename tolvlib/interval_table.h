// The regular-series intervals of the store, by the names pathnames give them in their E part.
#pragma once

#include <array>
#include <string_view>
#include <utility>

namespace tolv {

inline constexpr std::array<std::pair<std::string_view, int>, 17> kIntervals{{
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

}  // namespace tolv
