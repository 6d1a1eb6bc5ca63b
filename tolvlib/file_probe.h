// file_probe.h: decides before SQLite opens a file whether it can be written or created.
#pragma once

#include <string>

namespace tolv {

// True when the existing file may only be read: no write permission bits (even for root), no write access,
// a read-only folder (no room for SQLite's journal) or a read-only file system. For a file that does not
// exist, fails CANNOT_CREATE when its folder is missing or cannot be written; a non-regular file fails
// NOT_RKV_FILE.
bool ProbeReadOnly(const std::string& file);

}  // namespace tolv
