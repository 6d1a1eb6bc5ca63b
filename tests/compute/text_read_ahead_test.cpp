/*
 * TextReadAhead is checked for reading text series files in the background. Start queues a read
 * for a file with its missing-data setting and identifier dictionary. Take hands back the next
 * started read only when its file and settings match; any mismatch drops every pending read and
 * gives an empty future. A failed read holds its Error until the future's get.
 */
#include "editor/compute/text_read_ahead.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/enumerations.h"
#include "engine/core/error.h"
#include "tests/support/scratch_folder.h"

namespace quor {
namespace {

class TextReadAheadTest : public ::testing::Test {
 protected:
  TextReadAheadTest() {
    // In the first file, "-99" is a missing identifier. The second file's third column is stage.
    identifiers_.Add("-99", -99.0);
    first_ = folder_.Write("first.txt", "1/1/2000,5,1\n1/2/2000,-99,2\n").string();
    second_ = folder_.Write("second.txt", "1/1/2000,7,3\n1/2/2000,8,4\n").string();
  }

  ScratchFolder folder_;
  MissingIdentifierDictionary identifiers_;
  std::string first_;
  std::string second_;
};

TEST_F(TextReadAheadTest, ReadsAreTakenInTheOrderStartedWithTheSettingsGiven) {
  TextReadAhead reads;
  reads.Start(first_, true, &identifiers_);
  reads.Start(second_, false, &identifiers_);
  std::future<TextSeries> first = reads.Take(first_, true, &identifiers_);
  ASSERT_TRUE(first.valid());
  // With missing data checked, the first file's -99 is read as kMissingValue.
  EXPECT_EQ(first.get().flow.values, (std::vector<float>{5.0F, kMissingValue}));
  std::future<TextSeries> second = reads.Take(second_, false, &identifiers_);
  ASSERT_TRUE(second.valid());
  const TextSeries series = second.get();
  EXPECT_EQ(series.flow.values, (std::vector<float>{7.0F, 8.0F}));
  EXPECT_EQ(series.stage.values, (std::vector<float>{3.0F, 4.0F}));
  // Once both reads are taken, nothing is pending, so a further Take gives an empty future.
  EXPECT_FALSE(reads.Take(second_, false, &identifiers_).valid());
}

// A read for other settings than the data set's would give other values: it is dropped with the rest.
TEST_F(TextReadAheadTest, ARecordOrSettingChangedSinceTheStartIsReadAgain) {
  MissingIdentifierDictionary other_identifiers;
  other_identifiers.Add("5", 5.0);
  struct Case {
    const char* name;
    bool other_file;
    bool check_missing;
    const MissingIdentifierDictionary* identifiers;
  };
  const Case cases[] = {
      {"other file", true, true, &identifiers_},
      {"missing data no longer checked", false, false, &identifiers_},
      {"other identifiers", false, true, &other_identifiers},
      {"no identifiers", false, true, nullptr},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    TextReadAhead reads;
    reads.Start(first_, true, &identifiers_);
    reads.Start(second_, true, &identifiers_);
    // Any mismatch here gives an empty future.
    EXPECT_FALSE(reads.Take(test.other_file ? second_ : first_, test.check_missing, test.identifiers).valid());
    // The second read, though it matches, was dropped along with the first.
    EXPECT_FALSE(reads.Take(second_, true, &identifiers_).valid());
  }
}

TEST_F(TextReadAheadTest, AFailedReadRaisesItsErrorWhenTaken) {
  const std::string missing = (folder_.path / "absent.txt").string();
  std::string expected;
  try {
    // The same missing file read directly gives the description the background read must raise.
    ReadTextSeriesFile(missing, nullptr);
  } catch (const Error& error) {
    expected = error.description;
  }
  ASSERT_FALSE(expected.empty());
  TextReadAhead reads;
  // Start does not throw for a missing file; the error surfaces only at get.
  reads.Start(missing, false, nullptr);
  std::future<TextSeries> read = reads.Take(missing, false, nullptr);
  ASSERT_TRUE(read.valid());
  try {
    read.get();
    ADD_FAILURE() << "no error raised";
  } catch (const Error& error) {
    EXPECT_EQ(error.description, expected);
  }
}

}  // namespace
}  // namespace quor
