/*
 * Finds a working folder's arrays store: creates the "Arrays" folder, then scans it for an entry
 * whose lower-cased name matches the store's, so an existing file keeps its own spelling;
 * otherwise the default name is used.
 */
#include "engine/analysis/arrays_store_path.h"

#include "engine/core/error.h"
#include "engine/core/file_checks.h"
#include "engine/core/text_case.h"

namespace quor {

namespace {

constexpr const char* kArraysFolder = "Arrays";
constexpr const char* kArraysStore = "Arrays.rkv";

}  // namespace

std::filesystem::path ArraysFolder(const std::string& working_folder) {
  return std::filesystem::path(working_folder) / kArraysFolder;
}

std::string ArraysStorePath(const std::string& working_folder) {
  const std::filesystem::path folder = ArraysFolder(working_folder);
  CreateFolders(folder);
  const std::string wanted = LowerCase(kArraysStore);
  std::error_code error;
  // Opening or stepping the listing reports failure through `error` instead of throwing, which
  // ends the scan.
  for (auto entry = std::filesystem::directory_iterator(folder, error);
       !error && entry != std::filesystem::directory_iterator(); entry.increment(error)) {
    if (LowerCase(entry->path().filename().string()) == wanted) return entry->path().string();
  }
  // A folder that cannot be listed raises rather than yielding a path that might duplicate an
  // unseen file.
  if (error) Raise(ErrorId::FolderUnusable, folder.string(), error.message());
  return (folder / kArraysStore).string();
}

}  // namespace quor
