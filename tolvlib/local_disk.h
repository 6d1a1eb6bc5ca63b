// local_disk.h: whether a store file lies on a local disk, where reading it through a memory mapping is safe.
#pragma once

#include <string>

namespace tolv {

// True only for the file systems of local disks (and memory) that Linux desktops use; false for shares,
// other file systems and files that cannot be looked at.
bool OnLocalDisk(const std::string& file);

}  // namespace tolv
