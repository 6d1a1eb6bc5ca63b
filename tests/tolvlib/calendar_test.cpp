// calendar_test.cpp: date and time texts, the interval table and block arithmetic.
#include "calendar.h"

#include <gtest/gtest.h>

#include "status.h"

namespace {

using tolv::Minutes;

// value() throws std::bad_optional_access inside the calling test when the date does not parse.
Minutes Day(const char* date) { return tolv::ParseDate(date).value(); }

TEST(CalendarTest, DateTextsParseAndPrintBack) {
  struct Case {
    const char* text;
    const char* printed;
  };
  for (const Case& c :
       {Case{"01JAN1990", "01JAN1990"}, Case{"1jan1990", "01JAN1990"}, Case{"29Feb2000", "29FEB2000"},
        Case{"31DEC1899", "31DEC1899"}, Case{"01JAN0001", "01JAN0001"}, Case{"31DEC9999", "31DEC9999"}}) {
    // The ASSERT stops the test before Day could throw on a date that failed to parse.
    ASSERT_TRUE(tolv::ParseDate(c.text).has_value()) << c.text;
    EXPECT_EQ(tolv::DateText(Day(c.text)), c.printed);
  }
  // These are refused: 29 February of 1900, which is not a leap year; 31 April; day zero; year
  // zero; an unknown month; a two-digit year; another format; the empty text; a three-digit day;
  // and an embedded space.
  for (const char* bad : {"29FEB1900", "31APR2000", "00JAN2000", "01JAN0000", "01XYZ2000", "01JAN90", "2000-01-01", "",
                          "001JAN2000", "1 JAN2000"}) {
    EXPECT_FALSE(tolv::ParseDate(bad).has_value()) << bad;
  }
}

TEST(CalendarTest, IntervalTable) {
  EXPECT_EQ(tolv::IntervalMinutes("1DAY"), 1440);
  EXPECT_EQ(tolv::IntervalMinutes("8HOUR"), 480);
  EXPECT_EQ(tolv::IntervalMinutes("20MIN"), 20);
  EXPECT_EQ(tolv::IntervalMinutes("1MIN"), 1);
  // Interval names are matched by case, and a monthly interval is not in the table.
  EXPECT_FALSE(tolv::IntervalMinutes("1day").has_value());
  EXPECT_FALSE(tolv::IntervalMinutes("1MON").has_value());
}

TEST(CalendarTest, StartTimeConventions) {
  const Minutes day = Day("15MAR2001");
  // With a daily interval, 2400 means the day itself. With an hourly interval it means the
  // midnight that ends the day, 1440 minutes later. 1340 is 820 minutes, a multiple of 20 but not
  // of 30, so only the 20-minute start is accepted.
  EXPECT_EQ(tolv::StartTime("15MAR2001", "2400", 1440), day);
  EXPECT_EQ(tolv::StartTime("15MAR2001", "", 60), day);
  EXPECT_EQ(tolv::StartTime("15MAR2001", "2400", 60), day + 1440);
  EXPECT_EQ(tolv::StartTime("15MAR2001", "1340", 20), day + 13 * 60 + 40);
  EXPECT_THROW(tolv::StartTime("15MAR2001", "1340", 30), tolv::StoreError);
  EXPECT_THROW(tolv::StartTime("15MAR2001", "2401", 1), tolv::StoreError);
  EXPECT_THROW(tolv::StartTime("15MAR2001", "130", 1), tolv::StoreError);
}

// Blocks are calendar years for daily data and calendar months below a day, leap years included.
TEST(CalendarTest, BlocksFollowTheCalendar) {
  struct Case {
    const char* time_in_block;
    int interval;
    const char* block;
    std::int64_t values;
  };
  for (const Case& c : {Case{"29FEB2000", 1440, "01JAN2000", 366}, Case{"31DEC1900", 1440, "01JAN1900", 365},
                        Case{"15JUL1850", 1440, "01JAN1850", 365}, Case{"29FEB2000", 60, "01FEB2000", 29 * 24},
                        Case{"28FEB1900", 15, "01FEB1900", 28 * 96}, Case{"31DEC1969", 1, "01DEC1969", 31 * 1440}}) {
    // Adding 1439 moves to the last minute of the day. For 29FEB2000 hourly, that minute lies in
    // the block 01FEB2000, which holds 29 * 24 = 696 values.
    const Minutes block = tolv::BlockStart(Day(c.time_in_block) + 1439, c.interval);
    EXPECT_EQ(tolv::DateText(block), c.block) << c.time_in_block;
    EXPECT_EQ(tolv::BlockValueCount(block, c.interval), c.values) << c.time_in_block;
  }
  // For hourly data, the block after December 1999 rolls over into the next year.
  EXPECT_EQ(tolv::DateText(tolv::NextBlockStart(Day("01DEC1999"), 60)), "01JAN2000");
}

}  // namespace
