// text_field.h: trimming and length checks of the short text fields (units, types, labels).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tolv {

inline constexpr std::size_t kUnitsMax = 8;
inline constexpr std::size_t kLabelMax = 12;

// Blanks around the text are dropped (callers pass fixed-width fields); a longer text fails TEXT_TOO_LONG.
std::string TrimmedField(const char* text, std::size_t max_length, std::string_view what);
std::string_view Trim(std::string_view text);
// Copies text with its NUL into a caller's buffer of max_length + 1 characters; NULL buffers are skipped.
void CopyField(const std::string& text, char* buffer);

}  // namespace tolv
