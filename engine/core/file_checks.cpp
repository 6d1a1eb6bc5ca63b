/*
 * Turns file-system failures into the engine's table errors, each naming the path and the system's
 * reason.
 */
#include "engine/core/file_checks.h"

#include <cerrno>
#include <system_error>

#include "engine/core/error.h"

namespace quor {

void RequireExistingFile(const std::string& file) {
  std::error_code error;
  const bool exists = std::filesystem::exists(file, error);
  if (error) Raise(ErrorId::FileUnreadable, file, error.message());
  if (!exists) Raise(ErrorId::RecordFileMissing, file);
}

void RaiseUnreadableFile(const std::string& file) {
  // errno still holds the reason the opening failed.
  const std::string reason = std::generic_category().message(errno);
  RequireExistingFile(file);
  Raise(ErrorId::FileUnreadable, file, reason);
}

void CreateFolders(const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) Raise(ErrorId::FolderUnusable, folder.string(), error.message());
}

}  // namespace quor
