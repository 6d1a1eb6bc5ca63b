/*
 * Returns the QUOR_VERSION macro's text as a std::string.
 */
#include "engine/core/version.h"

namespace quor {

std::string QuorVersion() { return QUOR_VERSION; }

}  // namespace quor
