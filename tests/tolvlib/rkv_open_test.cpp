// rkv_open_test.cpp: files that are not RKV files, read-only files and folders, settings, two writers.
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <thread>

#include "rkv_fixture.h"

namespace {

namespace chr = std::chrono;

constexpr const char* kDaily = "/RIVER/GAUGE 1/FLOW//1DAY/OBS/";

using OpenFileTest = OpenRkvFile;

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  // The temporary stream is flushed and closed at the end of the statement. A failed write is not
  // reported.
  std::ofstream(path, std::ios::binary) << bytes;
}

struct BadFileCase {
  const char* what;
  // Makes the file from the fixture's RKV file (20 years of daily data, closed) and gives its path.
  std::function<std::filesystem::path(const std::filesystem::path& rkv)> make;
  // The status that both tolv_open and tolv_squeeze are expected to return for the file that make
  // produces.
  int status;
};

// gtest prints a parameter through PrintTo, so test output shows the case name instead of the
// bytes of the std::function.
void PrintTo(const BadFileCase& c, std::ostream* out) { *out << c.what; }

// Each instance gets a fresh folder and an open file from the fixture; the case's make then builds
// the bad path next to that file.
class BadFileTest : public OpenRkvFile, public ::testing::WithParamInterface<BadFileCase> {};

// Neither opening nor squeezing changes the file; each failure has its status, text and log line.
TEST_P(BadFileTest, RefusedWithoutTouchingTheFile) {
  // 7305 daily values from 1980 cover twenty years, 20 * 365 + 5 leap days. This gives the file
  // twenty year blocks, and halving it cuts well into them.
  ASSERT_EQ(WriteDaily(kDaily, "01JAN1980", std::vector<float>(7305, 1.0f)), TOLV_OK);
  // Closing first lets make resize or replace files freely and leaves the handle holding no file
  // before the open under test.
  ASSERT_EQ(tolv_close(handle_), TOLV_OK);
  const BadFileCase& c = GetParam();
  const std::filesystem::path bad = c.make(file_);
  const bool is_file = std::filesystem::is_regular_file(bad);
  // A folder, or a path that was never created, has no bytes to compare.
  const std::string before = is_file ? ReadText(bad) : std::string();

  EXPECT_EQ(tolv_open(handle_, bad.c_str()), c.status);
  // The error text must name the refused path.
  EXPECT_NE(LastError().find(bad.string()), std::string::npos) << LastError();
  EXPECT_NE(ConsoleLog().find("tolv_open: status " + std::to_string(c.status)), std::string::npos);
  if (c.status != TOLV_CANNOT_CREATE) {
    EXPECT_EQ(tolv_squeeze(handle_, bad.c_str()), c.status);
  }
  // A failed open leaves the handle with no file, just as the close above did.
  EXPECT_EQ(tolv_make_catalog(handle_, (folder_ / "x.rkc").c_str()), TOLV_NO_FILE_OPEN);
  if (is_file) {
    EXPECT_EQ(ReadText(bad), before);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Files, BadFileTest,
    ::testing::Values(BadFileCase{"TextFile",
                                  [](const std::filesystem::path& rkv) {
                                    // Plain text, which is not an SQLite database at all.
                                    auto path = rkv.parent_path() / "notes.rkv";
                                    WriteFile(path, "Flow records for the upper basin.\nSee the report of 1992.\n");
                                    return path;
                                  },
                                  TOLV_NOT_RKV_FILE},
                      BadFileCase{"OtherSqliteDatabase",
                                  [](const std::filesystem::path& rkv) {
                                    auto path = rkv.parent_path() / "other.rkv";
                                    sqlite3* db = nullptr;
                                    // A real SQLite database that lacks the RKV tables. The
                                    // results of the sqlite3 calls are not checked.
                                    sqlite3_open(path.c_str(), &db);
                                    sqlite3_exec(db, "CREATE TABLE t(x); INSERT INTO t VALUES (1);", nullptr, nullptr,
                                                 nullptr);
                                    sqlite3_close(db);
                                    return path;
                                  },
                                  TOLV_NOT_RKV_FILE},
                      // The header's page count tells a truncated file without reading further.
                      BadFileCase{"TruncatedRkvFile",
                                  [](const std::filesystem::path& rkv) {
                                    // The fixture's own file is cut in half, so the same path is
                                    // returned.
                                    std::filesystem::resize_file(rkv, std::filesystem::file_size(rkv) / 2);
                                    return rkv;
                                  },
                                  TOLV_CORRUPT_FILE},
                      BadFileCase{"Folder",
                                  [](const std::filesystem::path& rkv) {
                                    auto path = rkv.parent_path() / "folder.rkv";
                                    // A folder named like an RKV file is refused as not an RKV
                                    // file rather than as one that cannot be created.
                                    std::filesystem::create_directory(path);
                                    return path;
                                  },
                                  TOLV_NOT_RKV_FILE},
                      BadFileCase{"MissingFolder",
                                  [](const std::filesystem::path& rkv) {
                                    // Nothing is made here; the parent folder does not exist.
                                    return rkv.parent_path() / "no such folder" / "x.rkv";
                                  },
                                  TOLV_CANNOT_CREATE},
                      BadFileCase{"ReadOnlyFolder",
                                  [](const std::filesystem::path& rkv) {
                                    const auto folder = rkv.parent_path() / "locked";
                                    std::filesystem::create_directory(folder);
                                    // With 0555 the folder can be listed and entered but not
                                    // written, so new.rkv cannot be created. TearDown gives the
                                    // write bits back.
                                    chmod(folder.c_str(), 0555);
                                    return folder / "new.rkv";
                                  },
                                  TOLV_CANNOT_CREATE}),
    [](const auto& param_info) { return std::string(param_info.param.what); });

struct DamagedFileCase {
  const char* what;
  // Edits the closed fixture file in place; the test opens it only afterwards.
  std::function<void(const std::filesystem::path& rkv)> damage;
};

void PrintTo(const DamagedFileCase& c, std::ostream* out) { *out << c.what; }

class DamagedFileTest : public OpenRkvFile, public ::testing::WithParamInterface<DamagedFileCase> {};

// Opening checks only the file's identity, which damage further in leaves intact; the full check finds
// the damage, and reading the damaged records fails without changing the file.
TEST_P(DamagedFileTest, OpensAndTheCheckFindsTheDamage) {
  ASSERT_EQ(WriteDaily(kDaily, "01JAN1980", std::vector<float>(7305, 1.0f)), TOLV_OK);
  ASSERT_EQ(tolv_close(handle_), TOLV_OK);
  GetParam().damage(file_);
  // The snapshot is taken after the damage, so the comparison at the end shows that opening,
  // checking, reading and squeezing wrote nothing to the file.
  const std::string before = ReadText(file_);

  ASSERT_EQ(tolv_open(handle_, file_.c_str()), TOLV_OK) << LastError();
  int32_t problems = 0;
  // Only the problem count is collected here, and it must be positive.
  EXPECT_EQ(tolv_check(handle_, nullptr, nullptr, &problems), TOLV_CORRUPT_FILE);
  EXPECT_GT(problems, 0);
  int status = -1;
  // Reading all 7305 values must fail as a damaged file, not as a damaged record.
  ReadSeries(kDaily, "01JAN1980", "", 7305, &status);
  EXPECT_EQ(status, TOLV_CORRUPT_FILE) << LastError();
  EXPECT_EQ(tolv_squeeze(handle_, file_.c_str()), TOLV_CORRUPT_FILE);
  EXPECT_EQ(ReadText(file_), before);
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedFileTest,
                         ::testing::Values(DamagedFileCase{"OverwrittenPages",
                                                           [](const std::filesystem::path& rkv) {
                                                             std::fstream file(
                                                                 rkv, std::ios::in | std::ios::out | std::ios::binary);
                                                             // The page size, big-endian at offset 16 of the header.
                                                             unsigned char size[2] = {};
                                                             file.seekg(16);
                                                             file.read(reinterpret_cast<char*>(size), 2);
                                                             // The two bytes are read as a big-endian number: for
                                                             // example, 16 and 0 give 16 * 256 + 0 = 4096.
                                                             const std::streamoff page = size[0] * 256 + size[1];
                                                             // Starting 100 bytes into the second page leaves the
                                                             // first page and its header untouched. The 2 * page
                                                             // filler bytes then run into the fourth page.
                                                             file.seekp(page + 100);
                                                             file << std::string(2 * page, '\x5a');
                                                           }}),
                         [](const auto& param_info) { return std::string(param_info.param.what); });

TEST_F(OpenFileTest, EmptyFileBecomesAnRkvFile) {
  // An existing file of zero bytes is taken as a new RKV file and accepts writes.
  const auto path = folder_ / "empty.rkv";
  WriteFile(path, "");
  ASSERT_EQ(tolv_open(handle_, path.c_str()), TOLV_OK) << LastError();
  EXPECT_EQ(WriteDaily(kDaily, "01JAN2000", {1.0f}), TOLV_OK);
}

struct SettingCase {
  const char* what;
  std::filesystem::perms file_permissions;
  std::filesystem::perms folder_permissions;
  // The text the READ setting is expected to report, ON or OFF; its number is expected to be 1 for
  // ON and 0 for OFF.
  const char* read;
};

void PrintTo(const SettingCase& c, std::ostream* out) { *out << c.what; }

class ReadSettingTest : public OpenRkvFile, public ::testing::WithParamInterface<SettingCase> {};

// A file that cannot be written opens for reading: its data read back, every write is refused.
TEST_P(ReadSettingTest, ReadOnlyFilesOpenForReading) {
  const SettingCase& c = GetParam();
  ASSERT_EQ(WriteDaily(kDaily, "01JAN2000", {1.0f, 2.0f}), TOLV_OK);
  ASSERT_EQ(tolv_close(handle_), TOLV_OK);
  // Permissions are set after the close so that the next open sees them. A folder without its
  // write bit is enough to make the open read-only.
  std::filesystem::permissions(file_, c.file_permissions);
  std::filesystem::permissions(folder_, c.folder_permissions);
  const std::string before = ReadText(file_);

  ASSERT_EQ(tolv_open(handle_, file_.c_str()), TOLV_OK) << LastError();
  char text[TOLV_SETTING_SIZE];
  int32_t number = -1;
  ASSERT_EQ(tolv_inquire_setting(handle_, "READ", text, &number), TOLV_OK);
  EXPECT_STREQ(text, c.read);
  int status = -1;
  EXPECT_EQ(ReadSeries(kDaily, "01JAN2000", "", 2, &status), (std::vector<float>{1.0f, 2.0f}));
  // Refused writes are checked only for read-only opens. Each refusal is also written to the
  // console log in the fixture's folder.
  if (std::string(c.read) == "ON") {
    EXPECT_EQ(number, 1);
    EXPECT_EQ(WriteDaily(kDaily, "02JAN2000", {5.0f}), TOLV_READ_ONLY);
    int32_t deleted = -1;
    EXPECT_EQ(tolv_delete_record(handle_, kDaily, &deleted), TOLV_READ_ONLY);
    EXPECT_NE(ConsoleLog().find("tolv_write_regular: status " + std::to_string(TOLV_READ_ONLY)), std::string::npos);
    EXPECT_EQ(ReadText(file_), before);
  } else {
    EXPECT_EQ(number, 0);
  }
  // Restores the folder's write bit before TearDown walks the folder and removes it.
  std::filesystem::permissions(folder_, std::filesystem::perms::owner_all);
}

using std::filesystem::perms;
// The ReadOnlyFile case keeps read bits only. The ReadOnlyFolder case keeps the file writable but
// takes the write bit off the folder.
INSTANTIATE_TEST_SUITE_P(
    Permissions, ReadSettingTest,
    ::testing::Values(SettingCase{"Writable", perms::owner_read | perms::owner_write, perms::owner_all, "OFF"},
                      SettingCase{"ReadOnlyFile", perms::owner_read | perms::group_read, perms::owner_all, "ON"},
                      SettingCase{"ReadOnlyFolder", perms::owner_read | perms::owner_write,
                                  perms::owner_read | perms::owner_exec, "ON"}),
    [](const auto& param_info) { return std::string(param_info.param.what); });

TEST_F(OpenFileTest, UnknownSettingsAndOptionsAreRefused) {
  char text[TOLV_SETTING_SIZE];
  int32_t number = 0;
  EXPECT_EQ(tolv_inquire_setting(handle_, "UNIT", text, &number), TOLV_UNKNOWN_SETTING);
  // An unknown option name is refused with the same status, and the error text names it.
  EXPECT_EQ(tolv_set_option(handle_, "MLEVEL", "4"), TOLV_UNKNOWN_SETTING);
  EXPECT_EQ(LastError(), "unknown setting: MLEVEL");
}

// Two processes merge single days into the same year block; the write lock makes every merge see the
// other's latest block, so no day is lost.
TEST_F(OpenFileTest, TwoProcessesWritingTheSameBlockLoseNoWrite) {
  constexpr int kDays = 200;
  const chr::sys_days first{chr::year{2001} / chr::January / 1};
  // Parity 0 writes the even days and parity 1 the odd days, so between them days 0 to 199 are
  // written once each, with the day number as the value.
  const auto write_days = [&](tolv_handle* handle, int parity) {
    int failures = 0;
    for (int day = parity; day < kDays; day += 2) {
      const float value = static_cast<float>(day);
      // Each write that does not return TOLV_OK adds one to the count.
      failures += tolv_write_regular(handle, kDaily, DateText(first + chr::days{day}).c_str(), "", 1, &value, "CFS",
                                     "PER-AVER") != TOLV_OK;
    }
    return failures;
  };
  // SQLite connections must not cross a fork: both sides open their own after it.
  ASSERT_EQ(tolv_close(handle_), TOLV_OK);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  // The child opens its own handle, writes the even days and leaves through _exit. This skips
  // atexit handlers and static destructors, so only the parent reports test results.
  if (child == 0) {
    tolv_handle* handle = nullptr;
    // Failing to create the handle or to open the file counts as one failure.
    int failures = tolv_handle_new(&handle) != TOLV_OK || tolv_open(handle, file_.c_str()) != TOLV_OK;
    failures += write_days(handle, 0);
    tolv_handle_free(handle);
    _exit(failures == 0 ? 0 : 1);
  }
  ASSERT_EQ(tolv_open(handle_, file_.c_str()), TOLV_OK);
  EXPECT_EQ(write_days(handle_, 1), 0);
  int child_status = -1;
  ASSERT_EQ(waitpid(child, &child_status, 0), child);
  // The child's exit code 0 means that all of its writes and its open succeeded.
  EXPECT_TRUE(WIFEXITED(child_status) && WEXITSTATUS(child_status) == 0);

  int status = -1;
  // 01JAN2001 plus 200 days stays within 2001, so both processes merged their days into the same
  // year block.
  const std::vector<float> read = ReadSeries(kDaily, "01JAN2001", "", kDays, &status);
  EXPECT_EQ(status, TOLV_OK);
  // A lost merge shows up here as a day whose value is not its own number.
  for (int day = 0; day < kDays; ++day) EXPECT_EQ(read[static_cast<std::size_t>(day)], static_cast<float>(day)) << day;
}

// A writer that finds the file locked waits for the lock instead of failing at once.
TEST_F(OpenFileTest, WriteWaitsForAnotherWritersLock) {
  // A separate SQLite connection holds an exclusive lock, and the thread commits it after 300 ms.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file_.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  std::thread release([other] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  });
  // Success means the library waited for the lock rather than failing at once.
  EXPECT_EQ(WriteDaily(kDaily, "01JAN2000", {7.0f}), TOLV_OK) << LastError();
  release.join();
  sqlite3_close(other);
  int status = -1;
  // The value written after the wait can be read back.
  EXPECT_EQ(ReadSeries(kDaily, "01JAN2000", "", 1, &status)[0], 7.0f);
}

}  // namespace
