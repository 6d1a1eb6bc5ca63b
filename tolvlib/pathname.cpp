// pathname.cpp: splitting and checking record pathnames.
#include "pathname.h"

#include <array>
#include <vector>

#include "status.h"
#include "tolvlib.h"

namespace tolv {
namespace {

// The parts A to F between the slashes.
constexpr std::size_t kPartCount = 6;

}  // namespace

// Gives back the "/A/B/C/D/E/F/" form; six empty parts give seven slashes in a row.
std::string Pathname::Text() const { return "/" + a + "/" + b + "/" + c + "/" + d + "/" + e + "/" + f + "/"; }

Pathname ParsePathname(const char* text) {
  if (text == nullptr) Raise(Status::kBadPathname, "no pathname given");
  const std::string_view whole(text);
  // The whole length is checked before splitting, so an overlong text fails PATHNAME_TOO_LONG even
  // when it is also malformed.
  if (whole.size() > TOLV_PATHNAME_MAX) {
    Raise(Status::kPathnameTooLong, "pathname has " + std::to_string(whole.size()) + " characters, at most " +
                                        std::to_string(TOLV_PATHNAME_MAX) + " are allowed");
  }
  for (const char c : whole) {
    // Compared as unsigned, so bytes above 0x7F, as in UTF-8 texts, are not taken for control
    // characters.
    if (static_cast<unsigned char>(c) < 0x20) {
      Raise(Status::kBadPathname, "control character in \"" + std::string(whole) + "\"");
    }
  }
  std::vector<std::string> parts;
  // Only a text that begins and ends with "/" is split; each slash after the first ends one part.
  // "/A/B//D/E/F/" gives six parts with an empty C, which is accepted, and a slash inside a part
  // gives seven, which fails below.
  if (whole.size() >= 2 && whole.front() == '/' && whole.back() == '/') {
    std::size_t begin = 1;
    for (std::size_t slash = whole.find('/', begin); slash != std::string_view::npos; slash = whole.find('/', begin)) {
      parts.emplace_back(whole.substr(begin, slash - begin));
      begin = slash + 1;
    }
  }
  if (parts.size() != kPartCount) {
    Raise(Status::kBadPathname, "\"" + std::string(whole) + "\" is not /A/B/C/D/E/F/ (six parts, none holding \"/\")");
  }
  Pathname pathname{parts[0], parts[1], parts[2], parts[3], parts[4], parts[5]};
  // Only A, B, C and F have a limit of their own; D and E are bounded only by the whole-text
  // limit.
  const std::array<std::pair<char, const std::string*>, 4> limited{
      {{'A', &pathname.a}, {'B', &pathname.b}, {'C', &pathname.c}, {'F', &pathname.f}}};
  for (const auto& [letter, part] : limited) {
    if (part->size() > TOLV_PART_MAX) {
      Raise(Status::kPathnameTooLong, std::string("part ") + letter + " has " + std::to_string(part->size()) +
                                          " characters, at most " + std::to_string(TOLV_PART_MAX) + " are allowed");
    }
  }
  return pathname;
}

}  // namespace tolv
