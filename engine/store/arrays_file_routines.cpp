/*
 * Handles file names, detection of network storage and copying of support files for the
 * computation-arrays files. IsNetworkPath first checks the text of a share name. Then it asks
 * statfs about the nearest folder that exists. For a FUSE mount, it reads the mount type from
 * /proc/self/mounts, because the file-system type alone does not tell which FUSE program serves
 * the mount.
 */
#include "engine/store/arrays_file_routines.h"

#include <linux/magic.h>
#include <sys/statfs.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/core/data_directory.h"
#include "engine/core/text_case.h"

namespace quor {

namespace {

// The blank is in the list, and every replacement is a blank, so the name keeps its length.
constexpr std::string_view kForbiddenFileNameCharacters = "\\/:*?\"<>| ";

// File-system magic numbers of network file systems; the CIFS and SMB2 ones are not in every
// kernel header.
constexpr std::array<std::int64_t, 9> kNetworkFileSystems = {
    NFS_SUPER_MAGIC,       SMB_SUPER_MAGIC, 0xFF534D42 /* CIFS */,
    0xFE534D42 /* SMB2 */, AFS_SUPER_MAGIC, CODA_SUPER_MAGIC,
    NCP_SUPER_MAGIC,       V9FS_MAGIC,      0x00C36400 /* Ceph */};
constexpr std::int64_t kFuseMagic = 0x65735546;

// FUSE file systems that reach another machine.
constexpr std::array<std::string_view, 8> kNetworkFuseTypes = {"fuse.sshfs",     "fuse.rclone",   "fuse.s3fs",
                                                               "fuse.gcsfuse",   "fuse.davfs2",   "fuse.smbnetfs",
                                                               "fuse.curlftpfs", "fuse.glusterfs"};

// If the absolute path cannot be formed, the path comes back empty. Otherwise the loop walks up to
// the nearest existing ancestor and stops at the root, whose parent is itself.
std::filesystem::path NearestExistingPath(std::filesystem::path path) {
  std::error_code error;
  path = std::filesystem::absolute(path, error);
  while (!path.empty() && !std::filesystem::exists(path, error)) {
    if (path == path.parent_path()) break;
    path = path.parent_path();
  }
  return path;
}

// The type that /proc/self/mounts gives the mount holding `path` (the longest mount point above it).
std::string MountType(const std::filesystem::path& path) {
  std::error_code error;
  const std::string target = std::filesystem::weakly_canonical(path, error).string();
  std::ifstream mounts("/proc/self/mounts");
  std::string line;
  std::string best_type;
  std::size_t best_length = 0;
  while (std::getline(mounts, line)) {
    std::istringstream fields(line);
    std::string device;
    std::string mount_point;
    std::string type;
    // Lines with fewer than three fields are skipped.
    if (!(fields >> device >> mount_point >> type)) continue;
    // The mount point must match at a path boundary: "/mnt/a" covers "/mnt/a/b" but not "/mnt/ab",
    // and "/" covers everything.
    const bool above = target.compare(0, mount_point.size(), mount_point) == 0 &&
                       (target.size() == mount_point.size() || mount_point == "/" || target[mount_point.size()] == '/');
    // The comparison is >= rather than >, so a later line for the same mount point replaces an
    // earlier one.
    if (above && mount_point.size() >= best_length) {
      best_length = mount_point.size();
      best_type = type;
    }
  }
  return best_type;
}

}  // namespace

std::string SanitizeFileName(std::string_view name) {
  std::string sanitized(name);
  for (char& character : sanitized) {
    if (kForbiddenFileNameCharacters.find(character) != std::string_view::npos) character = ' ';
  }
  return sanitized;
}

bool IsNetworkPath(const std::filesystem::path& path) {
  const std::string text = path.string();
  // Share names are recognised from the text alone, before any call to the file system.
  if (text.starts_with("//") || text.starts_with("\\\\")) return true;
  const std::filesystem::path existing = NearestExistingPath(path);
  struct statfs info {};
  if (existing.empty() || ::statfs(existing.c_str(), &info) != 0) return false;
  // Passing through uint32 keeps magic numbers above 0x7FFFFFFF positive even where f_type is
  // signed, so they compare equal to the table's constants.
  const auto type = static_cast<std::int64_t>(static_cast<std::uint32_t>(info.f_type));
  if (std::find(kNetworkFileSystems.begin(), kNetworkFileSystems.end(), type) != kNetworkFileSystems.end()) {
    return true;
  }
  if (type != kFuseMagic) return false;
  const std::string mount_type = MountType(existing);
  return std::find(kNetworkFuseTypes.begin(), kNetworkFuseTypes.end(), mount_type) != kNetworkFuseTypes.end();
}

void CopyIntoFolder(const std::filesystem::path& folder, std::string_view name) {
  // Web addresses are recognised in any letter case and are not copied.
  if (StartsWithIgnoringCase(name, "http://") || StartsWithIgnoringCase(name, "https://")) return;
  const std::size_t separator = name.find_last_of("\\/");
  // "style.xsl" is taken from the data folder. "sub/style.xsl" is taken as given, relative to the
  // current folder, and copied as "style.xsl".
  const std::filesystem::path source = separator == std::string_view::npos ? DataDirectory() / std::string(name)
                                                                           : std::filesystem::path(std::string(name));
  const std::string file_name(separator == std::string_view::npos ? name : name.substr(separator + 1));
  std::error_code error;
  // A missing source or a folder copies nothing, and any error is kept in `error` rather than
  // thrown.
  if (!std::filesystem::is_regular_file(source, error)) return;
  // A copy that fails leaves the document without its stylesheet, which the reader notices.
  std::filesystem::copy_file(source, folder / file_name, std::filesystem::copy_options::overwrite_existing, error);
}

}  // namespace quor
