/*
 * Replaces a file so that readers see either its old or its whole new content. ReplaceFile writes
 * into a hidden temporary beside the target through the given FileWriter, renames it over the
 * target, then syncs the folder so the rename lasts. DiskFileWriter::WriteAll is the disk writer:
 * it writes until every byte has landed, fsyncs and closes. Any failure raises FileWriteFailed
 * with the system message. On failure ReplaceFile removes the temporary and rethrows the error.
 */
#include "engine/model/file_writer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>
#include <string>
#include <system_error>

#include "engine/core/error.h"

namespace quor {

namespace {

[[noreturn]] void RaiseWriteFailed(const std::filesystem::path& path, int error_number) {
  Raise(ErrorId::FileWriteFailed, path.string(), std::strerror(error_number));
}

// A name beside `target` that no other writer picks at the same time.
std::filesystem::path TemporarySibling(const std::filesystem::path& target) {
  std::random_device random;
  const auto folder = target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
  // For "data/project.xml" this gives "data/.project.xml.tmp-<number>"; staying in the target's
  // folder keeps the later rename within one filesystem.
  return folder / ("." + target.filename().string() + ".tmp-" + std::to_string(random()));
}

// Makes a rename inside `folder` survive a power loss.
void SyncFolder(const std::filesystem::path& folder) {
  const int descriptor = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
  // A folder that cannot be opened is skipped: the rename has already happened, and only its
  // durability is lost.
  if (descriptor < 0) return;
  ::fsync(descriptor);
  ::close(descriptor);
}

}  // namespace

void DiskFileWriter::WriteAll(const std::filesystem::path& path, std::string_view content) {
  const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (descriptor < 0) RaiseWriteFailed(path, errno);
  std::size_t written = 0;
  while (written < content.size()) {
    const ssize_t count = ::write(descriptor, content.data() + written, content.size() - written);
    // An interrupted write is retried; a short write just advances `written` and loops.
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) {
      const int error_number = errno;
      ::close(descriptor);
      RaiseWriteFailed(path, error_number);
    }
    written += static_cast<std::size_t>(count);
  }
  // The fsync error is kept so close still runs; a close error is raised only when fsync
  // succeeded, so the first failure is the one reported.
  const int sync_error = ::fsync(descriptor) == 0 ? 0 : errno;
  if (::close(descriptor) != 0 && sync_error == 0) RaiseWriteFailed(path, errno);
  if (sync_error != 0) RaiseWriteFailed(path, sync_error);
}

void ReplaceFile(const std::filesystem::path& target, std::string_view content, FileWriter& writer) {
  const std::filesystem::path temporary = TemporarySibling(target);
  try {
    writer.WriteAll(temporary, content);
    std::error_code error;
    std::filesystem::rename(temporary, target, error);
    if (error) RaiseWriteFailed(target, error.value());
  } catch (...) {
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    throw;
  }
  // A bare file name has an empty parent path, which SyncFolder turns into ".".
  SyncFolder(target.parent_path());
}

}  // namespace quor
