// The program version shown by every front end.
#pragma once

#include <string>

namespace quor {

std::string QuorVersion();

}  // namespace quor
