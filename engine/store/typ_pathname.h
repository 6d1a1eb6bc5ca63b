// The six parts of a store pathname and their "/A/B/C/D/E/F/" text.
#pragma once

#include <cstddef>
#include <string>

namespace quor {

struct typPathname {
  std::string a;
  std::string b;
  std::string c;
  std::string d;
  std::string e;
  std::string f;

  bool operator==(const typPathname&) const = default;
};

// "/" + A + "/" + B + "/" + C + "/" + D + "/" + E + "/" + F + "/", with no checks.
std::string JoinPathname(const typPathname& pathname);

// The longest A, B or C part written from a name (a regime's identifier, a relationship's name, a label).
inline constexpr std::size_t kNamePartLength = 64;

// A name as a pathname part: trimmed of blanks, cut to `length` and right-trimmed again.
std::string NamePart(const std::string& text, std::size_t length = kNamePartLength);

// Splits "/A/B/C/D/E/F/" into its parts; false when the text does not have exactly six parts.
bool SplitPathname(const std::string& text, typPathname& pathname);

}  // namespace quor
