// pathname.h: the six-part record pathname "/A/B/C/D/E/F/" and its limits.
#pragma once

#include <string>
#include <string_view>

namespace tolv {

struct Pathname {
  std::string a, b, c, d, e, f;

  std::string Text() const;
};

// Fails BAD_PATHNAME when the text is not six parts between slashes (a part holding "/" shows up this
// way) or holds a control character, PATHNAME_TOO_LONG past the length limits.
Pathname ParsePathname(const char* text);

}  // namespace tolv
