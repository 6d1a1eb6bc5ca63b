#include "engine/store/typ_pathname.h"

#include <vector>

namespace quor {

namespace {

std::string TrimBlanks(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

std::string NamePart(const std::string& text, std::size_t length) {
  return TrimBlanks(TrimBlanks(text).substr(0, length));
}

std::string JoinPathname(const typPathname& pathname) {
  return "/" + pathname.a + "/" + pathname.b + "/" + pathname.c + "/" + pathname.d + "/" + pathname.e + "/" +
         pathname.f + "/";
}

bool SplitPathname(const std::string& text, typPathname& pathname) {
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
