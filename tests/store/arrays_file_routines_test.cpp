/*
 * Tests the file-name and folder helpers used when writing arrays output. SanitizeFileName turns
 * characters a file name may not hold into spaces, IsNetworkPath separates share names from local
 * folders, and CopyIntoFolder copies a named file into a target folder. Each copy test starts from
 * a fresh scratch folder that already has an empty "target" subfolder.
 */
#include "engine/store/arrays_file_routines.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/data_directory.h"
#include "tests/support/scratch_folder.h"

namespace quor {
namespace {

TEST(ArraysFileRoutinesTest, SanitizeFileNameBlanksEveryCharacterAFileNameMayNotHold) {
  // Each of '/', ':' and '?' becomes exactly one space, so the length is kept: 17 characters in,
  // 17 out.
  EXPECT_EQ(SanitizeFileName("Flow/Stage: peak?"), "Flow Stage  peak ");
  EXPECT_EQ(SanitizeFileName(R"(a\b*c"d<e>f|g h)"), "a b c d e f g h");
  // Parentheses, hyphens, dots and spaces are legal in names and pass through unchanged.
  EXPECT_EQ(SanitizeFileName("Spawning (May-June) 2.5"), "Spawning (May-June) 2.5");
}

TEST(ArraysFileRoutinesTest, ShareNamesAreNetworkPathsAndLocalFoldersAreNot) {
  EXPECT_TRUE(IsNetworkPath("//server/projects/arrays"));
  EXPECT_TRUE(IsNetworkPath(R"(\\server\projects\arrays)"));
  // A local temporary folder is not a network path, whichever slash style the platform uses.
  EXPECT_FALSE(IsNetworkPath(std::filesystem::temp_directory_path()));
  // A folder that does not exist yet is judged by the folder above it.
  EXPECT_FALSE(IsNetworkPath(std::filesystem::temp_directory_path() / "not-yet" / "Arrays"));
}

class CopyIntoFolderTest : public ::testing::Test {
 protected:
  void SetUp() override { std::filesystem::create_directories(folder_ / "target"); }

  ScratchFolder scratch_;
  // Members initialise in declaration order, so scratch_ exists before folder_ copies its path;
  // swapping the two lines would read an unconstructed path.
  const std::filesystem::path folder_ = scratch_.path;
};

TEST_F(CopyIntoFolderTest, ANameWithAFolderIsCopiedUnderItsOwnFileName) {
  std::filesystem::create_directories(folder_ / "styles");
  std::ofstream(folder_ / "styles" / "mine.xsl") << "<xsl/>";
  CopyIntoFolder(folder_ / "target", (folder_ / "styles" / "mine.xsl").string());
  EXPECT_TRUE(std::filesystem::exists(folder_ / "target" / "mine.xsl"));
}

TEST_F(CopyIntoFolderTest, ABareNameComesFromTheApplicationFolderAndOverwrites) {
  const auto installed = DataDirectory() / "README.md";
  // The test depends on README.md being installed in the data directory, so it stops here rather
  // than compare against a missing file.
  ASSERT_TRUE(std::filesystem::exists(installed));
  std::ofstream(folder_ / "target" / "README.md") << "older";
  CopyIntoFolder(folder_ / "target", "README.md");
  // The five-byte "older" content is gone: the target now has the installed file's size.
  EXPECT_EQ(std::filesystem::file_size(folder_ / "target" / "README.md"), std::filesystem::file_size(installed));
}

TEST_F(CopyIntoFolderTest, WebAddressesAndMissingFilesCopyNothing) {
  // The upper-case scheme still marks a web address. The bare name is absent from the application
  // folder, and the full path names no file.
  CopyIntoFolder(folder_ / "target", "HTTP://example.org/arrays.xsl");
  CopyIntoFolder(folder_ / "target", "absent-stylesheet.xsl");
  CopyIntoFolder(folder_ / "target", (folder_ / "absent.xsl").string());
  EXPECT_TRUE(std::filesystem::is_empty(folder_ / "target"));
}

}  // namespace
}  // namespace quor
