/*
 * Gives each test its own folder under the system temporary directory, named by process id, suite
 * and test. The folder is emptied when made and removed on destruction.
 */
#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>

namespace quor {

namespace {

// quor-PID-Suite-Test; the slashes of parameterised names would make nested folders.
std::filesystem::path FolderOfTheRunningTest() {
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = "quor-" + std::to_string(::getpid());
  if (test != nullptr) name += std::string("-") + test->test_suite_name() + "-" + test->name();
  std::replace(name.begin(), name.end(), '/', '-');
  return std::filesystem::temp_directory_path() / name;
}

}  // namespace

ScratchFolder::ScratchFolder() : path(FolderOfTheRunningTest()) {
  // Clears anything a run under the same name left behind, so each test starts empty.
  std::filesystem::remove_all(path);
  std::filesystem::create_directories(path);
}

ScratchFolder::~ScratchFolder() {
  std::error_code ignored;
  // The error_code overload keeps a failed removal from throwing out of a destructor.
  std::filesystem::remove_all(path, ignored);
}

std::filesystem::path ScratchFolder::Write(const std::string& name, const std::string& text) const {
  std::filesystem::path file = path / name;
  std::filesystem::create_directories(file.parent_path());
  // The temporary stream is flushed and closed at the end of this statement, before the path is
  // returned.
  std::ofstream(file, std::ios::binary) << text;
  return file;
}

}  // namespace quor
