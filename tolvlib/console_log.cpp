// console_log.cpp: appending lines to the console log.
#include "console_log.h"

#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <fstream>

namespace tolv {

void AppendConsoleLog(std::string_view line) noexcept {
  try {
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::temp_directory_path(error);
    if (error) return;
    std::ofstream log(folder / "tolvlib_console.txt", std::ios::app);
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &utc);
    log << stamp << " [" << getpid() << "] " << line << '\n';
  } catch (...) {
    // The log is a diagnostic aid; losing a line must not turn a store call into a failure.
  }
}

}  // namespace tolv
