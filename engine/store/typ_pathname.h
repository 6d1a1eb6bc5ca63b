// The six parts of a store pathname and their "/A/B/C/D/E/F/" text.
#pragma once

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

// Splits "/A/B/C/D/E/F/" into its parts; false when the text does not have exactly six parts.
bool SplitPathname(const std::string& text, typPathname& pathname);

}  // namespace quor
