// File names, network-share test and stylesheet copies for the computation-arrays files.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace quor {

// Replaces each character that a file name may not hold (\ / : * ? " < > | and the blank) by a blank.
std::string SanitizeFileName(std::string_view name);

// True for a share name ("//server/..." or "\\server\...") and for a path whose file system is a
// network one (NFS, SMB/CIFS, AFS, Ceph, 9P, or a FUSE mount of a network file system). A path that
// does not exist yet is judged by its nearest existing folder.
bool IsNetworkPath(const std::filesystem::path& path);

// Copies a stylesheet or other support file into `folder`: a bare name from the application's data
// folder, a name with a folder part from there, under its own file name; web addresses are left
// alone, and a missing source copies nothing.
void CopyIntoFolder(const std::filesystem::path& folder, std::string_view name);

}  // namespace quor
