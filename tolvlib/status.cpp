// status.cpp: status texts and the raising function.
#include "status.h"

namespace tolv {

// Each entry of status_codes.def expands to one case returning its text; a number with no entry
// gets the fallback text.
std::string_view StatusText(int status) {
  switch (status) {
#define TOLV_STATUS(name, cpp_name, number, text) \
  case number:                                    \
    return text;
#include "status_codes.def"
#undef TOLV_STATUS
    default:
      return "unknown status";
  }
}

// With an empty detail the message is the bare status text; otherwise it is "text: detail".
void Raise(Status status, std::string_view detail) {
  std::string message(StatusText(static_cast<int>(status)));
  if (!detail.empty()) {
    message += ": ";
    message += detail;
  }
  throw StoreError(status, message);
}

}  // namespace tolv
