#include "engine/analysis/arrays_store_path.h"

#include <algorithm>
#include <cctype>

namespace quor {

namespace {

constexpr const char* kArraysFolder = "Arrays";
constexpr const char* kArraysStore = "Arrays.rkv";

std::string Lower(std::string text) {
  std::ranges::transform(text, text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

}  // namespace

std::string ArraysStorePath(const std::string& working_folder) {
  const std::filesystem::path folder = std::filesystem::path(working_folder) / kArraysFolder;
  std::filesystem::create_directories(folder);
  const std::string wanted = Lower(kArraysStore);
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (Lower(entry.path().filename().string()) == wanted) return entry.path().string();
  }
  return (folder / kArraysStore).string();
}

}  // namespace quor
