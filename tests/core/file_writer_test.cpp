#include "engine/core/file_writer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "engine/core/error.h"

namespace quor {
namespace {

std::string ReadText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class FileSetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() / ("quor-file-set-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    targets_ = {folder_ / "output.xml", folder_ / "summary.xml"};
    Write(targets_[0], "old output");
    Write(targets_[1], "old summary");
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  static void Write(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
  }

  std::vector<std::string> FolderNames() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder_)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }

  std::filesystem::path folder_;
  std::vector<std::filesystem::path> targets_;
};

// Gives up on the file named, as a full disk would.
class FailingWriter : public FileWriter {
 public:
  explicit FailingWriter(std::string failing_name) : failing_name_(std::move(failing_name)) {}
  void WriteAll(const std::filesystem::path& path, std::string_view content) override {
    if (path.filename().string().find(failing_name_) != std::string::npos) {
      throw std::system_error(ENOSPC, std::generic_category());
    }
    DiskFileWriter().WriteAll(path, content);
  }

 private:
  std::string failing_name_;
};

TEST_F(FileSetTest, FailureWhileWritingLeavesEveryTargetAndNoTemporary) {
  FailingWriter writer("summary");
  EXPECT_THROW(ReplaceFilesTogether({{targets_[0], "new output"}, {targets_[1], "new summary"}}, writer), Error);
  EXPECT_EQ(ReadText(targets_[0]), "old output");
  EXPECT_EQ(ReadText(targets_[1]), "old summary");
  EXPECT_EQ(FolderNames(), (std::vector<std::string>{"output.xml", "summary.xml"}));

  DiskFileWriter disk;
  ReplaceFilesTogether({{targets_[0], "new output"}, {targets_[1], "new summary"}}, disk);
  EXPECT_EQ(ReadText(targets_[0]), "new output");
  EXPECT_EQ(ReadText(targets_[1]), "new summary");
  EXPECT_EQ(FolderNames(), (std::vector<std::string>{"output.xml", "summary.xml"}));
}

// Pieces of every size, a serialiser's small ones and ones larger than what the writer gathers, arrive
// in order and whole, through the disk writer and through a writer that only takes whole content.
TEST_F(FileSetTest, ContentMadePieceByPieceIsWrittenWhole) {
  const std::vector<std::string> pieces = {"<a>",   std::string(3000, 'x'),          std::string((1 << 20) - 100, 'y'),
                                           "</b>",  std::string((3 << 20) + 7, 'z'), "",
                                           "<end/>"};
  std::string expected;
  for (const std::string& piece : pieces) expected += piece;
  const ContentMaker make = [&pieces](const PieceSink& emit) {
    for (const std::string& piece : pieces) emit(piece);
  };
  DiskFileWriter disk;
  ReplaceFile(targets_[0], make, disk);
  EXPECT_EQ(ReadText(targets_[0]), expected);
  FailingWriter whole_only("never");
  ReplaceFile(targets_[1], make, whole_only);
  EXPECT_EQ(ReadText(targets_[1]), expected);
  EXPECT_EQ(FolderNames(), (std::vector<std::string>{"output.xml", "summary.xml"}));
}

TEST_F(FileSetTest, ContentThatFailsPartWayLeavesTheTargetAndNoTemporary) {
  DiskFileWriter disk;
  const ContentMaker failing = [](const PieceSink& emit) {
    emit(std::string(3 << 20, 'n'));
    throw std::runtime_error("the document could not be made");
  };
  EXPECT_THROW(ReplaceFile(targets_[0], failing, disk), std::runtime_error);
  EXPECT_EQ(ReadText(targets_[0]), "old output");
  EXPECT_EQ(FolderNames(), (std::vector<std::string>{"output.xml", "summary.xml"}));
}

// What a kill left beside the documents, and what the next run's start makes of it.
struct LeftoverCase {
  const char* what;
  std::vector<std::pair<const char*, const char*>> leftovers;  // file name, content
  const char* output;
  const char* summary;
};

void PrintTo(const LeftoverCase& c, std::ostream* out) { *out << c.what; }

class SettleTest : public FileSetTest, public ::testing::WithParamInterface<LeftoverCase> {};

TEST_P(SettleTest, TargetsStayFromOneRunAndNoTemporaryRemains) {
  for (const auto& [name, content] : GetParam().leftovers) Write(folder_ / name, content);
  SettleReplacedFiles(targets_);
  EXPECT_EQ(ReadText(targets_[0]), GetParam().output);
  EXPECT_EQ(ReadText(targets_[1]), GetParam().summary);
  EXPECT_EQ(FolderNames(), (std::vector<std::string>{"other.tmp-1", "output.xml", "summary.xml"}));
}

// The arrays files' folder after a kill while files were saved in it: only the temporaries of the kind of
// file named go.
TEST_F(FileSetTest, LeftTemporariesOfOneKindAreRemovedAndNothingElse) {
  for (const char* name : {".a b_c.xml.tmp-123", ".d.xml.tmp-4", ".e.txt.tmp-5", ".f.xml.tmp-x6", "g.xml.tmp-7",
                           ".h.xml", ".tmp-8", "other.tmp-1"}) {
    Write(folder_ / name, "x");
  }
  RemoveLeftTemporaries(folder_, ".xml");
  EXPECT_EQ(FolderNames(), (std::vector<std::string>{".e.txt.tmp-5", ".f.xml.tmp-x6", ".h.xml", ".tmp-8", "g.xml.tmp-7",
                                                     "other.tmp-1", "output.xml", "summary.xml"}));
}

INSTANTIATE_TEST_SUITE_P(
    Kills, SettleTest,
    ::testing::Values(
        LeftoverCase{"Nothing", {{"other.tmp-1", "x"}}, "old output", "old summary"},
        // Killed while writing the second temporary: the renames had not begun.
        LeftoverCase{"WhileWriting",
                     {{".output.xml.pending", "new output"}, {".summary.xml.pending", "new sum"}, {"other.tmp-1", "x"}},
                     "old output",
                     "old summary"},
        // Killed between the two renames: the second is finished.
        LeftoverCase{"BetweenRenames",
                     {{"output.xml", "new output"}, {".summary.xml.pending", "new summary"}, {"other.tmp-1", "x"}},
                     "new output",
                     "new summary"},
        // Temporaries of single-file saves by an earlier run; a file that only looks alike stays.
        LeftoverCase{"SingleFileSaves",
                     {{".output.xml.tmp-123", "half"}, {".summary.xml.tmp-9", ""}, {"other.tmp-1", "x"}},
                     "old output",
                     "old summary"}),
    [](const auto& param_info) { return std::string(param_info.param.what); });

}  // namespace
}  // namespace quor
