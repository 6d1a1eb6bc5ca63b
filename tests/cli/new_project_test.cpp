/*
 * Tests two helpers for starting a project. ParseRegimeSource splits a NAME=FILE argument,
 * optionally followed by colon-separated flow and stage store pathnames, into its parts.
 * CommonPeriod intersects the regimes' day periods and trims the result to whole water years, 1
 * October to 30 September.
 */
#include <gtest/gtest.h>

#include "cli/new_project.h"
#include "engine/core/dates.h"
#include "engine/core/error.h"

namespace quor::cli {
namespace {

TEST(RegimeSourceTest, ReadsTextFilesAndStorePathnames) {
  struct Case {
    const char* argument;
    const char* name;
    const char* file;
    const char* flow;
    const char* stage;
  };
  const Case cases[] = {
      {"Existing=flows.csv", "Existing", "flows.csv", "", ""},
      {"Dam=data/alt.rkv:/R/DAM/FLOW//1DAY/T/", "Dam", "data/alt.rkv", "/R/DAM/FLOW//1DAY/T/", ""},
      {"Dam=alt.RKV:/R/DAM/FLOW//1DAY/T/:/R/DAM/STAGE//1DAY/T/", "Dam", "alt.RKV", "/R/DAM/FLOW//1DAY/T/",
       "/R/DAM/STAGE//1DAY/T/"},
      {"Two words=a b.txt", "Two words", "a b.txt", "", ""},
  };
  // A colon after the file starts the flow pathname and a second colon starts the stage pathname.
  // Without them both pathnames are empty, and the name may contain spaces.
  for (const Case& one : cases) {
    const auto source = ParseRegimeSource(one.argument);
    ASSERT_TRUE(source.has_value()) << one.argument;
    EXPECT_EQ(source->name, one.name) << one.argument;
    EXPECT_EQ(source->file.string(), one.file) << one.argument;
    EXPECT_EQ(source->flow_path, one.flow) << one.argument;
    EXPECT_EQ(source->stage_path, one.stage) << one.argument;
  }
  // No '=', an empty name or an empty file gives no value. A malformed pathname instead throws, as
  // the next line checks.
  for (const char* refused : {"flows.csv", "=flows.csv", "Existing="}) {
    EXPECT_FALSE(ParseRegimeSource(refused).has_value()) << refused;
  }
  EXPECT_THROW(ParseRegimeSource("Dam=alt.rkv:/R/DAM/FLOW/"), Error);
}

TEST(CommonPeriodTest, KeepsTheSharedDaysCutToWholeWaterYears) {
  struct Case {
    const char* name;
    std::vector<DayPeriod> periods;
    DayPeriod expected;
  };
  const auto day = [](int year, int month, int date) { return DayNumber(year, month, date); };
  // In the second case, 2 Oct 1918 lies inside a water year, so the start moves to the next 1
  // October, 1919. 23 Oct 2006 lies past a water year's end, so the end moves back to 30 Sep 2006.
  const Case cases[] = {
      {"whole water years stay", {{day(1950, 10, 1), day(2015, 9, 30)}}, {day(1950, 10, 1), day(2015, 9, 30)}},
      {"partial years are cut", {{day(1918, 10, 2), day(2006, 10, 23)}}, {day(1919, 10, 1), day(2006, 9, 30)}},
      {"the shorter regime decides",
       {{day(1950, 10, 1), day(2015, 9, 30)}, {day(1960, 1, 1), day(2010, 12, 31)}},
       {day(1960, 10, 1), day(2010, 9, 30)}},
      {"less than a water year is kept as it is",
       {{day(2001, 1, 1), day(2001, 6, 30)}},
       {day(2001, 1, 1), day(2001, 6, 30)}},
  };
  for (const Case& one : cases) {
    const DayPeriod period = CommonPeriod(one.periods);
    // Comparing formatted dates makes a mismatch readable in the failure output.
    EXPECT_EQ(FormatShortDate(period.first_day), FormatShortDate(one.expected.first_day)) << one.name;
    EXPECT_EQ(FormatShortDate(period.last_day), FormatShortDate(one.expected.last_day)) << one.name;
  }
  // The periods 1950–1960 and 1970–1980 share no day, so there is nothing to keep and an Error is
  // thrown.
  EXPECT_THROW(CommonPeriod({{day(1950, 10, 1), day(1960, 9, 30)}, {day(1970, 10, 1), day(1980, 9, 30)}}), Error);
}

}  // namespace
}  // namespace quor::cli
