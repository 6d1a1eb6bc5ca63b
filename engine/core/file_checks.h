// File-system steps whose failures must reach the user as the engine's own errors, naming the path:
// a library exception would say neither which file nor what to do.
#pragma once

#include <filesystem>
#include <string>

namespace quor {

// Raises 651 "Unable to find file ..." when `file` does not exist, and the file access error when
// whether it exists cannot even be found out (a folder on the way that may not be read).
void RequireExistingFile(const std::string& file);

// Raises the file access error for a file that exists but could not be opened for reading, else 651.
[[noreturn]] void RaiseUnreadableFile(const std::string& file);

// Creates the folder and its parents; raises the folder access error with the reason.
void CreateFolders(const std::filesystem::path& folder);

}  // namespace quor
