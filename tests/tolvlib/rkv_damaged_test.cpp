// rkv_damaged_test.cpp: records damaged in the file after the library wrote them are refused on reading.
#include <sqlite3.h>

#include <cstring>

#include "rkv_fixture.h"

namespace {

constexpr const char* kCurve = "/RIVER/GAUGE 1/STAGE-FLOW///RATING/";
constexpr const char* kDaily = "/RIVER/GAUGE 1/FLOW//1DAY/OBS/";

// Each case first rewrites sound records through the library and then edits the SQLite tables
// directly, so every read meets exactly one kind of damage.
class DamagedRecord : public OpenRkvFile {
 protected:
  // A sound rating curve with labels and a sound daily series, whatever the file held before.
  void WriteSoundRecords() {
    int32_t deleted = 0;
    // Deleting the series first drops the block left by an earlier case, so WriteDaily starts
    // afresh. The count returned in deleted is not checked.
    ASSERT_EQ(tolv_delete_record(handle_, kDaily, &deleted), TOLV_OK);
    tolv_paired_header header{};
    header.ordinates = 2;
    header.curves = 2;
    std::strcpy(header.units1, "FT");
    std::strcpy(header.units2, "CFS");
    const char* labels[] = {"LOW", "HIGH"};
    // Six values match two ordinates times three columns: the ordinate column plus one column per
    // curve, as the damage messages count them. The two labels give one name per curve.
    ASSERT_EQ(tolv_write_paired(handle_, kCurve, &header, std::vector<float>(6, 1.0f).data(), labels), TOLV_OK);
    ASSERT_EQ(WriteDaily(kDaily, "01JAN2000", {1.0f, 2.0f}), TOLV_OK);
  }

  // Changes the file behind the library's back, as a damaged disk or another program would.
  void Damage(const char* sql) {
    sqlite3* db = nullptr;
    // This is a second connection on the same file, outside the library, and it is closed before
    // the next read. A failing statement shows SQLite's own message.
    ASSERT_EQ(sqlite3_open(file_.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
  }
};

TEST_F(DamagedRecord, PairedDataIsRefusedBeforeAnythingIsCopied) {
  struct Case {
    const char* damage;
    const char* error;
  };
  const Case cases[] = {
      // One label byte turned into NUL makes three labels out of two.
      {"UPDATE paired SET labels = X'4C4F57004800474800'",
       "damaged record: /RIVER/GAUGE 1/STAGE-FLOW///RATING/: 3 labels stored, expected one per curve (2)"},
      {"UPDATE paired SET curves = -1",
       "damaged record: /RIVER/GAUGE 1/STAGE-FLOW///RATING/: 2 ordinates and -1 curves, expected positive counts"},
      {"UPDATE paired SET curves = 3000000000",
       "damaged record: /RIVER/GAUGE 1/STAGE-FLOW///RATING/: 2 ordinates and 3000000000 curves, expected positive "
       "counts"},
      {"UPDATE paired SET ordinates = 100000, curves = 100000",
       "damaged record: /RIVER/GAUGE 1/STAGE-FLOW///RATING/: 6 values stored, expected 100000 ordinates x 100001 "
       "columns"},
      {"UPDATE paired SET ordinates = 3",
       "damaged record: /RIVER/GAUGE 1/STAGE-FLOW///RATING/: 6 values stored, expected 3 ordinates x 3 columns"},
      {"UPDATE paired SET vals = X'0000803F000080'",
       "damaged record: /RIVER/GAUGE 1/STAGE-FLOW///RATING/: the values blob has 7 bytes, not a multiple of 4"},
      {"UPDATE paired SET labels = X'4C4F57004142434445464748494A4B4C4D00'",
       "damaged record: /RIVER/GAUGE 1/STAGE-FLOW///RATING/: label \"ABCDEFGHIJKLM\" is longer than 12 characters"},
      {"UPDATE paired SET units2 = 'CUBIC FEET'",
       "damaged record: /RIVER/GAUGE 1/STAGE-FLOW///RATING/: units 2 \"CUBIC FEET\" is longer than 8 characters"},
  };
  for (const Case& c : cases) {
    WriteSoundRecords();
    Damage(c.damage);
    tolv_paired_header header{};
    // The first call of a reader asks for the sizes: it must not learn damaged ones.
    EXPECT_EQ(tolv_read_paired(handle_, kCurve, &header, nullptr, 0, nullptr, 0), TOLV_CORRUPT_RECORD) << c.damage;
    EXPECT_EQ(header.ordinates, 0) << c.damage;
    EXPECT_EQ(LastError(), c.error);
    std::vector<float> values(6);
    char labels[2][TOLV_LABEL_SIZE];
    // A second call, with buffers large enough for the sound record, is refused as well, so the
    // check does not depend on the capacities the caller gives.
    EXPECT_EQ(tolv_read_paired(handle_, kCurve, &header, values.data(), 6, &labels[0][0], 2), TOLV_CORRUPT_RECORD);
  }
}

TEST_F(DamagedRecord, SeriesBlockIsRefused) {
  struct Case {
    const char* damage;
    const char* error;
  };
  const Case cases[] = {
      {"UPDATE series_block SET vals = X'0000803F'",
       "damaged record: /RIVER/GAUGE 1/FLOW//1DAY/OBS/: block 01JAN2000 has 1 values, expected 366"},
      {"UPDATE series_block SET vals = X'0000803F00'",
       "damaged record: /RIVER/GAUGE 1/FLOW//1DAY/OBS/: the values blob has 5 bytes, not a multiple of 4"},
      {"UPDATE series_block SET type = 'INSTANTANEOUS'",
       "damaged record: /RIVER/GAUGE 1/FLOW//1DAY/OBS/: type \"INSTANTANEOUS\" is longer than 8 characters"},
  };
  for (const Case& c : cases) {
    WriteSoundRecords();
    Damage(c.damage);
    int status = -1;
    // The values read are ignored; only the status and the error text matter. The first case shows
    // that a daily block for 2000 must hold 366 values, one for each day of the leap year.
    ReadSeries(kDaily, "01JAN2000", "", 2, &status);
    EXPECT_EQ(status, TOLV_CORRUPT_RECORD) << c.damage;
    EXPECT_EQ(LastError(), c.error);
  }
}

}  // namespace
