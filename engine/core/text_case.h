// Comparing names without regard to ASCII letter case, as file extensions and keywords are compared.
#pragma once

#include <string>
#include <string_view>

namespace quor {

std::string LowerCase(std::string_view text);
bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix);
bool EndsWithIgnoringCase(std::string_view text, std::string_view suffix);

}  // namespace quor
