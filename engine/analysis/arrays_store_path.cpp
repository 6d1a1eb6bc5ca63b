#include "engine/analysis/arrays_store_path.h"

#include "engine/core/text_case.h"

namespace quor {

namespace {

constexpr const char* kArraysFolder = "Arrays";
constexpr const char* kArraysStore = "Arrays.rkv";

}  // namespace

std::string ArraysStorePath(const std::string& working_folder) {
  const std::filesystem::path folder = std::filesystem::path(working_folder) / kArraysFolder;
  std::filesystem::create_directories(folder);
  const std::string wanted = LowerCase(kArraysStore);
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (LowerCase(entry.path().filename().string()) == wanted) return entry.path().string();
  }
  return (folder / kArraysStore).string();
}

}  // namespace quor
