// rkv_records_test.cpp: paired data, record lookup and deletion, and the catalog text.
#include <sqlite3.h>

#include <algorithm>
#include <cstring>

#include "rkv_fixture.h"

namespace {

// Covers paired-data records (write, read, rewrite, size and argument failures), record type
// lookup, deletion of a block, a series or a paired record, family listing, the catalog text and
// tolv_squeeze. FileWithRecords stores a daily series over three year blocks, an hourly series
// over two month blocks and one rating curve, which gives the six catalog records the tests
// expect, in a fixed order. Some tests reach past the C interface: they open the file with sqlite3
// to change its page size, or measure it with std::filesystem to check how compactly blocks are
// stored and how much squeeze frees.
constexpr const char* kCurve = "/RIVER/GAUGE 1/STAGE-FLOW///RATING/";

// Fields not set here stay zero from the empty braces; units1 carries trailing blanks so the round
// trip can show they are trimmed on read.
tolv_paired_header RatingHeader(int32_t ordinates, int32_t curves) {
  tolv_paired_header header{};
  header.ordinates = ordinates;
  header.curves = curves;
  header.horizontal = 1;
  std::strcpy(header.units1, "FT      ");
  std::strcpy(header.type1, "UNT");
  std::strcpy(header.units2, "CFS");
  std::strcpy(header.type2, "UNT");
  return header;
}

using PairedDataTest = OpenRkvFile;

TEST_F(PairedDataTest, RoundTripWithLabels) {
  const tolv_paired_header written = RatingHeader(3, 2);
  // Values are laid out as the ordinates followed by each curve, ordinates * (curves + 1) in all:
  // 3 * (2 + 1) = 9; the last one is TOLV_MISSING and must read back unchanged.
  const std::vector<float> values{1, 2, 3, 10, 20, 30, 11, 21, TOLV_MISSING};
  // The trailing blanks of the first label are trimmed on read, as the checks below show.
  const char* labels[] = {"LOW FLOW    ", "HIGH FLOW"};
  ASSERT_EQ(tolv_write_paired(handle_, kCurve, &written, values.data(), labels), TOLV_OK) << LastError();

  tolv_paired_header header{};
  std::vector<float> read(9);
  char read_labels[2][TOLV_LABEL_SIZE];
  // Labels are passed as one flat buffer of two slots, each TOLV_LABEL_SIZE characters wide.
  ASSERT_EQ(tolv_read_paired(handle_, kCurve, &header, read.data(), 9, &read_labels[0][0], 2), TOLV_OK);
  EXPECT_EQ(header.ordinates, 3);
  EXPECT_EQ(header.curves, 2);
  EXPECT_EQ(header.horizontal, 1);
  EXPECT_EQ(header.has_labels, 1);
  EXPECT_STREQ(header.units1, "FT");
  EXPECT_STREQ(header.units2, "CFS");
  EXPECT_STREQ(header.type2, "UNT");
  EXPECT_EQ(read, values);
  EXPECT_STREQ(read_labels[0], "LOW FLOW");
  EXPECT_STREQ(read_labels[1], "HIGH FLOW");
}

TEST_F(PairedDataTest, NoLabelsAndRewriteReplacesTheRecord) {
  const tolv_paired_header first = RatingHeader(4, 1);
  // 4 ordinates and 1 curve take 4 * (1 + 1) = 8 values.
  ASSERT_EQ(tolv_write_paired(handle_, kCurve, &first, std::vector<float>(8, 1.0f).data(), nullptr), TOLV_OK);
  tolv_paired_header second = RatingHeader(2, 1);
  second.horizontal = 0;
  // The second write is smaller and vertical, so reading back 2 ordinates and horizontal 0 shows
  // the whole record was replaced rather than merged.
  ASSERT_EQ(tolv_write_paired(handle_, kCurve, &second, std::vector<float>{5, 6, 7, 8}.data(), nullptr), TOLV_OK);

  tolv_paired_header header{};
  std::vector<float> read(4);
  ASSERT_EQ(tolv_read_paired(handle_, kCurve, &header, read.data(), 4, nullptr, 0), TOLV_OK);
  EXPECT_EQ(header.ordinates, 2);
  EXPECT_EQ(header.horizontal, 0);
  // No labels were passed to the second write, so has_labels is 0.
  EXPECT_EQ(header.has_labels, 0);
  EXPECT_EQ(read, (std::vector<float>{5, 6, 7, 8}));
}

TEST_F(PairedDataTest, SmallBuffersTellTheSizesAndFailures) {
  const tolv_paired_header written = RatingHeader(2, 2);
  const char* labels[] = {"A", "B"};
  ASSERT_EQ(tolv_write_paired(handle_, kCurve, &written, std::vector<float>(6, 1.0f).data(), labels), TOLV_OK);

  tolv_paired_header header{};
  // With no buffers the call fails with TOLV_BUFFER_TOO_SMALL yet still fills the header, so a
  // caller can size the values buffer: 2 * (2 + 1) = 6.
  EXPECT_EQ(tolv_read_paired(handle_, kCurve, &header, nullptr, 0, nullptr, 0), TOLV_BUFFER_TOO_SMALL);
  EXPECT_EQ(header.ordinates * (header.curves + 1), 6);
  std::vector<float> read(6);
  char one_label[1][TOLV_LABEL_SIZE];
  // The values fit, but one label slot is too few for two curves.
  EXPECT_EQ(tolv_read_paired(handle_, kCurve, &header, read.data(), 6, &one_label[0][0], 1), TOLV_BUFFER_TOO_SMALL);
  EXPECT_EQ(tolv_read_paired(handle_, "/RIVER/GAUGE 2/STAGE-FLOW///RATING/", &header, read.data(), 6, nullptr, 0),
            TOLV_RECORD_NOT_FOUND);

  // The second label is thirteen characters and is refused, while the nine-character "HIGH FLOW"
  // was accepted earlier.
  const char* long_labels[] = {"A", "THIRTEEN CHAR"};
  EXPECT_EQ(tolv_write_paired(handle_, kCurve, &written, std::vector<float>(6, 2.0f).data(), long_labels),
            TOLV_TEXT_TOO_LONG);
  // A header with zero ordinates is refused as a bad argument.
  tolv_paired_header bad = RatingHeader(0, 1);
  EXPECT_EQ(tolv_write_paired(handle_, kCurve, &bad, read.data(), nullptr), TOLV_BAD_ARGUMENT);
  // The refused writes left the first record as it was.
  ASSERT_EQ(tolv_read_paired(handle_, kCurve, &header, read.data(), 6, nullptr, 0), TOLV_OK);
  EXPECT_EQ(read, std::vector<float>(6, 1.0f));
}

// A daily series over 1999-2001 (three blocks), an hourly one over two months, and a rating curve.
class FileWithRecords : public OpenRkvFile {
 protected:
  // 600 daily values from 01JUL1999 run through 19FEB2001 (184 days of 1999, 366 of 2000, 50 of
  // 2001), filling three year blocks; the two hourly values at 2300 and 2400 of 31JAN2000 fall in
  // the January and February month blocks.
  void SetUp() override {
    OpenRkvFile::SetUp();
    ASSERT_EQ(WriteDaily("/RIVER/GAUGE 1/FLOW/01JAN1999/1DAY/OBS/", "01JUL1999", std::vector<float>(600, 1.0f)),
              TOLV_OK);
    ASSERT_EQ(tolv_write_regular(handle_, "/RIVER/GAUGE 1/STAGE//1HOUR/OBS/", "31JAN2000", "2300", 2,
                                 std::vector<float>{1, 2}.data(), "FT", "INST-VAL"),
              TOLV_OK);
    const tolv_paired_header header = RatingHeader(2, 1);
    ASSERT_EQ(tolv_write_paired(handle_, kCurve, &header, std::vector<float>{1, 2, 3, 4}.data(), nullptr), TOLV_OK);
  }
};

// Ten header lines come first, then one line per block: 3 daily, 2 hourly and 1 paired record make
// 6.
TEST_F(FileWithRecords, CatalogListsEveryBlockAfterTenHeaderLines) {
  ASSERT_EQ(tolv_set_option(handle_, "PROGRAM", "Quor"), TOLV_OK);
  const std::vector<std::string> lines = CatalogLines();
  ASSERT_EQ(lines.size(), 10u + 6u);
  EXPECT_EQ(lines[3], "Program: Quor");
  EXPECT_EQ(lines[4], "Records: 6");
  const std::vector<std::string> records(lines.begin() + 10, lines.end());
  EXPECT_EQ(records, (std::vector<std::string>{
                         "      1 RTS /RIVER/GAUGE 1/FLOW/01JAN1999/1DAY/OBS/",
                         "      2 RTS /RIVER/GAUGE 1/FLOW/01JAN2000/1DAY/OBS/",
                         "      3 RTS /RIVER/GAUGE 1/FLOW/01JAN2001/1DAY/OBS/",
                         "      4 RTS /RIVER/GAUGE 1/STAGE/01JAN2000/1HOUR/OBS/",
                         "      5 RTS /RIVER/GAUGE 1/STAGE/01FEB2000/1HOUR/OBS/",
                         "      6 PD  /RIVER/GAUGE 1/STAGE-FLOW///RATING/",
                     }));
}

// The catalog reader takes characters 1-8 of the text before the first "/" as the number, the rest of it
// (trimmed) as the tag, and the next six pieces as A to F.
// A family lists each series of its A and B parts once (D empty) and each paired record, and nothing of
// another B part that shares the A part.
TEST_F(FileWithRecords, FamilyListsTheSeriesAndCurvesOfItsPartsOnly) {
  // Same A part, other B part: this series must not be listed for GAUGE 1.
  ASSERT_EQ(WriteDaily("/RIVER/GAUGE 2/FLOW/01JAN1999/1DAY/OBS/", "01JAN1999", {3.0f}), TOLV_OK);
  // Beside FLOW/1DAY/OBS, differing in the F part only, then in the E part only: each series is found
  // past the one before it whichever part comes next.
  ASSERT_EQ(WriteDaily("/RIVER/GAUGE 1/FLOW/01JAN1999/1DAY/SIM/", "01JAN1999", {4.0f}), TOLV_OK);
  const float hourly[] = {5.0f, 6.0f};
  ASSERT_EQ(
      tolv_write_regular(handle_, "/RIVER/GAUGE 1/FLOW//1HOUR/OBS/", "31JAN2000", "2300", 2, hourly, "CFS", "INST-VAL"),
      TOLV_OK);
  std::vector<std::string> listed;
  // A lambda with no captures converts to a plain function pointer for the C callback, and the
  // vector travels through the context pointer.
  const auto collect = [](void* context, int32_t kind, const char* pathname) {
    static_cast<std::vector<std::string>*>(context)->push_back((kind == TOLV_KIND_PAIRED ? "PD " : "RTS ") +
                                                               std::string(pathname));
  };
  ASSERT_EQ(tolv_list_family(handle_, "RIVER", "GAUGE 1", collect, &listed), TOLV_OK) << LastError();
  // The daily series is listed once though it is stored in three blocks, and each pathname comes
  // with its D part empty.
  EXPECT_EQ(listed, (std::vector<std::string>{
                        "RTS /RIVER/GAUGE 1/FLOW//1DAY/OBS/",
                        "RTS /RIVER/GAUGE 1/FLOW//1DAY/SIM/",
                        "RTS /RIVER/GAUGE 1/FLOW//1HOUR/OBS/",
                        "RTS /RIVER/GAUGE 1/STAGE//1HOUR/OBS/",
                        "PD /RIVER/GAUGE 1/STAGE-FLOW///RATING/",
                    }));
  listed.clear();
  // A B part with no records is not an error; the list just stays empty.
  ASSERT_EQ(tolv_list_family(handle_, "RIVER", "GAUGE 3", collect, &listed), TOLV_OK);
  EXPECT_TRUE(listed.empty());
  // A null B part is refused.
  EXPECT_EQ(tolv_list_family(handle_, "RIVER", nullptr, collect, &listed), TOLV_BAD_ARGUMENT);
}

TEST_F(FileWithRecords, CatalogLinesSplitAsTheCatalogReaderSplitsThem) {
  const std::vector<std::string> lines = CatalogLines();
  for (std::size_t i = 10; i < lines.size(); ++i) {
    std::vector<std::string> pieces;
    std::istringstream line(lines[i]);
    // Splitting on "/" gives the text before the first slash plus A to F; the trailing slash adds
    // no empty piece, as getline yields nothing after it, so 7 pieces in all.
    for (std::string piece; std::getline(line, piece, '/');) pieces.push_back(piece);
    ASSERT_EQ(pieces.size(), 7u) << lines[i];
    // The number sits in the first eight characters: "      1 " parses to 1, the first record line
    // being index 10.
    EXPECT_EQ(std::stoi(pieces[0].substr(0, 8)), static_cast<int>(i - 9));
    // From character 7 on, the tag keeps its surrounding blanks: " RTS " or, padded to the same
    // width, " PD  ".
    const std::string tag = pieces[0].substr(7);
    EXPECT_TRUE(tag == " RTS " || tag == " PD  ") << tag;
  }
}

TEST_F(FileWithRecords, RecordTypeByBlockOrSeries) {
  struct Case {
    const char* pathname;
    int32_t kind;
  };
  // A series path with D empty matches, and so does a D part naming an existing block start; a
  // block past the stored years, a day that is not a block start, an interval never written and a
  // curve path with a D part all give TOLV_KIND_NONE.
  for (const Case& c : {Case{"/RIVER/GAUGE 1/FLOW//1DAY/OBS/", TOLV_KIND_REGULAR},
                        Case{"/RIVER/GAUGE 1/FLOW/01JAN2000/1DAY/OBS/", TOLV_KIND_REGULAR},
                        Case{"/RIVER/GAUGE 1/FLOW/01JAN2002/1DAY/OBS/", TOLV_KIND_NONE},
                        Case{"/RIVER/GAUGE 1/FLOW/15JAN2000/1DAY/OBS/", TOLV_KIND_NONE},
                        Case{"/RIVER/GAUGE 1/FLOW//1HOUR/OBS/", TOLV_KIND_NONE}, Case{kCurve, TOLV_KIND_PAIRED},
                        Case{"/RIVER/GAUGE 1/STAGE-FLOW/X//RATING/", TOLV_KIND_NONE}}) {
    int32_t kind = -1;
    ASSERT_EQ(tolv_record_type(handle_, c.pathname, &kind), TOLV_OK) << c.pathname;
    EXPECT_EQ(kind, c.kind) << c.pathname;
  }
}

TEST_F(FileWithRecords, DeleteOneBlockThenTheSeriesThenThePairedData) {
  int32_t deleted = -1;
  // Removes only the 2000 block of the daily series.
  ASSERT_EQ(tolv_delete_record(handle_, "/RIVER/GAUGE 1/FLOW/01JAN2000/1DAY/OBS/", &deleted), TOLV_OK);
  EXPECT_EQ(deleted, 1);
  int status = -1;
  // 31DEC1999, the 366 days of 2000, 01JAN2001.
  const std::vector<float> read = ReadSeries("/RIVER/GAUGE 1/FLOW//1DAY/OBS/", "31DEC1999", "", 368, &status);
  EXPECT_EQ(read.front(), 1.0f);
  // All 366 days of the deleted 2000 block read as missing, while the neighbouring days in 1999
  // and 2001 remain.
  EXPECT_EQ(std::count(read.begin(), read.end(), TOLV_MISSING), 366);
  EXPECT_EQ(read.back(), 1.0f);
  EXPECT_EQ(status, TOLV_SOME_MISSING);

  // The series path removes the remaining 1999 and 2001 blocks yet still reports one record
  // deleted.
  ASSERT_EQ(tolv_delete_record(handle_, "/RIVER/GAUGE 1/FLOW//1DAY/OBS/", &deleted), TOLV_OK);
  EXPECT_EQ(deleted, 1);
  ASSERT_EQ(tolv_delete_record(handle_, kCurve, &deleted), TOLV_OK);
  EXPECT_EQ(deleted, 1);
  // A second delete of the same curve finds nothing: status OK with a count of 0.
  ASSERT_EQ(tolv_delete_record(handle_, kCurve, &deleted), TOLV_OK);
  EXPECT_EQ(deleted, 0);
  // Only the two hourly blocks remain after the header.
  EXPECT_EQ(CatalogLines().size(), 10u + 2u);
}

TEST_F(FileWithRecords, SqueezeKeepsTheRecordsAndShrinksTheFile) {
  // A century of daily values is written and then deleted, leaving free space in the file for
  // squeeze to reclaim.
  ASSERT_EQ(WriteDaily("/BIG/B/C//1DAY/F/", "01JAN1900", std::vector<float>(36500, 2.0f)), TOLV_OK);
  int32_t deleted = 0;
  ASSERT_EQ(tolv_delete_record(handle_, "/BIG/B/C//1DAY/F/", &deleted), TOLV_OK);
  // tolv_squeeze takes a pathname, and this test closes the handle before calling it.
  ASSERT_EQ(tolv_close(handle_), TOLV_OK);
  const auto before = std::filesystem::file_size(file_);
  ASSERT_EQ(tolv_squeeze(handle_, file_.c_str()), TOLV_OK) << LastError();
  EXPECT_LT(std::filesystem::file_size(file_), before);
  // After reopening, the six fixture records are all still there.
  ASSERT_EQ(tolv_open(handle_, file_.c_str()), TOLV_OK);
  EXPECT_EQ(CatalogLines().size(), 10u + 6u);
}

// A year of daily values is 1.5 KB; a file holding a century of them should be near 150 KB, not three
// times that as when each block spilled into an overflow page of its own.
constexpr std::uintmax_t kCenturyOfDailyBlocksLimit = 250 * 1024;

TEST_F(OpenRkvFile, DailyBlocksAreStoredWithoutOverflowPages) {
  // 36524 days from 01JAN1900 run through 31DEC1999: 100 years plus 24 leap days, since 1900 is
  // not a leap year.
  ASSERT_EQ(WriteDaily("/R/B/FLOW//1DAY/F/", "01JAN1900", std::vector<float>(36524, 2.5f)), TOLV_OK);
  ASSERT_EQ(tolv_close(handle_), TOLV_OK);
  EXPECT_LT(std::filesystem::file_size(file_), kCenturyOfDailyBlocksLimit);
}

// The file is rebuilt with 4096-byte pages, so a century of daily blocks grows past the limit
// until squeeze compacts it.
TEST_F(OpenRkvFile, SqueezeMakesAFileOfSmallPagesCompact) {
  ASSERT_EQ(tolv_close(handle_), TOLV_OK);
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file_.c_str(), &db), SQLITE_OK);
  // In SQLite a new page_size takes effect only through VACUUM, hence both statements together.
  ASSERT_EQ(sqlite3_exec(db, "PRAGMA page_size = 4096; VACUUM;", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
  ASSERT_EQ(tolv_open(handle_, file_.c_str()), TOLV_OK);
  const std::vector<float> values(36524, 2.5f);
  ASSERT_EQ(WriteDaily("/R/B/FLOW//1DAY/F/", "01JAN1900", values), TOLV_OK);
  ASSERT_EQ(tolv_close(handle_), TOLV_OK);
  // This precondition makes sure the file starts too large, so the check after squeeze has
  // meaning.
  ASSERT_GT(std::filesystem::file_size(file_), kCenturyOfDailyBlocksLimit);

  ASSERT_EQ(tolv_squeeze(handle_, file_.c_str()), TOLV_OK) << LastError();
  EXPECT_LT(std::filesystem::file_size(file_), kCenturyOfDailyBlocksLimit);
  ASSERT_EQ(tolv_open(handle_, file_.c_str()), TOLV_OK);
  int status = 0;
  // Squeeze must keep every value: the whole century reads back equal with status OK.
  EXPECT_EQ(ReadSeries("/R/B/FLOW//1DAY/F/", "01JAN1900", "", 36524, &status), values);
  EXPECT_EQ(status, TOLV_OK);
}

// A new file has only its ten header lines, and the records count is 0.
TEST_F(OpenRkvFile, EmptyFileCatalogHasOnlyTheHeader) {
  const std::vector<std::string> lines = CatalogLines();
  ASSERT_EQ(lines.size(), 10u);
  EXPECT_EQ(lines[4], "Records: 0");
}

}  // namespace
