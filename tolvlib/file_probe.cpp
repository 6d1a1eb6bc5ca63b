// file_probe.cpp: permission, folder and file-system checks through POSIX calls.
#include "file_probe.h"

#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "status.h"

namespace tolv {
namespace {

// A statvfs that fails counts as writable here; only a file system that reports ST_RDONLY makes
// the path read-only.
bool OnReadOnlyFileSystem(const std::string& path) {
  struct statvfs info {};
  return statvfs(path.c_str(), &info) == 0 && (info.f_flag & ST_RDONLY) != 0;
}

// Permission bits are checked as well as access(), because access() always says yes to root.
bool Writable(const std::string& path, const struct stat& info) {
  // All three must hold: some write bit in the mode, access() granting W_OK to this process, and a
  // file system not mounted read-only.
  return (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0 && access(path.c_str(), W_OK) == 0 &&
         !OnReadOnlyFileSystem(path);
}

// A bare name such as "data.rkv" has an empty parent path, so its folder is taken as "." (the
// working folder).
std::string FolderOf(const std::string& file) {
  const std::filesystem::path folder = std::filesystem::path(file).parent_path();
  return folder.empty() ? std::string(".") : folder.string();
}

}  // namespace

bool ProbeReadOnly(const std::string& file) {
  const std::string folder = FolderOf(file);
  struct stat folder_info {};
  // A folder that cannot be stat'ed counts as not writable, which makes an existing file read-only
  // and a missing one impossible to create.
  const bool folder_writable = stat(folder.c_str(), &folder_info) == 0 && Writable(folder, folder_info);
  struct stat info {};
  if (stat(file.c_str(), &info) == 0) {
    if (!S_ISREG(info.st_mode)) Raise(Status::kNotRkvFile, "\"" + file + "\" is not a regular file");
    return !Writable(file, info) || !folder_writable;
  }
  // The file's stat failed for a reason other than absence, such as a folder on the way that
  // cannot be searched, so it is not treated as a file to create.
  if (errno != ENOENT) Raise(Status::kIoError, "cannot reach \"" + file + "\": " + std::strerror(errno));
  if (!folder_writable) {
    Raise(Status::kCannotCreate, "folder \"" + folder + "\" of \"" + file + "\" is missing or read-only");
  }
  // A missing file in a writable folder can be created, so it is not read-only.
  return false;
}

}  // namespace tolv
