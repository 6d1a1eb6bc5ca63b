// A fresh RKV file in a temporary folder, opened through the binding, removed afterwards.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/store/tolv_rkv_file.h"

namespace quor {

struct ScratchStore {
  ScratchStore() {
    folder = std::filesystem::temp_directory_path() / ("quor-store-" + std::to_string(::getpid()) + "-" +
                                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    path = (folder / "test.rkv").string();
    EXPECT_EQ(file.OpenStore(path), 0) << file.LastErrorText();
  }
  ~ScratchStore() {
    file.CloseStore();
    std::filesystem::remove_all(folder);
  }

  std::filesystem::path folder;
  std::string path;
  TolvRkvFile file;
};

}  // namespace quor
