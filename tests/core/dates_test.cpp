/*
 * Checks the calendar helpers: day numbers counted from 30 December 1899, their round trip through
 * year, month and day, rolling arithmetic on months and days, and water years. It also checks how
 * date and time texts are read and written. ParseShortDateDay is a strict month/day/year reader
 * whose results must match ParseDateText.
 */
#include "engine/core/dates.h"

#include <gtest/gtest.h>

namespace quor {
namespace {

TEST(DatesTest, DayNumbersCountFromThe30thOfDecember1899) {
  EXPECT_EQ(DayNumber(1899, 12, 30), 0);
  // 30 December 1899 is day 0, so 1 January 1900 is two days later.
  EXPECT_EQ(DayNumber(1900, 1, 1), 2);
  EXPECT_EQ(DayNumber(2000, 1, 1), 36526);
  EXPECT_EQ(DayNumber(1800, 1, 1), -36522);
  // Day numbers on both sides of day 0 survive a round trip through CivilFromDayNumber.
  for (std::int32_t day : {-40000, 0, 1, 36526, 60000}) {
    const CivilDate date = CivilFromDayNumber(day);
    EXPECT_EQ(DayNumber(date.year, date.month, date.day), day);
  }
}

TEST(DatesTest, DateSerialRollsOverMonthsAndDays) {
  // 2000 is a leap year, so 30 February is the day after 29 February, which is 1 March. Month 0
  // and day 0 step back one month or one day.
  EXPECT_EQ(DateSerial(2000, 2, 30), DayNumber(2000, 3, 1));
  EXPECT_EQ(DateSerial(2000, 13, 1), DayNumber(2001, 1, 1));
  EXPECT_EQ(DateSerial(2000, 0, 1), DayNumber(1999, 12, 1));
  EXPECT_EQ(DateSerial(2000, 3, 0), DayNumber(2000, 2, 29));
}

TEST(DatesTest, WaterYearStartsOnTheFirstOfOctober) {
  EXPECT_EQ(WaterYearOf(DayNumber(1999, 9, 30)), 1999);
  EXPECT_EQ(WaterYearOf(DayNumber(1999, 10, 1)), 2000);
  EXPECT_EQ(WaterYearOf(DayNumber(2000, 12, 31)), 2001);
}

TEST(DatesTest, LeapYearsAndMonthLengths) {
  EXPECT_TRUE(IsLeapYear(2000));
  EXPECT_FALSE(IsLeapYear(1900));
  EXPECT_TRUE(IsLeapYear(1996));
  EXPECT_FALSE(IsLeapYear(2001));
  EXPECT_EQ(DaysInMonth(2, true), 29);
  EXPECT_EQ(DaysInMonth(2, false), 28);
  EXPECT_EQ(DaysInMonth(9, false), 30);
  // Months outside 1 to 12 give 0 days.
  EXPECT_EQ(DaysInMonth(13, false), 0);
  EXPECT_EQ(DaysInMonth(0, true), 0);
}

TEST(DatesTest, ReadsEveryDateForm) {
  const std::int32_t expected = DayNumber(1950, 10, 1);
  for (const char* text : {"10/1/1950", "10/01/1950", "1950-10-01", "01OCT1950", "01oct1950", " 10/1/1950 "}) {
    const auto date = ParseDateText(text);
    ASSERT_TRUE(date.has_value()) << text;
    EXPECT_EQ(*date, expected) << text;
  }
  // A time of day adds its fraction of a day: 06:00 adds 0.25 and 12:30 adds 12.5/24.
  EXPECT_DOUBLE_EQ(*ParseDateText("10/1/1950 06:00:00"), expected + 0.25);
  EXPECT_DOUBLE_EQ(*ParseDateText("1950-10-01T12:30"), expected + 12.5 / 24.0);
}

TEST(DatesTest, RefusesTextsThatAreNotDates) {
  // Impossible days and months, a missing year, an hour of 25, a fractional month and trailing
  // text are all refused.
  for (const char* text : {"", "abc", "2/30/2001", "13/1/2000", "1950-13-01", "32JAN1950", "01XYZ1950", "10/1",
                           "10/1/1950 25:00", "1.5/1/2000", "10/1/1950x"}) {
    EXPECT_FALSE(ParseDateText(text).has_value()) << text;
  }
}

// The one-pass reading of a data file's usual date must give the day ParseDateText gives, and leave
// every other text to it.
TEST(DatesTest, ShortDateDayAgreesWithTheGeneralReading) {
  // Only m/d/yyyy is taken: a one- or two-digit month and day, a four-digit year from 0100 to
  // 9999, and no spaces or time of day. Refused texts are left to ParseDateText and are not
  // compared here.
  const std::pair<const char*, bool> cases[] = {
      {"10/1/1950", true},   {"1/1/2000", true},    {"01/01/2000", true},  {"12/31/9999", true},
      {"2/29/2000", true},   {"2/29/2004", true},   {"1/1/0100", true},    {"9/30/1915", true},
      {"2/29/1900", false},  {"4/31/2000", false},  {"13/1/2000", false},  {"0/1/2000", false},
      {"1/0/2000", false},   {"1/32/2000", false},  {"1/1/99", false},     {"1/1/0099", false},
      {"1/1/20000", false},  {"001/1/2000", false}, {"1/001/2000", false}, {"+1/1/2000", false},
      {"-1/1/2000", false},  {"1/1/2000 ", false},  {" 1/1/2000", false},  {"1/1/2000 06:00", false},
      {"1/1/2000T", false},  {"1-1-2000", false},   {"2000-01-01", false}, {"01JAN2000", false},
      {"1/1/2000x", false},  {"1//2000", false},    {"/1/2000", false},    {"1/1/", false},
      {"1.5/1/2000", false}, {"1/1/2000/1", false}, {"", false},
  };
  for (const auto& [text, short_date] : cases) {
    // ParseShortDateDay reports success through its return value and writes the day into its
    // second argument.
    std::int32_t fast = 0;
    EXPECT_EQ(ParseShortDateDay(text, fast), short_date) << text;
    if (!short_date) continue;
    const std::optional<SerialDate> general = ParseDateText(text);
    ASSERT_TRUE(general.has_value()) << text;
    EXPECT_EQ(*general, fast) << text;
  }
}

TEST(DatesTest, WritesDateAndStoreTexts) {
  EXPECT_EQ(FormatShortDate(DayNumber(1950, 10, 1)), "10/1/1950");
  EXPECT_EQ(FormatShortDate(DayNumber(2000, 2, 29)), "2/29/2000");
  EXPECT_EQ(FormatShortDate(DayNumber(125, 12, 31)), "12/31/125");
  EXPECT_EQ(FormatDateTime(DayNumber(2001, 2, 3) + 0.75), "2/3/2001 18:00:00");
  EXPECT_EQ(StoreDateText(DayNumber(1990, 1, 1)), "01JAN1990");
  // Store times are four digits of hours and minutes, so noon is 1200. An empty time reads as
  // midnight, and a two-digit time is refused.
  EXPECT_EQ(StoreTimeText(DayNumber(1990, 1, 1) + 0.5), "1200");
  EXPECT_EQ(StoreTimeText(DayNumber(1990, 1, 1)), "0000");
  EXPECT_DOUBLE_EQ(*ParseStoreDateTime("01JAN1990", "1200"), DayNumber(1990, 1, 1) + 0.5);
  EXPECT_DOUBLE_EQ(*ParseStoreDateTime("01JAN1990", ""), DayNumber(1990, 1, 1));
  EXPECT_FALSE(ParseStoreDateTime("1/1/1990", "0000").has_value());
  EXPECT_FALSE(ParseStoreDateTime("01JAN1990", "12").has_value());
}

TEST(DatesTest, DayNumberOfRoundsTheSerial) {
  // A fractional serial rounds to the nearest day: .25 goes down and .75 goes up.
  EXPECT_EQ(DayNumberOf(100.25), 100);
  EXPECT_EQ(DayNumberOf(100.75), 101);
}

}  // namespace
}  // namespace quor
