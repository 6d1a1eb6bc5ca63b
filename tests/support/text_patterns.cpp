#include "tests/support/text_patterns.h"

#include <regex>

namespace quor {

std::string ReplaceMatches(const std::string& text, const std::string& pattern, const std::string& replacement) {
  return std::regex_replace(text, std::regex(pattern), replacement);
}

}  // namespace quor
