// Writing a whole file so that a failure or a crash part-way leaves the previous file intact.
#pragma once

#include <filesystem>
#include <string_view>

namespace quor {

// The one place where bytes reach the disk; tests put a failing writer in its stead.
class FileWriter {
 public:
  virtual ~FileWriter() = default;
  // Creates or truncates `path`, writes `content` and makes it durable; throws on any failure
  // (std::system_error for the system's reasons).
  virtual void WriteAll(const std::filesystem::path& path, std::string_view content) = 0;
};

// Writes through the operating system and flushes to the device before returning.
class DiskFileWriter : public FileWriter {
 public:
  void WriteAll(const std::filesystem::path& path, std::string_view content) override;
};

// Writes `content` to a temporary file beside `target`, then renames it over `target` (keeping the
// permissions `target` had); on failure the temporary file is removed and `target` is left as it was.
void ReplaceFile(const std::filesystem::path& target, std::string_view content, FileWriter& writer);

}  // namespace quor
