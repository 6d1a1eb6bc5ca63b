/*
 * Replaces a file's contents by writing them to a hidden temporary file in the target's folder and
 * renaming that file over the target. TemporaryFile owns the descriptor and the temporary path,
 * and its destructor removes the temporary file unless the rename succeeded. ReplaceFile chains
 * open, write, set mode, close and rename in that order, stops at the first step that fails, and
 * raises with the errno text.
 */
#include "cli/replace_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "engine/core/error.h"

namespace quor::cli {

namespace {

constexpr mode_t kNewFileMode = 0644;

// Owns the temporary file until it has been renamed into place.
class TemporaryFile {
 public:
  explicit TemporaryFile(const std::filesystem::path& target) {
    // A bare filename has no parent path, so the temporary file goes in the current folder, which
    // is also the target's folder.
    const auto folder = target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
    // mkstemp rewrites the six X's in place, so pattern holds the real name once it returns;
    // target "out.csv" gives ".out.csv.XXXXXX" before that.
    std::string pattern = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
    descriptor_ = ::mkstemp(pattern.data());
    if (descriptor_ >= 0) path_ = pattern;
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  ~TemporaryFile() {
    if (descriptor_ >= 0) ::close(descriptor_);
    // path_ is cleared after a successful rename, so only a file that never reached the target is
    // unlinked.
    if (!path_.empty()) ::unlink(path_.c_str());
  }

  bool Opened() const { return descriptor_ >= 0; }

  bool Write(std::string_view contents) {
    while (!contents.empty()) {
      const ssize_t written = ::write(descriptor_, contents.data(), contents.size());
      // A write interrupted by a signal is retried, and a zero-byte write counts as a failure so
      // the loop cannot spin.
      if (written < 0 && errno == EINTR) continue;
      if (written <= 0) return false;
      contents.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
  }

  // Gives the file the mode of the file it replaces, or the usual mode of a new file.
  bool SetMode(const std::filesystem::path& target) {
    struct stat existing {};
    // The mask 07777 keeps the permission, setuid, setgid and sticky bits and drops the file-type
    // bits.
    const mode_t mode = ::stat(target.c_str(), &existing) == 0 ? (existing.st_mode & 07777) : kNewFileMode;
    return ::fchmod(descriptor_, mode) == 0;
  }

  bool Close() {
    const int result = ::close(descriptor_);
    // The descriptor is reset even when close fails, so the destructor never closes it a second
    // time.
    descriptor_ = -1;
    return result == 0;
  }

  bool RenameTo(const std::filesystem::path& target) {
    if (::rename(path_.c_str(), target.c_str()) != 0) return false;
    path_.clear();
    return true;
  }

 private:
  int descriptor_ = -1;
  std::string path_;
};

}  // namespace

void ReplaceFile(const std::filesystem::path& target, std::string_view contents) {
  TemporaryFile temporary(target);
  const bool written = temporary.Opened() && temporary.Write(contents) && temporary.SetMode(target) &&
                       temporary.Close() && temporary.RenameTo(target);
  if (!written) Raise(ErrorId::OutputCannotWrite, target.string(), std::strerror(errno));
}

}  // namespace quor::cli
