// rkv_transaction_test.cpp: writes grouped in one transaction, readers beside a writer, read-only opens,
// the series digest, the full check and the reclaiming of free space.
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <functional>

#include "rkv_fixture.h"

namespace {

// Two daily series that differ only in the B part; kDaily is written before each test's
// transaction, while kOther is new to the file.
constexpr const char* kDaily = "/RIVER/GAUGE 1/FLOW//1DAY/OBS/";
constexpr const char* kOther = "/RIVER/GAUGE 2/FLOW//1DAY/OBS/";

using TransactionTest = OpenRkvFile;

// One way of ending the child's transaction, with the outcome the parent expects once the child is
// gone.
struct TransactionCase {
  const char* what;
  // Ends the transaction that holds two writes; true when they are to be kept.
  std::function<int(tolv_handle*)> end;
  // When true, kDaily reads 2.0 and kOther is a regular record; when false, kDaily still reads 1.0
  // and kOther does not exist.
  bool kept;
};

// Lets GoogleTest print a case by its name instead of by its bytes.
void PrintTo(const TransactionCase& c, std::ostream* out) { *out << c.what; }

class TransactionEndTest : public OpenRkvFile, public ::testing::WithParamInterface<TransactionCase> {};

// A kill before the commit leaves the file as it was at the begin: nothing of the transaction stays.
TEST_P(TransactionEndTest, AllOrNothingOfTheTransactionStays) {
  // A committed 1.0 on the first day, so that a kept overwrite (2.0) can be told apart from a
  // discarded one.
  ASSERT_EQ(WriteDaily(kDaily, "01JAN2000", {1.0f}), TOLV_OK);
  const TransactionCase& c = GetParam();
  // The parent holds no open connection, lock or transaction while the child writes; it reopens
  // only after the child has ended.
  ASSERT_EQ(tolv_close(handle_), TOLV_OK);
  // SQLite connections must not cross a fork: the child opens its own.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  // In the child, each step runs only if the one before returned TOLV_OK: open, begin, overwrite
  // kDaily's first day with 2.0, create kOther from 1990, then end the transaction as the case
  // says.
  if (child == 0) {
    tolv_handle* handle = nullptr;
    tolv_handle_new(&handle);
    const float two = 2.0f;
    const bool written = tolv_open(handle, file_.c_str()) == TOLV_OK && tolv_begin(handle) == TOLV_OK &&
                         tolv_write_regular(handle, kDaily, "01JAN2000", "", 1, &two, "CFS", "PER-AVER") == TOLV_OK &&
                         tolv_write_regular(handle, kOther, "01JAN1990", "", 1, &two, "CFS", "PER-AVER") == TOLV_OK;
    // -1 marks a failed setup, so the child exits with 1; the killed case never returns from end.
    const int status = written ? c.end(handle) : -1;
    tolv_handle_free(handle);
    // _exit ends the child without returning into the test body, so neither the fixture's teardown
    // nor atexit handlers run in the child.
    _exit(status == TOLV_OK ? 0 : 1);
  }
  int child_status = -1;
  ASSERT_EQ(waitpid(child, &child_status, 0), child);
  // A clean exit with 0 passes, and so does death by a signal, which the KilledBeforeCommit case
  // causes on purpose.
  EXPECT_TRUE(WIFSIGNALED(child_status) || (WIFEXITED(child_status) && WEXITSTATUS(child_status) == 0));

  ASSERT_EQ(tolv_open(handle_, file_.c_str()), TOLV_OK) << LastError();
  int status = -1;
  // Only a commit makes the child's 2.0 visible; every other ending leaves the committed 1.0.
  EXPECT_EQ(ReadSeries(kDaily, "01JAN2000", "", 1, &status)[0], c.kept ? 2.0f : 1.0f);
  int32_t kind = -1;
  ASSERT_EQ(tolv_record_type(handle_, kOther, &kind), TOLV_OK);
  // kOther exists only if the transaction was kept; otherwise the record type is TOLV_KIND_NONE.
  EXPECT_EQ(kind, c.kept ? TOLV_KIND_REGULAR : TOLV_KIND_NONE);
  // The file must pass the full check after every ending, including a kill halfway through the
  // transaction.
  EXPECT_EQ(tolv_check(handle_, nullptr, nullptr, nullptr), TOLV_OK) << LastError();
}

// The last argument names each instantiated test after its case, e.g.
// Ends/TransactionEndTest.AllOrNothingOfTheTransactionStays/Rollback.
INSTANTIATE_TEST_SUITE_P(
    Ends, TransactionEndTest,
    ::testing::Values(TransactionCase{"Commit", [](tolv_handle* h) { return tolv_commit(h); }, true},
                      TransactionCase{"Rollback", [](tolv_handle* h) { return tolv_rollback(h); }, false},
                      TransactionCase{"CloseWithoutCommit", [](tolv_handle* h) { return tolv_close(h); }, false},
                      TransactionCase{"KilledBeforeCommit",
                                      [](tolv_handle*) {
                                        ::raise(SIGKILL);
                                        // Never reached, because SIGKILL ends the process; the
                                        // return only gives the lambda its int result.
                                        return 0;
                                      },
                                      false}),
    [](const auto& param_info) { return std::string(param_info.param.what); });

// Commit-hook callback: SQLite calls it just before a commit, and here the process dies before the
// commit can reach the file.
int KillAtCommit(void* /*unused*/) {
  ::raise(SIGKILL);
  return 0;
}

// Auto-extension entry point: SQLite runs it for each connection opened afterwards in this
// process, so every new connection gets the killing commit hook.
int KillAtFirstCommit(sqlite3* db, char** /*error*/, const sqlite3_api_routines* /*api*/) {
  sqlite3_commit_hook(db, KillAtCommit, nullptr);
  return SQLITE_OK;
}

// A process killed while it creates a new file leaves a file that the next open makes into an RKV file.
TEST_F(TransactionTest, CreationKilledBeforeItsCommitLeavesAFileThatOpens) {
  const auto path = folder_ / "new.rkv";
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Registered only in the child, after the fork, so the parent's connections stay untouched;
    // the cast gives the entry point the type sqlite3_auto_extension takes.
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(KillAtFirstCommit));
    tolv_handle* handle = nullptr;
    tolv_handle_new(&handle);
    // The first commit made while the file is being created kills the child; _exit(0) is reached
    // only if the open never commits, which the WIFSIGNALED assertion then rejects.
    tolv_open(handle, path.c_str());
    _exit(0);
  }
  int child_status = -1;
  ASSERT_EQ(waitpid(child, &child_status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(child_status));
  // The interrupted creation must still leave a file on disk, and a normal open must turn it into
  // a store that takes writes and passes the check.
  ASSERT_TRUE(std::filesystem::exists(path));
  ASSERT_EQ(tolv_open(handle_, path.c_str()), TOLV_OK) << LastError();
  EXPECT_EQ(WriteDaily(kDaily, "01JAN2000", {1.0f}), TOLV_OK);
  EXPECT_EQ(tolv_check(handle_, nullptr, nullptr, nullptr), TOLV_OK) << LastError();
}

// A failing write inside a transaction changes nothing and leaves the earlier writes to the commit.
TEST_F(TransactionTest, FailingWriteInsideLeavesTheTransactionUsable) {
  ASSERT_EQ(tolv_begin(handle_), TOLV_OK);
  // A second begin is refused, and the first transaction stays open.
  EXPECT_EQ(tolv_begin(handle_), TOLV_BAD_ARGUMENT);
  EXPECT_EQ(WriteDaily(kDaily, "01JAN2000", {1.0f}), TOLV_OK);
  // 1WEEK is not among the intervals, so this write fails with TOLV_UNKNOWN_INTERVAL, yet the
  // transaction continues.
  EXPECT_EQ(WriteDaily("/RIVER/GAUGE 1/FLOW//1WEEK/OBS/", "01JAN2000", {1.0f}), TOLV_UNKNOWN_INTERVAL);
  // Reclaiming is refused while a transaction is open.
  EXPECT_EQ(tolv_reclaim(handle_), TOLV_BAD_ARGUMENT);
  EXPECT_EQ(WriteDaily(kOther, "01JAN2000", {3.0f}), TOLV_OK);
  // The commit keeps both good writes, even though a failed one came between them.
  ASSERT_EQ(tolv_commit(handle_), TOLV_OK) << LastError();
  // With no transaction open, both commit and rollback are refused.
  EXPECT_EQ(tolv_commit(handle_), TOLV_BAD_ARGUMENT);
  EXPECT_EQ(tolv_rollback(handle_), TOLV_BAD_ARGUMENT);
  int status = -1;
  EXPECT_EQ(ReadSeries(kDaily, "01JAN2000", "", 1, &status)[0], 1.0f);
  EXPECT_EQ(ReadSeries(kOther, "01JAN2000", "", 1, &status)[0], 3.0f);
}

// While another process holds a write transaction open, a reader opens the file and reads the last
// committed values; after the commit it reads the new ones.
TEST_F(TransactionTest, ReaderReadsWhileAnotherProcessWrites) {
  // 366 values fill the whole leap year 2000, which is one daily block, with 1.0.
  ASSERT_EQ(WriteDaily(kDaily, "01JAN2000", std::vector<float>(366, 1.0f)), TOLV_OK);
  ASSERT_EQ(tolv_close(handle_), TOLV_OK);
  // The child sends 'w' once its writes are done but not committed; the parent replies 'c' after
  // its own reads, and only then does the child commit.
  int to_child[2];
  int to_parent[2];
  ASSERT_EQ(pipe(to_child), 0);
  ASSERT_EQ(pipe(to_parent), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    tolv_handle* handle = nullptr;
    tolv_handle_new(&handle);
    const std::vector<float> twos(366, 2.0f);
    bool ok = tolv_open(handle, file_.c_str()) == TOLV_OK && tolv_begin(handle) == TOLV_OK;
    // Fifty yearly writes of 365 values to kOther, for 1950 through 1999, make the uncommitted
    // transaction large before the parent reads.
    for (int year = 1950; ok && year < 2000; ++year) {
      ok = tolv_write_regular(handle, kOther, DateText(std::chrono::sys_days{std::chrono::year{year} / 1 / 1}).c_str(),
                              "", 365, twos.data(), "CFS", "PER-AVER") == TOLV_OK;
    }
    ok = ok && tolv_write_regular(handle, kDaily, "01JAN2000", "", 366, twos.data(), "CFS", "PER-AVER") == TOLV_OK;
    // 'x' tells the parent that setup failed, and the parent's assertion on 'w' then fails.
    char signal = ok ? 'w' : 'x';
    // The child blocks on this read, so its commit cannot come before the parent's reads.
    ok = write(to_parent[1], &signal, 1) == 1 && read(to_child[0], &signal, 1) == 1;
    ok = ok && tolv_commit(handle) == TOLV_OK;
    tolv_handle_free(handle);
    _exit(ok ? 0 : 1);
  }
  char signal = 0;
  ASSERT_EQ(read(to_parent[0], &signal, 1), 1);
  ASSERT_EQ(signal, 'w');

  // Both ways of opening are tried in turn while the child's write transaction is still open.
  for (const auto open : {tolv_open_read_only, tolv_open}) {
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(open(handle_, file_.c_str()), TOLV_OK) << LastError();
    int status = -1;
    // Readers see the last committed 1.0 values, not the child's uncommitted 2.0.
    EXPECT_EQ(ReadSeries(kDaily, "01JAN2000", "", 366, &status), std::vector<float>(366, 1.0f));
    EXPECT_EQ(status, TOLV_OK) << LastError();
    // The open and the read must not wait for the writer: the writer does not commit until the
    // parent sends 'c', which comes only after this loop.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    ASSERT_EQ(tolv_close(handle_), TOLV_OK);
  }

  // Releases the child to commit.
  signal = 'c';
  ASSERT_EQ(write(to_child[1], &signal, 1), 1);
  int child_status = -1;
  ASSERT_EQ(waitpid(child, &child_status, 0), child);
  EXPECT_TRUE(WIFEXITED(child_status) && WEXITSTATUS(child_status) == 0);
  ASSERT_EQ(tolv_open_read_only(handle_, file_.c_str()), TOLV_OK);
  int status = -1;
  // After the child's commit, a new open sees the 2.0 values.
  EXPECT_EQ(ReadSeries(kDaily, "01JAN2000", "", 366, &status), std::vector<float>(366, 2.0f));
  for (const int fd : {to_child[0], to_child[1], to_parent[0], to_parent[1]}) close(fd);
}

// A file as it exists before a read-only open, and the status that open must return.
struct ReadOnlyCase {
  const char* what;
  const char* content;  // nullptr: no file
  // The status expected from tolv_open_read_only.
  int status;
};

void PrintTo(const ReadOnlyCase& c, std::ostream* out) { *out << c.what; }

class ReadOnlyOpenTest : public OpenRkvFile, public ::testing::WithParamInterface<ReadOnlyCase> {};

// Opening for reading never makes a file, nor a store out of an empty or foreign file.
TEST_P(ReadOnlyOpenTest, LeavesTheFileAsItWas) {
  const ReadOnlyCase& c = GetParam();
  const auto path = folder_ / "other.rkv";
  // The content is written exactly as given, with nothing added; the temporary stream is closed at
  // the end of the statement, so the file is complete before the open.
  if (c.content != nullptr) std::ofstream(path, std::ios::binary) << c.content;
  EXPECT_EQ(tolv_open_read_only(handle_, path.c_str()), c.status);
  // Every refusal must name the path in the error text.
  EXPECT_NE(LastError().find(path.string()), std::string::npos) << LastError();
  EXPECT_EQ(std::filesystem::exists(path), c.content != nullptr);
  if (c.content != nullptr) {
    // A refused file stays byte for byte as it was.
    EXPECT_EQ(ReadText(path), c.content);
  }
  // No SQLite rollback journal may appear next to the file.
  EXPECT_FALSE(std::filesystem::exists(path.string() + "-journal"));
}

INSTANTIATE_TEST_SUITE_P(Files, ReadOnlyOpenTest,
                         ::testing::Values(ReadOnlyCase{"Missing", nullptr, TOLV_IO_ERROR},
                                           ReadOnlyCase{"Empty", "", TOLV_NOT_RKV_FILE},
                                           ReadOnlyCase{"Text", "date,value\n1/1/2000,5\n", TOLV_NOT_RKV_FILE}),
                         [](const auto& param_info) { return std::string(param_info.param.what); });

// A read-only handle refuses writes and transactions with TOLV_READ_ONLY, and its READ setting
// reports ON.
TEST_F(TransactionTest, ReadOnlyOpenRefusesWrites) {
  ASSERT_EQ(WriteDaily(kDaily, "01JAN2000", {1.0f}), TOLV_OK);
  ASSERT_EQ(tolv_open_read_only(handle_, file_.c_str()), TOLV_OK);
  EXPECT_EQ(WriteDaily(kDaily, "01JAN2000", {2.0f}), TOLV_READ_ONLY);
  EXPECT_EQ(tolv_begin(handle_), TOLV_READ_ONLY);
  char text[TOLV_SETTING_SIZE];
  int32_t number = 0;
  ASSERT_EQ(tolv_inquire_setting(handle_, "READ", text, &number), TOLV_OK);
  EXPECT_STREQ(text, "ON");
}

// A series to compare against the stored one, and whether tolv_holds_series should answer 1.
struct HoldsCase {
  const char* what;
  const char* start;
  std::vector<float> values;
  const char* units;
  bool held;
};

void PrintTo(const HoldsCase& c, std::ostream* out) { *out << c.what; }

// The values followed by 1s up to `count` values.
std::vector<float> Extended(std::vector<float> values, std::size_t count) {
  // resize adds 1.0 values up to count, or cuts the vector if count is smaller; Extended({1..10},
  // 400) gives the ten values followed by 390 ones.
  values.resize(count, 1.0F);
  return values;
}

class HoldsSeriesTest : public OpenRkvFile, public ::testing::WithParamInterface<HoldsCase> {};

// The file holds 10 days from 30 Dec 1999 (two year blocks) written into a file without the series.
TEST_P(HoldsSeriesTest, SameSeriesOnlyWhenBlocksTextsAndValuesAgree) {
  const std::vector<float> stored{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  // Daily blocks are calendar years, so the 30 and 31 December values go into the 1999 block and
  // the other eight (1 to 8 January) into the 2000 block.
  ASSERT_EQ(WriteDaily(kDaily, "30DEC1999", stored), TOLV_OK);
  const HoldsCase& c = GetParam();
  int32_t holds = -1;
  ASSERT_EQ(tolv_holds_series(handle_, kDaily, c.start, "", static_cast<int32_t>(c.values.size()), c.values.data(),
                              c.units, "PER-AVER", &holds),
            TOLV_OK)
      << LastError();
  // holds comes back as exactly 1 or 0.
  EXPECT_EQ(holds, c.held ? 1 : 0);
}

// Each false case differs from the stored series in a single way. In MoreBlocks, 400 values from
// 30DEC1999 give 2 values in 1999, 366 in 2000 and 32 in 2001.
INSTANTIATE_TEST_SUITE_P(
    Series, HoldsSeriesTest,
    ::testing::Values(HoldsCase{"Same", "30DEC1999", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, "CFS", true},
                      HoldsCase{"OneValueOtherwise", "30DEC1999", {1, 2, 3, 4, 5, 6, 7, 8, 9, 11}, "CFS", false},
                      HoldsCase{"OtherUnits", "30DEC1999", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, "CMS", false},
                      // Same blocks, but the values sit one day later.
                      HoldsCase{"ShiftedByADay", "31DEC1999", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, "CFS", false},
                      // A shorter period inside the same blocks leaves other values there.
                      HoldsCase{"ShorterPeriod", "30DEC1999", {1, 2, 3, 4, 5, 6, 7, 8, 9}, "CFS", false},
                      // The stored 1999 block is not part of this series.
                      HoldsCase{"FewerBlocks", "01JAN2000", {3, 4, 5, 6, 7, 8, 9, 10}, "CFS", false},
                      // The values reach into a 2001 block the file does not hold.
                      HoldsCase{"MoreBlocks", "30DEC1999", Extended({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 400), "CFS",
                                false}),
    [](const auto& param_info) { return std::string(param_info.param.what); });

// A change made behind the library's back, and one problem text the check must report for it.
struct DamageCase {
  const char* what;
  const char* sql;  // run on the closed file through SQLite
  // The exact text that must appear among the reported problems.
  const char* problem;
};

void PrintTo(const DamageCase& c, std::ostream* out) { *out << c.what; }

class CheckTest : public OpenRkvFile, public ::testing::WithParamInterface<DamageCase> {};

// Damage that opening does not look for: the check names the record and what is wrong with it.
TEST_P(CheckTest, FindsTheDamage) {
  ASSERT_EQ(WriteDaily(kDaily, "01JAN2000", std::vector<float>(366, 1.0f)), TOLV_OK);
  tolv_paired_header header{};
  // With 2 ordinates and 1 curve, the record holds 2 × (1 + 1) = 4 floats, or 16 bytes; setting
  // curves to 2 later makes 2 × (1 + 2) × 4 = 24 bytes expected.
  header.ordinates = 2;
  header.curves = 1;
  const char* labels[] = {"CURVE"};
  ASSERT_EQ(tolv_write_paired(handle_, "/RIVER/GAUGE 1/STAGE-FLOW///RATING/", &header,
                              std::vector<float>{1, 2, 3, 4}.data(), labels),
            TOLV_OK);
  int32_t problems = -1;
  // The undamaged file shows no problems, so whatever is found later comes from the case's SQL.
  ASSERT_EQ(tolv_check(handle_, nullptr, nullptr, &problems), TOLV_OK) << LastError();
  EXPECT_EQ(problems, 0);
  ASSERT_EQ(tolv_close(handle_), TOLV_OK);

  const DamageCase& c = GetParam();
  sqlite3* db = nullptr;
  // The damage is made with plain SQLite on the closed file, without going through the library.
  ASSERT_EQ(sqlite3_open(file_.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, c.sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);

  // The read-only open still succeeds, because opening does not look for this damage.
  ASSERT_EQ(tolv_open_read_only(handle_, file_.c_str()), TOLV_OK) << LastError();
  std::vector<std::string> found;
  // A captureless lambda converts to the plain function pointer the callback needs; context
  // carries the vector.
  const auto collect = [](void* context, const char* problem) {
    static_cast<std::vector<std::string>*>(context)->emplace_back(problem);
  };
  // Damage makes the check return TOLV_CORRUPT_FILE, and the problem count must equal the number
  // of callback calls.
  EXPECT_EQ(tolv_check(handle_, collect, &found, &problems), TOLV_CORRUPT_FILE);
  EXPECT_EQ(problems, static_cast<int32_t>(found.size()));
  EXPECT_NE(std::find(found.begin(), found.end(), c.problem), found.end()) << ::testing::PrintToString(found);
}

// The 2000 block holds 366 floats × 4 = 1464 bytes: zeroblob(1464) keeps that size but breaks the
// digest, and 1460 is one value short.
INSTANTIATE_TEST_SUITE_P(
    Damage, CheckTest,
    ::testing::Values(DamageCase{"ValueChanged", "UPDATE series_block SET vals = zeroblob(1464)",
                                 "RTS /RIVER/GAUGE 1/FLOW/01JAN2000/1DAY/OBS/: the values do not match their digest"},
                      DamageCase{"BlockTooShort", "UPDATE series_block SET vals = zeroblob(1460)",
                                 "RTS /RIVER/GAUGE 1/FLOW/01JAN2000/1DAY/OBS/: the block holds 1460 bytes of values, "
                                 "1464 expected"},
                      DamageCase{"UnknownInterval", "UPDATE series_block SET e = '1WEEK'",
                                 "RTS /RIVER/GAUGE 1/FLOW/01JAN2000/1WEEK/OBS/: interval \"1WEEK\" is not one of the "
                                 "store's"},
                      DamageCase{"PairedCountsWrong", "UPDATE paired SET curves = 2",
                                 "PD /RIVER/GAUGE 1/STAGE-FLOW///RATING/: the record holds 16 bytes of values, 24 "
                                 "expected"},
                      DamageCase{"NegativeCurveCount", "UPDATE paired SET curves = -1",
                                 "PD /RIVER/GAUGE 1/STAGE-FLOW///RATING/: 2 ordinates and -1 curves are not positive "
                                 "counts"},
                      DamageCase{"LabelLost", "UPDATE paired SET labels = X'4142'",
                                 "PD /RIVER/GAUGE 1/STAGE-FLOW///RATING/: the labels are not 1 texts, one per curve"},
                      DamageCase{"PartWithSlash", "UPDATE paired SET b = 'GAUGE/1'",
                                 "PD /RIVER/GAUGE/1/STAGE-FLOW///RATING/: invalid pathname: \"/RIVER/GAUGE/1/"
                                 "STAGE-FLOW///RATING/\" is not /A/B/C/D/E/F/ (six parts, none holding \"/\")"}),
    [](const auto& param_info) { return std::string(param_info.param.what); });

// The file is rewritten only when much of it is free: a few deleted records leave it as it is.
TEST_F(TransactionTest, ReclaimRewritesOnlyWhenMuchIsFree) {
  // All 100 writes go into one transaction.
  ASSERT_EQ(tolv_begin(handle_), TOLV_OK);
  for (int gauge = 0; gauge < 100; ++gauge) {
    const std::string path = "/RIVER/GAUGE " + std::to_string(gauge) + "/FLOW//1DAY/OBS/";
    // 7305 days run from 01JAN1980 to 31DEC1999: 20 × 365 days plus 5 leap days, which is 20 full
    // year blocks.
    ASSERT_EQ(WriteDaily(path.c_str(), "01JAN1980", std::vector<float>(7305, 1.0f)), TOLV_OK);
  }
  ASSERT_EQ(tolv_commit(handle_), TOLV_OK);
  const auto full = std::filesystem::file_size(file_);
  int32_t deleted = 0;
  // Deleting 1 record out of 100 frees too little, so reclaiming leaves the file size unchanged.
  ASSERT_EQ(tolv_delete_record(handle_, "/RIVER/GAUGE 0/FLOW//1DAY/OBS/", &deleted), TOLV_OK);
  ASSERT_EQ(tolv_reclaim(handle_), TOLV_OK);
  EXPECT_EQ(std::filesystem::file_size(file_), full);
  // Gauges 1 to 69 go as well, so 70 of the 100 records are gone, and the rewrite must bring the
  // file below half its full size.
  for (int gauge = 1; gauge < 70; ++gauge) {
    const std::string path = "/RIVER/GAUGE " + std::to_string(gauge) + "/FLOW//1DAY/OBS/";
    ASSERT_EQ(tolv_delete_record(handle_, path.c_str(), &deleted), TOLV_OK);
  }
  ASSERT_EQ(tolv_reclaim(handle_), TOLV_OK) << LastError();
  EXPECT_LT(std::filesystem::file_size(file_), full / 2);
  int status = -1;
  // A record that was not deleted reads back whole after the rewrite.
  EXPECT_EQ(ReadSeries("/RIVER/GAUGE 75/FLOW//1DAY/OBS/", "01JAN1980", "", 7305, &status),
            std::vector<float>(7305, 1.0f));
}

}  // namespace
