/*
 * Checks how the file helpers fail: each raises an engine Error whose text names the path and,
 * where there is one, the system's reason.
 */
#include "engine/core/file_checks.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <system_error>

#include "engine/core/error.h"

namespace quor {
namespace {

// File-system failures come back as the engine's errors, naming the path and the reason.
TEST(FileChecksTest, FailuresNameThePathAndTheReason) {
  // The folder is named by process id so that parallel runs of the test do not share files; it is
  // removed at the end.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("quor-file-checks-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const std::string file = (folder / "plain.txt").string();
  std::ofstream(file) << "x";
  const std::string not_a_directory = std::make_error_code(std::errc::not_a_directory).message();
  // Creating a folder below a regular file fails as not a directory, and the unreadable-file case
  // reuses that same reason text.
  const struct {
    const char* name;
    std::function<void()> step;
    std::string error;  // empty: no error
  } cases[] = {
      {"existing file", [&] { RequireExistingFile(file); }, ""},
      {"missing file", [&] { RequireExistingFile(file + ".gone"); },
       ErrorText(ErrorId::RecordFileMissing, file + ".gone")},
      {"folder below a file", [&] { CreateFolders(file + "/sub"); },
       ErrorText(ErrorId::FolderUnusable, file + "/sub", not_a_directory)},
      {"a file that cannot be opened",
       [&] {
         // RaiseUnreadableFile takes its reason from errno, so setting errno here fixes the
         // message to the not-a-directory text.
         errno = ENOTDIR;
         RaiseUnreadableFile(file);
       },
       ErrorText(ErrorId::FileUnreadable, file, not_a_directory)},
  };
  for (const auto& c : cases) {
    try {
      c.step();
      EXPECT_EQ(c.error, "") << c.name;
    } catch (const Error& error) {
      EXPECT_EQ(error.description, c.error) << c.name;
    }
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace quor
