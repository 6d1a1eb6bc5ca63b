// rkv_purge_test.cpp: a series purged and written again inside a transaction ends as purging first
// would leave it, and a rewrite of the same values touches nothing.
#include <sqlite3.h>

#include <string>
#include <vector>

#include "rkv_fixture.h"

namespace {

// Checks that purging a daily series with tolv_delete_record and writing it again inside one
// transaction ends with the same reads and stored blocks as running the same steps one by one.
// Each parameter case is a list of Steps that Run replays twice on fresh files, once between
// tolv_begin and tolv_commit and once without them, after the kStored series are written. Run
// returns the read texts followed by every row of the series_block table, read directly through
// sqlite3, so equal lists mean equal values and equal stored bytes. Two more tests check that
// rewriting identical values leaves the file bytes as they were, and that a rolled-back purge does
// not affect later writes.
constexpr const char* kFlow = "/R/B/FLOW//1DAY/EXTRACT/";
constexpr const char* kStage = "/R/B/STAGE//1DAY/EXTRACT/";
// With its D part set to a block date, this pathname names the single 2000 block of kFlow, while
// kFlow with an empty D part names the whole series.
constexpr const char* kFlowBlock2000 = "/R/B/FLOW/01JAN2000/1DAY/EXTRACT/";
constexpr const char* kCurve = "/R/B/FREQ-FLOW/1990-2000//X1 - FREQUENCY CURVE/";

// Gives count values rising by one from first: Ramp(3, 500.0f) is 500, 501, 502.
std::vector<float> Ramp(std::size_t count, float first) {
  std::vector<float> values(count);
  for (std::size_t i = 0; i < count; ++i) values[i] = first + static_cast<float>(i);
  return values;
}

// One call of a unit of work.
struct Step {
  // Perform sends kPurge and kDelete to the same tolv_delete_record call, so the two kinds differ
  // only in how a case reads; the fields below are used by kWrite, and date also by kRead.
  enum Kind { kPurge, kWrite, kDelete, kRead } kind;
  const char* pathname;
  // Purge and Delete leave the date empty because Perform never passes it for those kinds.
  const char* date = "";
  std::vector<float> values = {};
  const char* units = "CFS";
};

Step Purge(const char* pathname) { return {Step::kPurge, pathname}; }
// The values are moved into the Step; units default to "CFS" as in kStored, so a case writes other
// units only when it asks.
Step Write(const char* pathname, const char* date, std::vector<float> values, const char* units = "CFS") {
  return {Step::kWrite, pathname, date, std::move(values), units};
}
Step Delete(const char* pathname) { return {Step::kDelete, pathname}; }
// Every read starts at 01OCT1999, the first stored day of kFlow; Perform asks for 800 values,
// which runs past the 731 days of the two seasons.
Step Read(const char* pathname) { return {Step::kRead, pathname, "01OCT1999"}; }

// Two water-year seasons of flow, the second crossing into the block the first ends in, and stage.
const std::vector<Step> kStored = {Write(kFlow, "01OCT1999", Ramp(366, 1.0f)),
                                   Write(kFlow, "01OCT2000", Ramp(365, 500.0f)),
                                   Write(kStage, "01OCT1999", Ramp(731, 0.5f))};

// The text in what is the instance name and is also what PrintTo prints.
struct PurgeCase {
  const char* what;
  std::vector<Step> steps;
};

// googletest finds this overload by argument-dependent lookup and prints a failing case by name
// instead of as raw bytes.
void PrintTo(const PurgeCase& c, std::ostream* out) { *out << c.what; }

// The fixture takes handle_ and folder_ from OpenRkvFile; Run reopens handle_ on a file of its own
// for each call.
class PurgeInTransactionTest : public OpenRkvFile, public ::testing::WithParamInterface<PurgeCase> {
 protected:
  // Runs the steps on a fresh file, in one transaction or each on its own; gives every block in the file
  // and what the reads gave.
  std::vector<std::string> Run(const std::string& name, const std::vector<Step>& steps, bool in_transaction) {
    // Each run gets its own file in folder_, so the two runs in one test never see each other's
    // blocks.
    const std::string file = (folder_ / name).string();
    // The fixture's file is closed first so that handle_ can open the named file.
    EXPECT_EQ(tolv_close(handle_), TOLV_OK);
    EXPECT_EQ(tolv_open(handle_, file.c_str()), TOLV_OK) << LastError();
    // The stored series go in before any transaction and without reads, so both runs start from
    // the same blocks; Perform needs no reads vector here because kStored holds only writes.
    for (const Step& step : kStored) EXPECT_EQ(Perform(step), TOLV_OK);
    std::vector<std::string> state;
    if (in_transaction) {
      // Only this path groups the steps; without it each call goes to the file with no begin
      // around it.
      EXPECT_EQ(tolv_begin(handle_), TOLV_OK);
    }
    for (const Step& step : steps) {
      EXPECT_EQ(Perform(step, &state), TOLV_OK) << LastError();
    }
    if (in_transaction) {
      EXPECT_EQ(tolv_commit(handle_), TOLV_OK) << LastError();
    }
    // The handle is closed before Blocks opens the same file directly with sqlite3.
    EXPECT_EQ(tolv_close(handle_), TOLV_OK);
    for (std::string& block : Blocks(file)) state.push_back(std::move(block));
    return state;
  }

  int Perform(const Step& step, std::vector<std::string>* reads = nullptr) {
    // The deleted count is thrown away; Perform checks only the returned status.
    int32_t deleted = 0;
    switch (step.kind) {
      case Step::kPurge:
      case Step::kDelete:
        return tolv_delete_record(handle_, step.pathname, &deleted);
      case Step::kWrite:
        // Time is empty and the type is fixed to "PER-AVER", so units are the only field a case
        // can vary besides dates and values.
        return tolv_write_regular(handle_, step.pathname, step.date, "", static_cast<int32_t>(step.values.size()),
                                  step.values.data(), step.units, "PER-AVER");
      case Step::kRead: {
        int status = 0;
        // The read status goes into the text rather than into Perform's result, so a case whose
        // reads come back partly missing still compares by status and values.
        const std::vector<float> values = ReadSeries(step.pathname, step.date, "", 800, &status);
        std::string text = "read " + std::to_string(status) + ":";
        for (const float value : values) text += " " + std::to_string(value);
        // reads must be non-null for a kRead step; Run passes its state vector for every case
        // step.
        reads->push_back(text);
        return TOLV_OK;
      }
    }
    // Reached only for a kind outside the enum.
    return TOLV_OK;
  }

  static std::vector<std::string> Blocks(const std::string& file) {
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    // Builds one text per block from parts A, B, C, E and F, the block start, units, type and the
    // stored bytes in hex; ORDER BY 1 sorts on that text so the two files compare row by row
    // whatever order the blocks were written in.
    EXPECT_EQ(sqlite3_prepare_v2(db,
                                 "SELECT a || '/' || b || '/' || c || '/' || e || '/' || f || ' ' || block_start || ' '"
                                 " || units || ' ' || type || ' ' || hex(vals) FROM series_block ORDER BY 1",
                                 -1, &statement, nullptr),
              SQLITE_OK);
    std::vector<std::string> blocks;
    while (sqlite3_step(statement) == SQLITE_ROW) {
      // sqlite3_column_text gives unsigned char, hence the cast to build the string.
      blocks.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return blocks;
  }
};

TEST_P(PurgeInTransactionTest, EndsAsPurgingFirstWould) {
  const std::vector<std::string> each_alone = Run("alone.rkv", GetParam().steps, false);
  // Either order of the two runs works, as each reopens handle_ on a fresh file.
  const std::vector<std::string> in_one = Run("together.rkv", GetParam().steps, true);
  EXPECT_EQ(in_one, each_alone);
}

// The lambda names each instance after the case's what field.
INSTANTIATE_TEST_SUITE_P(
    Units, PurgeInTransactionTest,
    ::testing::Values(PurgeCase{"SameValuesAgain",
                                {Purge(kFlow), Write(kFlow, "01OCT1999", Ramp(366, 1.0f)),
                                 Write(kFlow, "01OCT2000", Ramp(365, 500.0f))}},
                      PurgeCase{"ShorterSeasons",
                                {Purge(kFlow), Write(kFlow, "01APR2000", Ramp(30, 1.0f)),
                                 Write(kFlow, "01APR2001", Ramp(30, 9.0f))}},
                      PurgeCase{"OneValueChanged",
                                {Purge(kFlow), Write(kFlow, "01OCT1999", Ramp(366, 1.0f)),
                                 Write(kFlow, "01OCT2000", Ramp(365, 501.0f))}},
                      PurgeCase{"NotWrittenAgain", {Purge(kFlow)}},
                      PurgeCase{"OtherUnits", {Purge(kFlow), Write(kFlow, "01OCT1999", Ramp(366, 1.0f), "CMS")}},
                      PurgeCase{"PurgedTwice",
                                {Purge(kFlow), Write(kFlow, "01OCT1999", Ramp(366, 1.0f)), Purge(kFlow),
                                 Write(kFlow, "01OCT2000", Ramp(365, 500.0f))}},
                      PurgeCase{"ReadAfterThePurge",
                                {Purge(kFlow), Read(kFlow), Write(kFlow, "01OCT2000", Ramp(10, 7.0f)), Read(kFlow)}},
                      PurgeCase{"OneBlockDeletedAfterTheWrite",
                                {Purge(kFlow), Write(kFlow, "01OCT1999", Ramp(366, 1.0f)), Delete(kFlowBlock2000),
                                 Write(kFlow, "01JUN2000", Ramp(5, 3.0f))}},
                      PurgeCase{"OtherSeriesWritten", {Purge(kFlow), Write(kStage, "01JAN2000", Ramp(20, 9.0f))}}),
    [](const auto& param_info) { return std::string(param_info.param.what); });

using PurgeTest = OpenRkvFile;

// A recompute that gives the same values leaves the file as it was: no page written, nothing to sync.
TEST_F(PurgeTest, TheSameValuesWrittenAgainLeaveTheFileUntouched) {
  ASSERT_EQ(WriteDaily(kFlow, "01OCT1999", Ramp(366, 1.0f)), TOLV_OK);
  ASSERT_EQ(WriteDaily(kFlow, "01OCT2000", Ramp(365, 500.0f)), TOLV_OK);
  // Snapshot of the whole file after both seasons are stored.
  const std::string before = ReadText(file_);
  ASSERT_EQ(tolv_begin(handle_), TOLV_OK);
  int32_t deleted = 0;
  ASSERT_EQ(tolv_delete_record(handle_, kFlow, &deleted), TOLV_OK);
  // The series counts as one record although its two seasons span the 1999, 2000 and 2001 year
  // blocks.
  EXPECT_EQ(deleted, 1);
  ASSERT_EQ(WriteDaily(kFlow, "01OCT1999", Ramp(366, 1.0f)), TOLV_OK);
  // Looking up a paired record, as a purge of curves does, leaves the series' purge pending.
  int32_t kind = -1;
  // kCurve was never written here; only the status is checked and the kind is ignored.
  ASSERT_EQ(tolv_record_type(handle_, kCurve, &kind), TOLV_OK);
  ASSERT_EQ(WriteDaily(kFlow, "01OCT2000", Ramp(365, 500.0f)), TOLV_OK);
  ASSERT_EQ(tolv_commit(handle_), TOLV_OK) << LastError();
  // Compared whole, not printed: a difference would be some bytes among thousands.
  EXPECT_TRUE(ReadText(file_) == before);
}

// A purge rolled back is forgotten with the rest: later writes merge into the blocks as stored.
TEST_F(PurgeTest, APurgeRolledBackIsForgotten) {
  // 2000 is a leap year, so 366 values fill its year block exactly.
  ASSERT_EQ(WriteDaily(kFlow, "01JAN2000", Ramp(366, 1.0f)), TOLV_OK);
  ASSERT_EQ(tolv_begin(handle_), TOLV_OK);
  int32_t deleted = 0;
  ASSERT_EQ(tolv_delete_record(handle_, kFlow, &deleted), TOLV_OK);
  ASSERT_EQ(tolv_rollback(handle_), TOLV_OK);
  ASSERT_EQ(tolv_begin(handle_), TOLV_OK);
  // A single value at the first day of the block.
  ASSERT_EQ(WriteDaily(kFlow, "01JAN2000", {42.0f}), TOLV_OK);
  ASSERT_EQ(tolv_commit(handle_), TOLV_OK);
  int status = 0;
  std::vector<float> expected = Ramp(366, 1.0f);
  // Only the first day changes; if the rolled-back purge had been kept, the other 365 days would
  // read as missing.
  expected[0] = 42.0f;
  EXPECT_EQ(ReadSeries(kFlow, "01JAN2000", "", 366, &status), expected);
}

}  // namespace
