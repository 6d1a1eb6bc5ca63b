// A fresh RKV file in a temporary folder, opened through the binding, removed afterwards.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/store/tolv_rkv_file.h"
#include "tests/support/scratch_folder.h"

namespace quor {

struct ScratchStore {
  ScratchStore() { EXPECT_EQ(file.OpenStore(path), 0) << file.LastErrorText(); }
  ~ScratchStore() { file.CloseStore(); }

  ScratchFolder scratch;
  const std::filesystem::path folder = scratch.path;
  const std::string path = (folder / "test.rkv").string();
  TolvRkvFile file;
};

}  // namespace quor
