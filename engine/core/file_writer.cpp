/*
 * Writes files so that a target holds either its old content or its new content whole. ReplaceFile
 * writes a randomly named temporary beside the target, gives it the target's permissions, renames
 * it over the target and syncs the folder. ReplaceFilesTogether writes every file to a fixed
 * ".pending" name and renames only after all are written. SettleReplacedFiles and
 * RemoveLeftTemporaries clear up after a killed process by these name patterns.
 */
#include "engine/core/file_writer.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <random>
#include <string>
#include <system_error>

#include "engine/core/error.h"

namespace quor {

namespace {

// The disk writer reports the system's reason; ReplaceFile names the file the caller asked for.
[[noreturn]] void ThrowSystemError(int error_number) { throw std::system_error(error_number, std::generic_category()); }

// ReplaceFile's temporaries are "." + target name + this mark + a random number; RemoveTemporaries
// finds them by the same pattern, and the fixed ".pending" names never contain it.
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
  // An empty parent path, for a bare file name, means the current folder; a folder that cannot be
  // opened is left unsynced.
  const int descriptor = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (descriptor < 0) return;
  ::fsync(descriptor);
  ::close(descriptor);
}

void RemoveQuietly(const std::filesystem::path& path) {
  std::error_code ignored;
  std::filesystem::remove(path, ignored);
}

// Removes the temporaries ReplaceFile made in `folder` ("." + target + kTemporaryMark + digits) for the
// targets whose names `wanted` accepts.
void RemoveTemporaries(const std::filesystem::path& folder, const std::function<bool(std::string_view)>& wanted) {
  const std::string_view mark = kTemporaryMark;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    const std::size_t at = name.rfind(mark);
    // Skips names without the leading dot or the mark, with no target name between them (at < 2),
    // or ending at the mark. For ".a.xml.tmp-123" the mark is at 6 and the target name is "a.xml".
    if (!name.starts_with('.') || at == std::string::npos || at < 2 || at + mark.size() == name.size()) continue;
    const std::string_view digits = std::string_view(name).substr(at + mark.size());
    if (!std::ranges::all_of(digits, [](char c) { return c >= '0' && c <= '9'; })) continue;
    if (wanted(std::string_view(name).substr(1, at - 1))) RemoveQuietly(entry.path());
  }
}

// The new file takes the permissions of the one it replaces, so a rewrite changes only the content.
void KeepPermissionsOf(const std::filesystem::path& target, const std::filesystem::path& temporary) {
  std::error_code error;
  const auto status = std::filesystem::status(target, error);
  // A target that does not exist yet leaves the temporary with the mode it was created with.
  if (error || !std::filesystem::exists(status)) return;
  std::filesystem::permissions(temporary, status.permissions(), error);
}

// A file being written whole: closed on every path, synced to the device before it counts as written.
class DurableFile {
 public:
  explicit DurableFile(const std::filesystem::path& path)
      : descriptor_(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666)) {
    if (descriptor_ < 0) ThrowSystemError(errno);
  }
  ~DurableFile() {
    if (descriptor_ >= 0) ::close(descriptor_);
  }
  DurableFile(const DurableFile&) = delete;
  DurableFile& operator=(const DurableFile&) = delete;

  void Write(std::string_view bytes) {
    while (!bytes.empty()) {
      // A write may take only part of the bytes or be interrupted by a signal; EINTR is retried
      // and each pass continues where the last stopped.
      const ssize_t count = ::write(descriptor_, bytes.data(), bytes.size());
      if (count < 0 && errno == EINTR) continue;
      if (count < 0) ThrowSystemError(errno);
      bytes.remove_prefix(static_cast<std::size_t>(count));
    }
  }

  void Finish() {
    // Close is attempted even when fsync fails, and the descriptor is marked closed before any
    // throw so the destructor does not close it again; a sync error is reported before a close
    // error.
    const int sync_error = ::fsync(descriptor_) == 0 ? 0 : errno;
    const int close_error = ::close(descriptor_) == 0 ? 0 : errno;
    descriptor_ = -1;
    if (sync_error != 0) ThrowSystemError(sync_error);
    if (close_error != 0) ThrowSystemError(close_error);
  }

 private:
  int descriptor_;
};

}  // namespace

void FileWriter::WriteMade(const std::filesystem::path& path, const ContentMaker& make) {
  std::string content;
  // The whole content is held in memory and handed to WriteAll once, so a writer overriding only
  // WriteAll still gets made content.
  make([&content](std::string_view piece) { content.append(piece); });
  WriteAll(path, content);
}

void DiskFileWriter::WriteAll(const std::filesystem::path& path, std::string_view content) {
  WriteMade(path, [content](const PieceSink& emit) { emit(content); });
}

void DiskFileWriter::WriteMade(const std::filesystem::path& path, const ContentMaker& make) {
  DurableFile file(path);
  // Small pieces (a serialiser's) are gathered, so that a write call carries a megabyte.
  constexpr std::size_t kGathered = std::size_t{1} << 20;
  std::string gathered;
  gathered.reserve(kGathered);
  make([&](std::string_view piece) {
    // With 900 KB gathered and a 200 KB piece, the 900 KB are written first and the 200 KB start
    // the next buffer; a piece of a megabyte or more is written on its own after that flush.
    if (gathered.size() + piece.size() > kGathered) {
      file.Write(gathered);
      gathered.clear();
    }
    if (piece.size() >= kGathered) {
      file.Write(piece);
    } else {
      gathered.append(piece);
    }
  });
  // The remainder, possibly empty; the file counts as written only after Finish's fsync.
  file.Write(gathered);
  file.Finish();
}

void ReplaceFile(const std::filesystem::path& target, std::string_view content, FileWriter& writer) {
  ReplaceFile(
      target, [content](const PieceSink& emit) { emit(content); }, writer);
}

void ReplaceFile(const std::filesystem::path& target, const ContentMaker& make, FileWriter& writer) {
  const std::filesystem::path temporary = TemporarySibling(target);
  try {
    writer.WriteMade(temporary, make);
    // Permissions go on the temporary before the rename, so the target never shows the new content
    // with another mode.
    KeepPermissionsOf(target, temporary);
    std::error_code error;
    std::filesystem::rename(temporary, target, error);
    // A failed rename becomes a system_error so that the handler below removes the temporary and
    // names the target.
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
  // On failure `written` is the index of the file that failed, so the cleanup removes its partial
  // temporary along with the complete ones before it.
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
  // Targets are renamed in order, so the first target's ".pending" being gone means renaming had
  // begun, and the remaining ".pending" files are renamed in rather than removed.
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
    const std::string name = target.filename().string();
    RemoveTemporaries(FolderOf(target), [&name](std::string_view temporary_of) { return temporary_of == name; });
  }
}

void RemoveLeftTemporaries(const std::filesystem::path& folder, std::string_view extension) {
  RemoveTemporaries(folder, [extension](std::string_view temporary_of) { return temporary_of.ends_with(extension); });
}

}  // namespace quor
