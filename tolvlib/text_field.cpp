// text_field.cpp: trimming and length checks of the short text fields.
#include "text_field.h"

#include <cstring>

#include "status.h"

namespace tolv {

std::string_view Trim(std::string_view text) {
  // Only spaces are trimmed; a text of nothing but spaces, or an empty one, gives an empty view.
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

std::string TrimmedField(const char* text, std::size_t max_length, std::string_view what) {
  // A NULL field counts as empty rather than failing; the length limit applies after trimming.
  if (text == nullptr) return {};
  const std::string_view trimmed = Trim(text);
  if (trimmed.size() > max_length) {
    Raise(Status::kTextTooLong, std::string(what) + " \"" + std::string(trimmed) + "\" is longer than " +
                                    std::to_string(max_length) + " characters");
  }
  return std::string(trimmed);
}

void CopyField(const std::string& text, char* buffer) {
  if (buffer == nullptr) return;
  // Copies size + 1 bytes so the NUL ends up in the buffer, which must hold that many characters.
  std::memcpy(buffer, text.c_str(), text.size() + 1);
}

}  // namespace tolv
