// local_disk.cpp: the file system of a store file, from statfs of the file or, before it exists, its folder.
#include "local_disk.h"

#include <linux/magic.h>
#include <sys/statfs.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>

namespace tolv {

namespace {

constexpr std::array<std::uint32_t, 6> kLocalFileSystems{EXT4_SUPER_MAGIC, XFS_SUPER_MAGIC, BTRFS_SUPER_MAGIC,
                                                         F2FS_SUPER_MAGIC, TMPFS_MAGIC,     OVERLAYFS_SUPER_MAGIC};

}  // namespace

bool OnLocalDisk(const std::string& file) {
  std::error_code error;
  const std::filesystem::path path(file);
  const std::filesystem::path looked_at = std::filesystem::exists(path, error) ? path : path.parent_path();
  struct statfs info {};
  if (::statfs(looked_at.empty() ? "." : looked_at.c_str(), &info) != 0) return false;
  const auto type = static_cast<std::uint32_t>(info.f_type);
  return std::find(kLocalFileSystems.begin(), kLocalFileSystems.end(), type) != kLocalFileSystems.end();
}

}  // namespace tolv
