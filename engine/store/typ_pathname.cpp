/*
 * Converts a store pathname between its six parts and its slash-delimited text, and shapes names
 * into parts. Example: " ab cd " with a length of 3 is trimmed to "ab cd", cut to "ab ", and
 * trimmed again to "ab".
 */
#include "engine/store/typ_pathname.h"

#include <vector>

#include "engine/core/text_case.h"

namespace quor {

std::string NamePart(const std::string& text, std::size_t length) {
  return std::string(Trim(Trim(text, kSpaces).substr(0, length), kSpaces));
}

std::string JoinPathname(const typPathname& pathname) {
  return "/" + pathname.a + "/" + pathname.b + "/" + pathname.c + "/" + pathname.d + "/" + pathname.e + "/" +
         pathname.f + "/";
}

bool SplitPathname(const std::string& text, typPathname& pathname) {
  // Seven characters is the shortest acceptable text, "///////", which has six empty parts. The
  // loop starts one past each slash and stops after the closing slash, so "/A/B/C/D/E/F/" gives
  // exactly six parts; an extra slash gives seven, and the text is refused.
  if (text.size() < 7 || text.front() != '/' || text.back() != '/') return false;
  std::vector<std::string> parts;
  std::size_t begin = 1;
  while (begin < text.size()) {
    const std::size_t slash = text.find('/', begin);
    parts.push_back(text.substr(begin, slash - begin));
    begin = slash + 1;
  }
  if (parts.size() != 6) return false;
  pathname = typPathname{parts[0], parts[1], parts[2], parts[3], parts[4], parts[5]};
  return true;
}

}  // namespace quor
