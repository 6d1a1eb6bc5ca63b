// SPDX-License-Identifier: GPL-3.0-or-later
// A folder on a read-only file system for a test: the folder mounted read-only over itself. Tests run as
// root, whom file modes do not stop, so the test program takes mounts of its own first and the mount is
// seen by nothing else.
#pragma once

#include <sched.h>
#include <sys/mount.h>

#include <QString>

namespace quor::ui {

// Call first in main, before any thread starts (a namespace taken later would be the calling thread's
// alone). False where the system does not allow it (not root, or a container that forbids it).
inline bool& PrivateMounts() {
  static bool taken = false;
  return taken;
}

inline void TakePrivateMounts() {
  // Mounts made in the new namespace must not spread back to the system's.
  PrivateMounts() = unshare(CLONE_NEWNS) == 0 && mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

class ReadOnlyFolder {
 public:
  explicit ReadOnlyFolder(const QString& folder) : folder_(folder.toLocal8Bit()) {
    mounted_ = PrivateMounts() && mount(folder_.constData(), folder_.constData(), nullptr, MS_BIND, nullptr) == 0;
    // A bind mount takes the read-only flag only when remounted.
    if (mounted_ && mount(nullptr, folder_.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
      umount(folder_.constData());
      mounted_ = false;
    }
  }
  ~ReadOnlyFolder() {
    if (mounted_) umount(folder_.constData());
  }
  ReadOnlyFolder(const ReadOnlyFolder&) = delete;
  ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

  bool Mounted() const { return mounted_; }

 private:
  QByteArray folder_;
  bool mounted_ = false;
};

}  // namespace quor::ui
