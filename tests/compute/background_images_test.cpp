/*
 * Checks the background pictures a compute points its output documents at. BackgroundImageFilename
 * writes the picture for a key into the folder as key + ".bmp", unless a file is already there,
 * and returns its path. BackgroundPicture gives the bytes that are written, and GetBackgroundImage
 * builds a processing instruction naming the file.
 */
#include "editor/compute/background_images.h"
#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace quor {
namespace {

class BackgroundImagesTest : public ::testing::Test {
 protected:
  ScratchFolder scratch_;
  const std::filesystem::path folder_ = scratch_.path;
};

TEST_F(BackgroundImagesTest, WritesEachPictureOnceAsABitmap) {
  // Each of the three keys gets its own file, whose bytes are exactly the key's picture.
  for (std::string_view key : {kReportBackground, kStatsBackground, kArraysBackground}) {
    const std::string file = BackgroundImageFilename(folder_, key);
    EXPECT_EQ(file, (folder_ / (std::string(key) + ".bmp")).string());
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    EXPECT_EQ(bytes.str(), BackgroundPicture(key));
    EXPECT_EQ(bytes.str().substr(0, 2), "BM");
  }
  // The keys give different pictures, not one shared image.
  EXPECT_NE(BackgroundPicture(kReportBackground), BackgroundPicture(kStatsBackground));
}

TEST_F(BackgroundImagesTest, KeepsAPictureTheUserPutThere) {
  const auto file = folder_ / "quor_stats_background.bmp";
  std::ofstream(file) << "own picture";
  // The call finds the file already present and leaves its content as it is.
  BackgroundImageFilename(folder_, kStatsBackground);
  std::ifstream in(file);
  std::string text;
  std::getline(in, text);
  EXPECT_EQ(text, "own picture");
}

TEST_F(BackgroundImagesTest, InstructionNamesThePicture) {
  pugi::xml_document document;
  document.append_child("output");
  const pugi::xml_node instruction = GetBackgroundImage(document, folder_, kStatsBackground);
  // The instruction is returned detached, so the test places it before the root element itself.
  document.insert_move_before(instruction, document.document_element());
  EXPECT_STREQ(document.first_child().name(), "quor-background-image");
  EXPECT_EQ(std::string(document.first_child().value()), (folder_ / "quor_stats_background.bmp").string());
  // An unknown key gives an empty picture rather than an error.
  EXPECT_TRUE(BackgroundPicture("unknown").empty());
}

}  // namespace
}  // namespace quor
