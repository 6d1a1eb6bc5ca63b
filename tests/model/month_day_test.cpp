/*
 * Tests MonthDay, a month and day without a year, and the water-year helpers that place such
 * dates. The tests check parsing and formatting of month/day text, the error messages for bad
 * text, the association that picks the calendar year a date falls in, and day counts within a
 * water year that runs from 10/01 to 09/30.
 */
#include "engine/model/month_day.h"

#include <gtest/gtest.h>

#include "engine/core/error.h"
#include "engine/model/water_year_calendar.h"

namespace quor {
namespace {

TEST(MonthDayTest, ParsesMonthSlashDay) {
  // Spaces around the parts are allowed, single digits are zero-padded, the leap day is accepted,
  // and empty text gives empty output.
  const std::pair<const char*, const char*> cases[] = {
      {" 2 / 1 ", "02/01"}, {"2/29", "02/29"}, {"12/31", "12/31"}, {"10/1", "10/01"}, {"", ""},
  };
  for (const auto& [text, expected] : cases) {
    MonthDay month_day;
    month_day.SetMonthDay(text);
    EXPECT_EQ(month_day.Formatted(), expected) << text;
  }
}

TEST(MonthDayTest, RefusesBadTextsWithTheirMessages) {
  // Texts with the wrong shape and texts with an out-of-range month or day get different messages,
  // but both carry error number 1; 4/31 fails because April has 30 days.
  const std::pair<const char*, const char*> cases[] = {
      {"2/1/2000", "Invalid date:  use month/day format"},
      {"/5", "Invalid date:  use month/day format"},
      {"25", "Invalid date:  use month/day format"},
      {"1/", "Invalid date:  use month/day format"},
      {"13/1", "Invalid date: specify month (1-12), slash, day (1-31)"},
      {"4/31", "Invalid date: specify month (1-12), slash, day (1-31)"},
      {"0/5", "Invalid date: specify month (1-12), slash, day (1-31)"},
  };
  for (const auto& [text, message] : cases) {
    MonthDay month_day;
    try {
      month_day.SetMonthDay(text);
      ADD_FAILURE() << text << " accepted";
    } catch (const Error& error) {
      EXPECT_EQ(error.number, 1) << text;
      EXPECT_EQ(error.description, message) << text;
    }
  }
}

// Month and day are stored before the range check, so a refused 4/31 still leaves 4 and 31.
TEST(MonthDayTest, KeepsWhatWasReadBeforeTheRangeCheck) {
  MonthDay month_day;
  EXPECT_THROW(month_day.SetMonthDay("4/31"), Error);
  EXPECT_EQ(month_day.Month(), 4);
  EXPECT_EQ(month_day.Day(), 31);
}

// New text does not change the association, and empty text clears the date.
TEST(MonthDayTest, SettingTextLeavesTheAssociation) {
  MonthDay month_day;
  month_day.Init(3, 1, nextYr);
  month_day.SetMonthDay("5/5");
  EXPECT_EQ(month_day.AssociatedWY(), nextYr);
  month_day.SetMonthDay("");
  EXPECT_TRUE(month_day.IsUnset());
  EXPECT_EQ(month_day.Formatted(), "");
}

// Init rolls the date through the calendar of 2000: 2/30 goes past the 29 days of February 2000
// and becomes 03/01, while 2/29 stays.
TEST(MonthDayTest, InitRollsThroughTheCalendarOf2000) {
  MonthDay month_day;
  month_day.Init(2, 30, currYr);
  EXPECT_EQ(month_day.Formatted(), "03/01");
  month_day.Init(2, 29, prevYr);
  EXPECT_EQ(month_day.Formatted(), "02/29");
  const MonthDay copy = month_day.Clone();
  EXPECT_EQ(copy.Formatted(), "02/29");
  EXPECT_EQ(copy.AssociatedWY(), prevYr);
}

// For water year 2001, currYr and nextYr fall in 2001 and 2002, which are not leap years, so the
// leap day becomes 2/28; prevYr falls in 2000 and keeps 2/29.
TEST(MonthDayTest, CalendarYearAndDateFollowTheAssociation) {
  MonthDay leap_day;
  leap_day.SetMonthDay("2/29");
  const struct {
    enuAsocWY association;
    int year;
    std::int32_t date;
  } cases[] = {
      {currYr, 2001, DayNumber(2001, 2, 28)},
      {prevYr, 2000, DayNumber(2000, 2, 29)},
      {nextYr, 2002, DayNumber(2002, 2, 28)},
  };
  for (const auto& c : cases) {
    leap_day.SetAssociatedWY(c.association);
    EXPECT_EQ(leap_day.AsCalendarYear(2001), c.year);
    EXPECT_EQ(leap_day.AsCalendarDate(2001), c.date);
  }
  // An association outside the enumeration gives year 0.
  leap_day.SetAssociatedWY(static_cast<enuAsocWY>(5));
  EXPECT_EQ(leap_day.AsCalendarYear(2001), 0);
}

TEST(MonthDayTest, DayOfWaterYear) {
  // A water year of -1 counts February as 28 days: 03/01 is day 152, but in water year 2000, whose
  // February is in 2000, it is day 153. 12/31 is day 31+30+31=92.
  const struct {
    const char* text;
    int water_year;
    std::int32_t expected;
  } cases[] = {
      {"10/01", -1, 1},   {"12/31", -1, 92},    {"03/01", -1, 152},   {"03/01", 2000, 153},
      {"09/30", -1, 365}, {"09/30", 2000, 366}, {"09/30", 1900, 365}, {"02/29", 2004, 152},
  };
  for (const auto& c : cases) {
    MonthDay month_day;
    month_day.SetMonthDay(c.text);
    EXPECT_EQ(month_day.DayOfWaterYear(c.water_year), c.expected) << c.text << " in " << c.water_year;
  }
}

TEST(WaterYearCalendarTest, DayOfWaterYearOfADate) {
  // 2000-01-01 comes after October, November and December (92 days), so it is day 93.
  EXPECT_EQ(DayOfWaterYearOfDate(DayNumber(1999, 10, 1)), 1);
  EXPECT_EQ(DayOfWaterYearOfDate(DayNumber(2000, 9, 30)), 366);
  EXPECT_EQ(DayOfWaterYearOfDate(DayNumber(2001, 9, 30)), 365);
  EXPECT_EQ(DayOfWaterYearOfDate(DayNumber(2000, 1, 1)), 93);
}

// Each case gives the associations for a season. 11/01–03/31 crosses the year end, so its start
// goes to prevYr; 06/01–02/28 runs past 09/30, so its end goes to nextYr. The return value is true
// only when from and to are the same day.
TEST(WaterYearCalendarTest, SeasonAssociationRule) {
  const struct {
    const char* from;
    const char* to;
    enuAsocWY from_expected;
    enuAsocWY to_expected;
    bool single_day;
  } cases[] = {
      {"11/01", "03/31", prevYr, currYr, false}, {"06/01", "02/28", currYr, nextYr, false},
      {"10/15", "12/01", prevYr, prevYr, false}, {"03/01", "06/30", currYr, currYr, false},
      {"09/01", "11/30", currYr, currYr, false}, {"11/11", "11/11", prevYr, prevYr, true},
      {"05/05", "05/05", currYr, currYr, true},  {"09/30", "10/01", currYr, currYr, false},
  };
  for (const auto& c : cases) {
    MonthDay from;
    MonthDay to;
    from.SetMonthDay(c.from);
    to.SetMonthDay(c.to);
    EXPECT_EQ(AssociateSeason(from, to), c.single_day) << c.from << "-" << c.to;
    EXPECT_EQ(from.AssociatedWY(), c.from_expected) << c.from << "-" << c.to;
    EXPECT_EQ(to.AssociatedWY(), c.to_expected) << c.from << "-" << c.to;
  }
}

}  // namespace
}  // namespace quor
