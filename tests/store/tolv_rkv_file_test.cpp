/*
 * Exercises TolvRkvFile on a fresh ScratchStore: daily series, paired data with labels, records
 * damaged directly in the SQLite file, existence and deletion, the READ setting, and forming and
 * splitting pathnames. A write start one day after the first value's day names that day, and so
 * does a read start a moment into the day. Failures come as Error exceptions with a number, source
 * and description. A read past the stored values raises unless SetSuppressErrors(true) was called,
 * but a damaged record raises even then.
 */
#include "engine/store/tolv_rkv_file.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <filesystem>
#include <functional>

#include "engine/core/error.h"
#include "tests/store/scratch_store.h"

namespace quor {
namespace {

constexpr const char* kFlowPath = "/RIVER/GAUGE/FLOW//1DAY/OBS/";

TEST(TolvRkvFileTest, DailyValuesAreStampedAtTheEndOfTheirDay) {
  ScratchStore scratch;
  std::int32_t status = -1;
  // The suppressed short read below fills unstored slots with -901. This round trip shows that a
  // stored -901 also comes back unchanged.
  const std::vector<float> written = {1.5F, 2.5F, -901.0F, 4.0F};
  // A start one day after the first value's day names that day, as the input copies write it.
  scratch.file.WriteRegularSeries(kFlowPath, DayNumber(1999, 12, 30) + 1.0, written, "CFS", "PER-AVER", 0, status);
  ASSERT_EQ(status, 0) << scratch.file.LastErrorText();

  // A start one minute into the day names the same day, as the readers ask for it.
  std::vector<float> values(4);
  std::string units;
  std::string type;
  std::int32_t offset = -1;
  // With errors suppressed a failed read would not throw, so the count and value checks below
  // decide the test.
  scratch.file.SetSuppressErrors(true);
  const std::int32_t count = scratch.file.ReadRegularSeries(kFlowPath, DayNumber(1999, 12, 30) + 1.0 / 1440.0, values,
                                                            units, type, offset, status);
  EXPECT_EQ(count, 4);
  EXPECT_EQ(values, written);
  EXPECT_EQ(units, "CFS");
  EXPECT_EQ(type, "PER-AVER");
  EXPECT_EQ(offset, 0);
}

TEST(TolvRkvFileTest, ReadFailuresRaiseUnlessSuppressed) {
  ScratchStore scratch;
  std::int32_t status = -1;
  // Two values on 1 and 2 January 2000 (the start of 2 January names 1 January). They are read
  // below into five slots, three of them past the stored values.
  scratch.file.WriteRegularSeries(kFlowPath, DayNumber(2000, 1, 2), {1.0F, 2.0F}, "CFS", "PER-AVER", 0, status);
  ASSERT_EQ(status, 0);
  std::vector<float> values(5);
  std::string units;
  std::string type;
  std::int32_t offset = 0;
  try {
    scratch.file.ReadRegularSeries(kFlowPath, DayNumber(2000, 1, 1) + 0.001, values, units, type, offset, status);
    FAIL() << "a read past the stored values did not raise";
  } catch (const Error& error) {
    EXPECT_EQ(error.number, 0x80042001);
    EXPECT_EQ(error.source, "Tolv-RKV accessor class");
    // The RkvDataMissing text is filled with the pathname and the store's path.
    EXPECT_EQ(error.description, ErrorText(ErrorId::RkvDataMissing, kFlowPath, scratch.path));
  }
  scratch.file.SetSuppressErrors(true);
  scratch.file.ReadRegularSeries(kFlowPath, DayNumber(2000, 1, 1) + 0.001, values, units, type, offset, status);
  // Suppressed, the call returns normally. Status is positive and at most the five slots asked
  // for, the stored values are in place, and the unfilled slots hold -901.
  EXPECT_GT(status, 0);
  EXPECT_LE(status, 5);
  EXPECT_EQ(values[0], 1.0F);
  EXPECT_EQ(values[2], -901.0F);
}

TEST(TolvRkvFileTest, PairedDataRoundTripWithLabels) {
  ScratchStore scratch;
  PairedDataRecord record;
  record.ordinates = 3;
  record.curves = 1;
  record.horizontal = 1;
  record.unit1 = "CFS";
  record.type1 = "UNT";
  record.unit2 = "FEET";
  record.type2 = "UNT";
  // Six values for 3 ordinates and 1 curve, which is ordinates × (1 + curves).
  record.values = {10.0F, 20.0F, 30.0F, 1.0F, 2.0F, 3.5F};
  record.labels = {"EXCEED_FREQ"};
  std::int32_t status = -1;
  scratch.file.WritePairedData("/RIVER/GAUGE/FLOW-STAGE///OBS/", record, 0, status);
  ASSERT_EQ(status, 0) << scratch.file.LastErrorText();

  PairedDataRecord read;
  // The count returned is the ordinate count. A pathname with no record gives 0 without raising.
  EXPECT_EQ(scratch.file.ReadPairedData("/RIVER/GAUGE/FLOW-STAGE///OBS/", read, status), 3);
  EXPECT_EQ(read.values, record.values);
  EXPECT_EQ(read.labels, record.labels);
  EXPECT_EQ(read.unit2, "FEET");
  EXPECT_EQ(read.horizontal, 1);
  EXPECT_EQ(scratch.file.ReadPairedData("/RIVER/GAUGE/NONE///OBS/", read, status), 0);
}

// A record damaged in the file is refused as such, also where missing values are expected.
TEST(TolvRkvFileTest, DamagedRecordsNameThemselvesAndTheirFile) {
  constexpr const char* kCurvePath = "/RIVER/GAUGE/FLOW-STAGE///OBS/";
  ScratchStore scratch;
  PairedDataRecord record;
  record.ordinates = 2;
  record.curves = 2;
  record.values = {1, 2, 3, 4, 5, 6};
  record.labels = {"LOW", "HIGH"};
  std::int32_t status = -1;
  scratch.file.WritePairedData(kCurvePath, record, 0, status);
  scratch.file.WriteRegularSeries(kFlowPath, DayNumber(2000, 1, 2), {1.0F, 2.0F}, "CFS", "PER-AVER", 0, status);
  ASSERT_EQ(status, 0);
  sqlite3* db = nullptr;
  // The store is opened a second time, straight through SQLite, so rows can be changed underneath
  // TolvRkvFile.
  ASSERT_EQ(sqlite3_open(scratch.path.c_str(), &db), SQLITE_OK);
  // One label byte turned into NUL, and a block cut short.
  ASSERT_EQ(sqlite3_exec(db,
                         "UPDATE paired SET labels = X'4C4F57004800474800';"
                         "UPDATE series_block SET vals = X'0000803F'",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);

  // Each case pairs a read with the exact StoreCorruptRecord text it must raise. The series case
  // raises even though errors are suppressed.
  const struct {
    const char* name;
    std::function<void()> read;
    std::string error;
  } cases[] = {
      {"paired data",
       [&] {
         PairedDataRecord read;
         scratch.file.ReadPairedData(kCurvePath, read, status);
       },
       ErrorText(ErrorId::StoreCorruptRecord, kCurvePath, scratch.path, "3 labels stored, expected one per curve (2)")},
      {"series",
       [&] {
         std::vector<float> values(2);
         std::string units;
         std::string type;
         std::int32_t offset = 0;
         scratch.file.SetSuppressErrors(true);
         scratch.file.ReadRegularSeries(kFlowPath, DayNumber(2000, 1, 1) + 0.001, values, units, type, offset, status);
       },
       ErrorText(ErrorId::StoreCorruptRecord, kFlowPath, scratch.path, "block 01JAN2000 has 1 values, expected 366")},
  };
  for (const auto& c : cases) {
    try {
      c.read();
      // ADD_FAILURE rather than FAIL, so a case that reads without error still lets the other case
      // run.
      ADD_FAILURE() << c.name << " was read";
    } catch (const Error& error) {
      EXPECT_EQ(error.description, c.error) << c.name;
    }
  }
}

TEST(TolvRkvFileTest, RecordsExistUntilDeleted) {
  ScratchStore scratch;
  std::int32_t status = -1;
  scratch.file.WriteRegularSeries(kFlowPath, DayNumber(2000, 1, 2), {1.0F}, "CFS", "PER-AVER", 0, status);
  EXPECT_TRUE(scratch.file.RecordType(kFlowPath));
  EXPECT_TRUE(scratch.file.DeleteRecord(kFlowPath));
  EXPECT_FALSE(scratch.file.RecordType(kFlowPath));
  // Once the record is gone, a second delete finds nothing and returns false.
  EXPECT_FALSE(scratch.file.DeleteRecord(kFlowPath));
}

TEST(TolvRkvFileTest, WritableStoreAnswersReadOff) {
  ScratchStore scratch;
  std::string text;
  std::int32_t number = -1;
  // A store opened by ScratchStore is writable, so READ answers OFF in `text`; `number` is not
  // checked.
  scratch.file.InquireSetting("READ", text, number);
  EXPECT_EQ(text, "OFF");
}

TEST(TolvRkvFileTest, FormPathnameCutsLongPartsAndRefusesLongPathnames) {
  ScratchStore scratch;
  // The first part is 82 characters: 79 A's, two spaces and an X. It comes back as the 79 A's
  // alone, and the cut part is written back into `parts`.
  typPathname parts{std::string(79, 'A') + "  X", "B", "C", "", "1DAY", "F"};
  const std::string text = scratch.file.FormPathname(parts);
  EXPECT_EQ(parts.a, std::string(79, 'A'));
  EXPECT_EQ(text, "/" + std::string(79, 'A') + "/B/C//1DAY/F/");

  // The parts add up to 478 characters, and the seven slashes bring the pathname to 485.
  typPathname too_long{"A", "B", "C", std::string(470, 'D'), "1DAY", "F"};
  try {
    scratch.file.FormPathname(too_long);
    FAIL() << "a pathname over 478 characters was accepted";
  } catch (const Error& error) {
    EXPECT_EQ(error.number, 9032);
    EXPECT_EQ(error.description, "Invalid RKV pathname");
  }
}

TEST(TolvRkvFileTest, SplitPathnameWantsSixParts) {
  typPathname parts;
  // Six parts between seven slashes; an empty part stays empty.
  EXPECT_TRUE(SplitPathname("/A/B/C//1DAY/F/", parts));
  EXPECT_EQ(parts.c, "C");
  EXPECT_EQ(parts.d, "");
  EXPECT_EQ(parts.e, "1DAY");
  // Five parts are refused, and so are six parts without the leading and trailing slashes.
  EXPECT_FALSE(SplitPathname("/A/B/C/1DAY/F/", parts));
  EXPECT_FALSE(SplitPathname("A/B/C/D/E/F", parts));
}

}  // namespace
}  // namespace quor
