// Regular-expression replacement for the tests' text comparisons, compiled in one place: <regex>
// costs several seconds of compile time in every file of the sanitizer build that uses it.
#pragma once

#include <string>

namespace quor {

// `text` with every match of the ECMAScript `pattern` replaced by `replacement`.
std::string ReplaceMatches(const std::string& text, const std::string& pattern, const std::string& replacement);

}  // namespace quor
