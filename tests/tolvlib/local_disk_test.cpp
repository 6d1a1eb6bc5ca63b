// local_disk_test.cpp: a store file is read through a mapping only where the file system is a local disk's.
#include "local_disk.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A file system that is not a local disk's, and a file that cannot be looked at, are never mapped.
TEST(LocalDiskTest, OnlyLocalDiskFileSystemsCount) {
  struct Case {
    const char* file;
    bool local;
  };
  for (const Case& tested : {Case{"/proc/self/status", false}, Case{"/proc/no such folder/store.rkv", false},
                             Case{"/no such folder/store.rkv", false}}) {
    SCOPED_TRACE(tested.file);
    EXPECT_EQ(tolv::OnLocalDisk(tested.file), tested.local);
  }
}

}  // namespace
