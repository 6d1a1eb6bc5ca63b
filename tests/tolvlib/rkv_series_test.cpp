// rkv_series_test.cpp: regular series through the C interface: round trips, merging, missing values.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <limits>

#include "rkv_fixture.h"

namespace {

namespace chr = std::chrono;

// Tests regular series through the C interface: bit-exact round trips over a century of daily
// values and across month blocks of sub-daily data, where an hourly value lands inside its block,
// merging of overlapping writes, the time-of-day forms accepted for daily data, status and fill
// for missing values, and refusal of bad calls. DistinctValues supplies values that a lossy store
// would alter, and BitExact compares raw bytes so that a signed zero or subnormal that changed
// would fail. The parameterised suites give each case its expected status and counts, and the
// PrintTo overloads name failing cases in the test output.
constexpr const char* kDaily = "/RIVER/GAUGE 1/FLOW//1DAY/OBS/";

// Whole days between two civil dates: 01JAN1950 to 01JAN2050 is 36500 + 25 leap days = 36525.
int DaysBetween(chr::year_month_day from, chr::year_month_day to) {
  return static_cast<int>((chr::sys_days{to} - chr::sys_days{from}).count());
}

// Values that a lossy path would change: negative zero, the smallest subnormal, extremes, fractions.
std::vector<float> DistinctValues(std::size_t count) {
  std::vector<float> values(count);
  // sin scaled by 1000 gives fractions of mixed sign; entries 1 to 4 are then overwritten, so
  // count must be at least 5, which every caller here meets.
  for (std::size_t i = 0; i < count; ++i) values[i] = static_cast<float>(std::sin(static_cast<double>(i))) * 1.0e3f;
  values[1] = -0.0f;
  values[2] = std::numeric_limits<float>::denorm_min();
  values[3] = std::numeric_limits<float>::max();
  values[4] = std::numeric_limits<float>::lowest();
  return values;
}

bool BitExact(const std::vector<float>& x, const std::vector<float>& y) {
  // memcmp compares bit patterns, so -0.0 and 0.0 differ here although they compare equal as
  // floats.
  return x.size() == y.size() && std::memcmp(x.data(), y.data(), x.size() * sizeof(float)) == 0;
}

using RegularSeriesTest = OpenRkvFile;

TEST_F(RegularSeriesTest, HundredYearsDailyRoundTripInOneCallAndInPieces) {
  const chr::year_month_day first{chr::year{1950}, chr::January, chr::day{1}};
  const int count = DaysBetween(first, {chr::year{2050}, chr::January, chr::day{1}});
  const std::vector<float> values = DistinctValues(static_cast<std::size_t>(count));

  ASSERT_EQ(WriteDaily("/RIVER/GAUGE 1/FLOW//1DAY/WHOLE/", "01JAN1950", values), TOLV_OK);
  // Pieces of odd sizes, so that pieces start and end inside year blocks and across leap days.
  const char* pieces = "/RIVER/GAUGE 1/FLOW//1DAY/PIECES/";
  // 36525 values in pieces of 1237 give 29 full pieces and a last piece of 652.
  for (int begin = 0; begin < count; begin += 1237) {
    const int size = std::min(1237, count - begin);
    // Each piece starts at the day begin days after 01JAN1950, written out as a date text.
    const std::string date = DateText(chr::sys_days{first} + chr::days{begin});
    ASSERT_EQ(tolv_write_regular(handle_, pieces, date.c_str(), "", size, values.data() + begin, "CFS", "PER-AVER"),
              TOLV_OK)
        << date;
  }

  for (const char* pathname : {"/RIVER/GAUGE 1/FLOW//1DAY/WHOLE/", pieces}) {
    int status = -1;
    EXPECT_TRUE(BitExact(ReadSeries(pathname, "01JAN1950", "", count, &status), values)) << pathname;
    EXPECT_EQ(status, TOLV_OK);
  }
  int status = -1;
  const int leap_day = DaysBetween(first, {chr::year{2000}, chr::February, chr::day{29}});
  // A lower-case month is accepted, and "2400" on a daily series reads the value of that same day,
  // so read[0] is the leap-day value itself.
  const auto read = ReadSeries(pieces, "29feb2000", "2400", 2, &status);
  EXPECT_EQ(status, TOLV_OK);
  EXPECT_EQ(read[0], values[static_cast<std::size_t>(leap_day)]);
  EXPECT_EQ(read[1], values[static_cast<std::size_t>(leap_day) + 1]);
}

struct SubDailyCase {
  const char* interval;
  const char* date;
  const char* time;
  int32_t count;
};

void PrintTo(const SubDailyCase& c, std::ostream* out) { *out << c.interval << " from " << c.date << " " << c.time; }

class SubDailySeriesTest : public OpenRkvFile, public ::testing::WithParamInterface<SubDailyCase> {};

// Every case crosses at least one month block; the leap February ones also its last day.
TEST_P(SubDailySeriesTest, RoundTripAcrossMonthBlocksAndReadFromInside) {
  const SubDailyCase& c = GetParam();
  // Only the interval varies the pathname, so each case writes its own series.
  const std::string pathname = std::string("/RIVER/GAUGE 1/STAGE//") + c.interval + "/OBS/";
  const std::vector<float> values = DistinctValues(static_cast<std::size_t>(c.count));
  ASSERT_EQ(tolv_write_regular(handle_, pathname.c_str(), c.date, c.time, c.count, values.data(), "FT", "INST-VAL"),
            TOLV_OK)
      << LastError();
  int status = -1;
  EXPECT_TRUE(BitExact(ReadSeries(pathname.c_str(), c.date, c.time, c.count, &status), values));
  EXPECT_EQ(status, TOLV_OK) << LastError();
}

// Names join the interval with the case index because 1HOUR appears twice; 12HOUR from 20DEC1999
// runs 100 days into 2000, and 1MIN runs 62 days from 30NOV2003 across two month boundaries.
INSTANTIATE_TEST_SUITE_P(Intervals, SubDailySeriesTest,
                         ::testing::Values(SubDailyCase{"12HOUR", "20DEC1999", "1200", 200},
                                           SubDailyCase{"1HOUR", "28FEB2000", "2300", 30},
                                           SubDailyCase{"1HOUR", "31JAN2001", "2400", 24 * 40},
                                           SubDailyCase{"15MIN", "29FEB2000", "", 4 * 24 * 3},
                                           SubDailyCase{"1MIN", "30NOV2003", "2359", 1440 * 62}),
                         [](const auto& param_info) {
                           return std::string(param_info.param.interval) + "_" + std::to_string(param_info.index);
                         });

TEST_F(RegularSeriesTest, HourlyValueStandsAtItsTimeInsideTheBlock) {
  const std::vector<float> day(24, 0.0f);
  std::vector<float> hours(day);
  for (std::size_t i = 0; i < hours.size(); ++i) hours[i] = static_cast<float>(i);
  // Empty units and type are accepted for a write.
  ASSERT_EQ(tolv_write_regular(handle_, "/A/B/C//1HOUR/F/", "01MAR2001", "0000", 24, hours.data(), "", ""), TOLV_OK);
  int status = -1;
  // The value at 0700 is the eighth of the day, hours[7] = 7.
  EXPECT_EQ(ReadSeries("/A/B/C//1HOUR/F/", "01MAR2001", "0700", 1, &status)[0], 7.0f);
  // "2400" of the last day of February is midnight starting 1 March.
  EXPECT_EQ(ReadSeries("/A/B/C//1HOUR/F/", "28FEB2001", "2400", 1, &status)[0], 0.0f);
}

TEST_F(RegularSeriesTest, WriteMergesAndKeepsValuesOutsideTheWrittenRange) {
  // Ten values from 28DEC1999 through 06JAN2000 cross from the 1999 block into the 2000 block.
  ASSERT_EQ(WriteDaily(kDaily, "28DEC1999", std::vector<float>(10, 1.0f)), TOLV_OK);
  // Three values cover 31DEC1999, 01JAN2000 and 02JAN2000; the padded units come back trimmed as
  // "M3/S" on the read below.
  ASSERT_EQ(tolv_write_regular(handle_, kDaily, "31DEC1999", "", 3, std::vector<float>(3, 2.0f).data(), "  M3/S  ",
                               "INST-VAL"),
            TOLV_OK);
  int status = -1;
  // 28 to 30 DEC stay at 1, 31 DEC to 02 JAN take 2, and 03 to 06 JAN keep 1.
  const std::vector<float> expected{1, 1, 1, 2, 2, 2, 1, 1, 1, 1};
  EXPECT_EQ(ReadSeries(kDaily, "28DEC1999", "", 10, &status), expected);
  EXPECT_EQ(status, TOLV_OK);
  std::vector<float> values(1);
  char units[TOLV_TEXT_SIZE];
  char type[TOLV_TEXT_SIZE];
  int32_t count_read = 0;
  ASSERT_EQ(tolv_read_regular(handle_, kDaily, "31DEC1999", "", 1, values.data(), units, type, &count_read), TOLV_OK);
  EXPECT_STREQ(units, "M3/S");
  EXPECT_STREQ(type, "INST-VAL");
  EXPECT_EQ(count_read, 1);
}

TEST_F(RegularSeriesTest, DailyTimeOfDayConventions) {
  ASSERT_EQ(WriteDaily(kDaily, "01JUN2010", {5.0f, 6.0f}), TOLV_OK);
  // An empty time, "0000" and "2400" all select the first stored day, 01JUN2010.
  for (const char* time : {"", "0000", "2400"}) {
    int status = -1;
    EXPECT_EQ(ReadSeries(kDaily, "01JUN2010", time, 1, &status)[0], 5.0f) << time;
    EXPECT_EQ(status, TOLV_OK);
  }
}

struct MissingCase {
  const char* what;
  const char* pathname;
  const char* date;
  int32_t count;
  int status;
  int32_t count_read;
  std::size_t missing;
};

void PrintTo(const MissingCase& c, std::ostream* out) { *out << c.what; }

class MissingValuesTest : public OpenRkvFile, public ::testing::WithParamInterface<MissingCase> {};

// Stored: 1990 and 1992 in full, except 15MAR1990 written as missing; 1991 never written.
TEST_P(MissingValuesTest, StatusCountAndFill) {
  std::vector<float> year(365, 3.0f);
  // Index 73 is 15MAR1990: 31 days of January + 28 of February + 14.
  year[73] = TOLV_MISSING;
  ASSERT_EQ(WriteDaily(kDaily, "01JAN1990", year), TOLV_OK);
  ASSERT_EQ(WriteDaily(kDaily, "01JAN1992", std::vector<float>(366, 4.0f)), TOLV_OK);

  const MissingCase& c = GetParam();
  std::vector<float> values(static_cast<std::size_t>(c.count), 0.0f);
  int32_t count_read = -1;
  // Units and type may be null when the caller does not want them.
  EXPECT_EQ(tolv_read_regular(handle_, c.pathname, c.date, "", c.count, values.data(), nullptr, nullptr, &count_read),
            c.status);
  EXPECT_EQ(count_read, c.count_read);
  // The buffer starts at 0.0, so each TOLV_MISSING counted was written by the read, even when the
  // series does not exist.
  EXPECT_EQ(static_cast<std::size_t>(std::count(values.begin(), values.end(), TOLV_MISSING)), c.missing);
  // Any status other than OK must also leave a log line that names it.
  if (c.status != TOLV_OK) {
    EXPECT_NE(ConsoleLog().find("status " + std::to_string(c.status)), std::string::npos);
  }
}

// Traced against the stored years: 10MAR plus 10 days takes in 15MAR; 31DEC1990 plus 367 covers
// the 365 days of 1991; 30DEC1992 plus 5 has 2 stored days and 3 beyond; 30DEC1989 plus 5 has 2
// days before the start.
INSTANTIATE_TEST_SUITE_P(
    Reads, MissingValuesTest,
    ::testing::Values(MissingCase{"AllPresent", kDaily, "01JAN1990", 73, TOLV_OK, 73, 0},
                      MissingCase{"MissingValue", kDaily, "10MAR1990", 10, TOLV_SOME_MISSING, 10, 1},
                      MissingCase{"MissingBlockInsideSpan", kDaily, "31DEC1990", 367, TOLV_SOME_MISSING, 367, 365},
                      MissingCase{"PastTheEnd", kDaily, "30DEC1992", 5, TOLV_PAST_STORED_SPAN, 5, 3},
                      MissingCase{"BeforeTheStart", kDaily, "30DEC1989", 5, TOLV_PAST_STORED_SPAN, 5, 2},
                      MissingCase{"NothingInRange", kDaily, "01JAN2005", 5, TOLV_ALL_MISSING, 5, 5},
                      MissingCase{"NoSuchSeries", "/RIVER/GAUGE 2/FLOW//1DAY/OBS/", "01JAN1990", 5,
                                  TOLV_RECORD_NOT_FOUND, 0, 5}),
    [](const auto& param_info) { return std::string(param_info.param.what); });

struct BadCallCase {
  const char* what;
  const char* pathname;
  const char* date;
  const char* time;
  int32_t count;
  const char* units;
  int status;
};

void PrintTo(const BadCallCase& c, std::ostream* out) { *out << c.what; }

class BadSeriesCallTest : public OpenRkvFile, public ::testing::WithParamInterface<BadCallCase> {};

// Each bad write is refused with its status, a last-error text and a log line, and stores nothing.
TEST_P(BadSeriesCallTest, RefusedWithStatusTextAndLogLine) {
  const BadCallCase& c = GetParam();
  // At least one element, so values.data() points at storage even for the case with count 0.
  const std::vector<float> values(std::max(c.count, 1), 1.0f);
  EXPECT_EQ(tolv_write_regular(handle_, c.pathname, c.date, c.time, c.count, values.data(), c.units, "INST-VAL"),
            c.status);
  EXPECT_FALSE(LastError().empty());
  EXPECT_NE(ConsoleLog().find("tolv_write_regular: status " + std::to_string(c.status)), std::string::npos);
  // Only the ten header lines remain, so the refused write stored no block.
  EXPECT_EQ(CatalogLines().size(), 10u);
}

// A part of 81 characters; kLongWhole has a 400-character D part and a 72-character F part.
const std::string kLongPart(81, 'X');
const std::string kLongA = "/" + kLongPart + "/B/C//1DAY/F/";
const std::string kLongWhole = "/A/B/C/" + std::string(400, 'D') + "/1DAY/" + std::string(80 - 8, 'F') + "/";
const std::string kLongF = "/A/B/C//1DAY/" + kLongPart + "/";

// 29FEB1900 does not exist because 1900 is not a leap year, and three days from 30DEC9999 would
// run into the year 10000; "0930" is off the hourly grid, "1060" has a minute of 60, and "1200" is
// refused for daily data.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadSeriesCallTest,
    ::testing::Values(
        BadCallCase{"SlashInPart", "/A/B/C/D//1DAY/F/", "01JAN2000", "", 1, "CFS", TOLV_BAD_PATHNAME},
        BadCallCase{"NoLeadingSlash", "A/B/C//1DAY/F/", "01JAN2000", "", 1, "CFS", TOLV_BAD_PATHNAME},
        BadCallCase{"NewlineInPart", "/A/B\n/C//1DAY/F/", "01JAN2000", "", 1, "CFS", TOLV_BAD_PATHNAME},
        BadCallCase{"PartATooLong", kLongA.c_str(), "01JAN2000", "", 1, "CFS", TOLV_PATHNAME_TOO_LONG},
        BadCallCase{"PartFTooLong", kLongF.c_str(), "01JAN2000", "", 1, "CFS", TOLV_PATHNAME_TOO_LONG},
        BadCallCase{"PathnameTooLong", kLongWhole.c_str(), "01JAN2000", "", 1, "CFS", TOLV_PATHNAME_TOO_LONG},
        BadCallCase{"NoSuchDay", "/A/B/C//1DAY/F/", "29FEB1900", "", 1, "CFS", TOLV_BAD_DATE},
        BadCallCase{"IsoDate", "/A/B/C//1DAY/F/", "2000-01-01", "", 1, "CFS", TOLV_BAD_DATE},
        BadCallCase{"PastYear9999", "/A/B/C//1DAY/F/", "30DEC9999", "", 3, "CFS", TOLV_BAD_DATE},
        BadCallCase{"NoonForDaily", "/A/B/C//1DAY/F/", "01JAN2000", "1200", 1, "CFS", TOLV_BAD_TIME},
        BadCallCase{"OffTheHourGrid", "/A/B/C//1HOUR/F/", "01JAN2000", "0930", 1, "CFS", TOLV_BAD_TIME},
        BadCallCase{"MinutesPast59", "/A/B/C//1MIN/F/", "01JAN2000", "1060", 1, "CFS", TOLV_BAD_TIME},
        BadCallCase{"UnknownInterval", "/A/B/C//1WEEK/F/", "01JAN2000", "", 1, "CFS", TOLV_UNKNOWN_INTERVAL},
        BadCallCase{"UnitsTooLong", "/A/B/C//1DAY/F/", "01JAN2000", "", 1, "CUBIC-FEET", TOLV_TEXT_TOO_LONG},
        BadCallCase{"NoValues", "/A/B/C//1DAY/F/", "01JAN2000", "", 0, "CFS", TOLV_BAD_ARGUMENT}),
    [](const auto& param_info) { return std::string(param_info.param.what); });

TEST_F(RegularSeriesTest, CallsWithoutAnOpenFileAreRefused) {
  ASSERT_EQ(tolv_close(handle_), TOLV_OK);
  EXPECT_EQ(WriteDaily(kDaily, "01JAN2000", {1.0f}), TOLV_NO_FILE_OPEN);
  // The refusal carries this exact last-error text.
  EXPECT_EQ(LastError(), "no file open: open an RKV file first");
}

}  // namespace
