/*
 * Trims blanks and compares or converts ASCII letter case over std::string_view, using the C
 * library's character functions. Trim strips the start itself and hands the rest to TrimEnd. The
 * case-blind comparisons test each character pair through tolower. Trimmed results are views into
 * the caller's text, so they stay valid only while that text lives.
 */
#include "engine/core/text_case.h"

#include <algorithm>
#include <cctype>

namespace quor {

namespace {

// Each char goes through unsigned char first, because tolower on a negative value other than EOF
// is undefined.
bool SameLetter(char a, char b) {
  return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
}

// A set of blanks is a few characters, which a loop tests faster than a search of the set per character.
bool IsBlank(char c, std::string_view blanks) {
  for (const char blank : blanks) {
    if (c == blank) return true;
  }
  return false;
}

}  // namespace

// Empty blanks trim nothing, and all-blank text gives an empty view: "  " with kSpaces gives "".
std::string_view Trim(std::string_view text, std::string_view blanks) {
  while (!text.empty() && IsBlank(text.front(), blanks)) text.remove_prefix(1);
  return TrimEnd(text, blanks);
}

std::string_view TrimEnd(std::string_view text, std::string_view blanks) {
  while (!text.empty() && IsBlank(text.back(), blanks)) text.remove_suffix(1);
  return text;
}

std::string UpperCase(std::string_view text) {
  std::string raised(text);
  std::ranges::transform(raised, raised.begin(),
                         [](unsigned char character) { return static_cast<char>(std::toupper(character)); });
  return raised;
}

std::string LowerCase(std::string_view text) {
  std::string lowered(text);
  std::ranges::transform(lowered, lowered.begin(),
                         [](unsigned char character) { return static_cast<char>(std::tolower(character)); });
  return lowered;
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  // The size test comes first, so substr is never asked for more than the text holds; an empty
  // prefix always matches.
  return text.size() >= prefix.size() && std::ranges::equal(text.substr(0, prefix.size()), prefix, SameLetter);
}

bool EndsWithIgnoringCase(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() &&
         std::ranges::equal(text.substr(text.size() - suffix.size()), suffix, SameLetter);
}

}  // namespace quor
