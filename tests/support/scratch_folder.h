// A fresh temporary folder named for the running test, removed with everything in it afterwards.
#pragma once

#include <filesystem>
#include <string>

namespace quor {

class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  // Writes `text` into the file `name` of the folder (a relative path; its folders are made) and
  // returns the file's path.
  std::filesystem::path Write(const std::string& name, const std::string& text) const;

  const std::filesystem::path path;
};

}  // namespace quor
