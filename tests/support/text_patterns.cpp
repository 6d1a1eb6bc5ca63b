#include "tests/support/text_patterns.h"

#include <regex>
#include <unordered_map>

namespace quor {

namespace {

// Compiling a pattern costs far more than matching it, and the masking of result documents applies the
// same few patterns to every text of every node.
const std::regex& CompiledPattern(const std::string& pattern) {
  thread_local std::unordered_map<std::string, std::regex> compiled;
  auto found = compiled.find(pattern);
  if (found == compiled.end()) found = compiled.emplace(pattern, std::regex(pattern)).first;
  return found->second;
}

}  // namespace

std::string ReplaceMatches(const std::string& text, const std::string& pattern, const std::string& replacement) {
  return std::regex_replace(text, CompiledPattern(pattern), replacement);
}

}  // namespace quor
