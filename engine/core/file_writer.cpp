#include "engine/core/file_writer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <random>
#include <string>
#include <system_error>

#include "engine/core/error.h"

namespace quor {

namespace {

// The disk writer reports the system's reason; ReplaceFile names the file the caller asked for.
[[noreturn]] void ThrowSystemError(int error_number) { throw std::system_error(error_number, std::generic_category()); }

constexpr const char* kTemporaryMark = ".tmp-";

std::filesystem::path FolderOf(const std::filesystem::path& target) {
  return target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
}

// A name beside `target` that no other writer picks at the same time.
std::filesystem::path TemporarySibling(const std::filesystem::path& target) {
  std::random_device random;
  return FolderOf(target) / ("." + target.filename().string() + kTemporaryMark + std::to_string(random()));
}

// The temporary of a target written together with others.
std::filesystem::path PendingSibling(const std::filesystem::path& target) {
  return FolderOf(target) / ("." + target.filename().string() + ".pending");
}

// Makes a rename inside `folder` survive a power loss.
void SyncFolder(const std::filesystem::path& folder) {
  const int descriptor = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (descriptor < 0) return;
  ::fsync(descriptor);
  ::close(descriptor);
}

void RemoveQuietly(const std::filesystem::path& path) {
  std::error_code ignored;
  std::filesystem::remove(path, ignored);
}

// The new file takes the permissions of the one it replaces, so a rewrite changes only the content.
void KeepPermissionsOf(const std::filesystem::path& target, const std::filesystem::path& temporary) {
  std::error_code error;
  const auto status = std::filesystem::status(target, error);
  if (error || !std::filesystem::exists(status)) return;
  std::filesystem::permissions(temporary, status.permissions(), error);
}

}  // namespace

void DiskFileWriter::WriteAll(const std::filesystem::path& path, std::string_view content) {
  const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (descriptor < 0) ThrowSystemError(errno);
  std::size_t written = 0;
  while (written < content.size()) {
    const ssize_t count = ::write(descriptor, content.data() + written, content.size() - written);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) {
      const int error_number = errno;
      ::close(descriptor);
      ThrowSystemError(error_number);
    }
    written += static_cast<std::size_t>(count);
  }
  const int sync_error = ::fsync(descriptor) == 0 ? 0 : errno;
  if (::close(descriptor) != 0 && sync_error == 0) ThrowSystemError(errno);
  if (sync_error != 0) ThrowSystemError(sync_error);
}

void ReplaceFile(const std::filesystem::path& target, std::string_view content, FileWriter& writer) {
  const std::filesystem::path temporary = TemporarySibling(target);
  try {
    writer.WriteAll(temporary, content);
    KeepPermissionsOf(target, temporary);
    std::error_code error;
    std::filesystem::rename(temporary, target, error);
    if (error) ThrowSystemError(error.value());
  } catch (const std::system_error& failure) {
    RemoveQuietly(temporary);
    Raise(ErrorId::FileWriteFailed, target.string(), failure.code().message());
  } catch (...) {
    RemoveQuietly(temporary);
    throw;
  }
  SyncFolder(target.parent_path());
}

void ReplaceFilesTogether(const std::vector<FileContent>& files, FileWriter& writer) {
  std::size_t written = 0;
  try {
    for (; written < files.size(); ++written) {
      writer.WriteAll(PendingSibling(files[written].target), files[written].content);
      KeepPermissionsOf(files[written].target, PendingSibling(files[written].target));
    }
  } catch (const std::system_error& failure) {
    for (std::size_t i = 0; i <= written && i < files.size(); ++i) RemoveQuietly(PendingSibling(files[i].target));
    Raise(ErrorId::FileWriteFailed, files[written].target.string(), failure.code().message());
  }
  for (const FileContent& file : files) {
    std::error_code error;
    std::filesystem::rename(PendingSibling(file.target), file.target, error);
    if (error) Raise(ErrorId::FileWriteFailed, file.target.string(), error.message());
    SyncFolder(FolderOf(file.target));
  }
}

void SettleReplacedFiles(const std::vector<std::filesystem::path>& targets) {
  std::error_code error;
  const bool renaming_began = !targets.empty() && !std::filesystem::exists(PendingSibling(targets.front()), error);
  for (const std::filesystem::path& target : targets) {
    const std::filesystem::path pending = PendingSibling(target);
    if (!std::filesystem::exists(pending, error)) continue;
    if (renaming_began) {
      std::filesystem::rename(pending, target, error);
    } else {
      RemoveQuietly(pending);
    }
  }
  if (!targets.empty()) SyncFolder(FolderOf(targets.front()));
  for (const std::filesystem::path& target : targets) {
    const std::string prefix = "." + target.filename().string() + kTemporaryMark;
    for (const auto& entry : std::filesystem::directory_iterator(FolderOf(target), error)) {
      if (entry.path().filename().string().starts_with(prefix)) RemoveQuietly(entry.path());
    }
  }
}

}  // namespace quor
