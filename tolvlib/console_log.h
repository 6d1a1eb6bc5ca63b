// console_log.h: the library's console log "tolvlib_console.txt" in the temporary folder.
#pragma once

#include <string_view>

namespace tolv {

// Appends one time-stamped line; a log that cannot be written is skipped, never an error of the caller.
void AppendConsoleLog(std::string_view line) noexcept;

}  // namespace tolv
