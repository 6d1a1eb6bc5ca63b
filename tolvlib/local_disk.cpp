// local_disk.cpp: the file system of a store file, from statfs of the file.
#include "local_disk.h"

#include <linux/magic.h>
#include <sys/statfs.h>

#include <algorithm>
#include <array>
#include <cstdint>

namespace tolv {

namespace {

constexpr std::array<std::uint32_t, 6> kLocalFileSystems{EXT4_SUPER_MAGIC, XFS_SUPER_MAGIC, BTRFS_SUPER_MAGIC,
                                                         F2FS_SUPER_MAGIC, TMPFS_MAGIC,     OVERLAYFS_SUPER_MAGIC};

}  // namespace

bool OnLocalDisk(const std::string& file) {
  struct statfs info {};
  if (::statfs(file.c_str(), &info) != 0) return false;
  const auto type = static_cast<std::uint32_t>(info.f_type);
  return std::find(kLocalFileSystems.begin(), kLocalFileSystems.end(), type) != kLocalFileSystems.end();
}

}  // namespace tolv
