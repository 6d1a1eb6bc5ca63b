/*
 * Checks the two steps of importing a dated series. ReadDatedValues reads a CSV or tab-separated
 * agency file into dated rows and counts unreadable values as missing. PlaceOnGrid then lays those
 * rows on a regular interval grid, filling the holes and refusing bad order or overlong spans. The
 * reading tests write their input into a scratch folder through InputFileTest, while the grid
 * tests build rows directly with Rows, so the line numbers in their errors are the rows'
 * positions.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "cli/cli_error.h"
#include "cli/dated_values_reader.h"
#include "cli/regular_series_builder.h"
#include "engine/core/error.h"
#include "tests/support/scratch_folder.h"

namespace quor::cli {
namespace {

class InputFileTest : public ::testing::Test {
 protected:
  std::filesystem::path Write(const std::string& name, const std::string& text) const {
    return scratch_.Write(name, text);
  }

  ScratchFolder scratch_;
  // This is declared after scratch_ so that it is set from a folder that already exists.
  const std::filesystem::path folder_ = scratch_.path;
};

std::vector<float> ValuesOf(const DatedValues& input) {
  std::vector<float> values;
  for (const auto& row : input.rows) values.push_back(row.value);
  return values;
}

TEST_F(InputFileTest, ReadsCsvWithAndWithoutHeaderAndWindowsLineEnds) {
  // With no column named, the field after the date is read; the empty and the unreadable values
  // both become -901, and missing counts both.
  const auto plain = ReadDatedValues(Write("plain.csv", "2000-01-01,1.5\r\n2000-01-02,\r\n2000-01-03,x\r\n"), "");
  EXPECT_EQ(ValuesOf(plain), (std::vector<float>{1.5F, -901.0F, -901.0F}));
  EXPECT_EQ(plain.missing, 2);

  // The first line is taken as a header, so the column can be chosen by name.
  const auto header = ReadDatedValues(Write("header.csv", "date,flow,stage\n1/1/2000,3,7\n1/2/2000,4,8\n"), "stage");
  EXPECT_EQ(ValuesOf(header), (std::vector<float>{7.0F, 8.0F}));
  // A number picks a field counted from 1, with the date being field 1, so "3" is the third field.
  const auto by_number = ReadDatedValues(Write("number.csv", "01JAN2000,3,7\n02JAN2000,4,8\n"), "3");
  EXPECT_EQ(ValuesOf(by_number), (std::vector<float>{7.0F, 8.0F}));
}

TEST_F(InputFileTest, ReadsAgencyDailyValuesFiles) {
  // The comment lines, the header line and the field-width line under it are all skipped before
  // the dated rows.
  const std::string agency =
      "# retrieved from the agency's daily values service\n"
      "#\n"
      "agency_cd\tsite_no\tdatetime\t01_00060_00003\t01_00060_00003_cd\n"
      "5s\t15s\t20d\t14n\t10s\n"
      "USGS\t01396500\t2006-10-21\t52\tP\n"
      "USGS\t01396500\t2006-10-22\t\tP\n"
      "USGS\t01396500\t2006-10-23\t49.5\tP e\n";
  const auto input = ReadDatedValues(Write("agency.rdb", agency), "");
  // The blank value in the second row is missing; "P e" in the code column does not affect the
  // value.
  EXPECT_EQ(ValuesOf(input), (std::vector<float>{52.0F, -901.0F, 49.5F}));
  EXPECT_EQ(input.rows[0].date, DayNumber(2006, 10, 21));
  EXPECT_EQ(input.missing, 1);
  // Naming the value column gives the same values as the default column.
  EXPECT_EQ(ValuesOf(ReadDatedValues(Write("agency2.rdb", agency), "01_00060_00003")), ValuesOf(input));
}

TEST_F(InputFileTest, ErrorsNameTheFileLineAndText) {
  const struct {
    const char* content;
    const char* column;
    const char* expected;
  } cases[] = {
      {"2000-01-01,1\n2000-02-30,2\n", "", "line 2: expected a date"},
      {"date,flow\n1/1/2000,1\n", "stage", "line 1: no column named \"stage\""},
      {"2000-01-01,1\n2000-01-02\n", "", "line 2: expected at least 2 fields"},
      {"# only comments\n", "", "no dated values found"},
  };
  for (const auto& c : cases) {
    const auto path = Write("bad.csv", c.content);
    try {
      ReadDatedValues(path, c.column);
      ADD_FAILURE() << c.content << " was accepted";
    } catch (const Error& error) {
      EXPECT_NE(error.description.find(path.string()), std::string::npos) << error.description;
      EXPECT_NE(error.description.find(c.expected), std::string::npos) << error.description;
    }
  }
}

// Fields are read as CSV reads them; a value that would not survive storing as a single is refused.
TEST_F(InputFileTest, ReadsFieldsAsCsvDoes) {
  const struct {
    std::string content;
    std::string column;
    std::vector<float> values;
    int missing;
  } cases[] = {
      {"2000-01-01,\"1,234\"\n2000-01-02,\"-12,345,678.5\"\n", "", {1234.0F, -12345678.5F}, 0},
      {"\"2000-01-01\",\" 7 \"\n", "", {7.0F}, 0},
      {"date,\"flow, cfs\",\"say \"\"x\"\"\"\n2000-01-01,3,4\n", "flow, cfs", {3.0F}, 0},
      {"date,\"flow, cfs\",\"say \"\"x\"\"\"\n2000-01-01,3,4\n", "say \"x\"", {4.0F}, 0},
      {"\xEF\xBB\xBF"
       "2000-01-01,5\n2000-01-02,6\n",
       "",
       {5.0F, 6.0F},
       0},
      {"\xEF\xBB\xBF"
       "date,flow\n2000-01-01,5\n",
       "flow",
       {5.0F},
       0},
      {"2000-01-01,NaN\n2000-01-02,inf\n2000-01-03,-Infinity\n2000-01-04,1\n",
       "",
       {-901.0F, -901.0F, -901.0F, 1.0F},
       3},
      {"2000-01-01,3.4e38\n2000-01-02,\"1,23\"\n", "", {3.4e38F, -901.0F}, 1},
  };
  for (const auto& c : cases) {
    const DatedValues input = ReadDatedValues(Write("in.csv", c.content), c.column);
    EXPECT_EQ(ValuesOf(input), c.values) << c.content;
    EXPECT_EQ(input.missing, c.missing) << c.content;
  }
}

TEST_F(InputFileTest, RefusesValuesAndOptionsWithTheExactText) {
  // Four hundred nines is beyond any floating type's range, so it is refused like the other
  // oversized values.
  const std::string huge(400, '9');
  const std::filesystem::path file = folder_ / "in.csv";
  const struct {
    std::string content;
    std::string column;
    std::string error;
  } cases[] = {
      {"2000-01-01,1\n2000-01-02,1e39\n", "", ErrorText(CliErrorId::ImportValueRange, file.string(), 2, "1e39")},
      {"2000-01-01,3.5e38\n", "", ErrorText(CliErrorId::ImportValueRange, file.string(), 1, "3.5e38")},
      {"2000-01-01,-1e400\n", "", ErrorText(CliErrorId::ImportValueRange, file.string(), 1, "-1e400")},
      {"2000-01-01," + huge + "\n", "", ErrorText(CliErrorId::ImportValueRange, file.string(), 1, huge)},
      {"2000-01-01,\"12\n", "", ErrorText(CliErrorId::ImportOpenQuote, file.string(), 1, "2000-01-01,\"12")},
      {"2000-01-01,1\n", "0", ErrorText(CliErrorId::ImportBadColumn, "0")},
      {"2000-01-01,1\n", "1e30", ErrorText(CliErrorId::ImportBadColumn, "1e30")},
  };
  for (const auto& c : cases) {
    Write("in.csv", c.content);
    try {
      ReadDatedValues(file, c.column);
      ADD_FAILURE() << c.content << " was accepted";
    } catch (const Error& error) {
      EXPECT_EQ(error.description, c.error);
    }
  }
}

DatedValues Rows(std::initializer_list<std::pair<SerialDate, float>> rows) {
  DatedValues input;
  int line = 0;
  // The line numbers count from 1 in the order given, as they would in a file.
  for (const auto& [date, value] : rows) input.rows.push_back(DatedValue{date, value, ++line});
  return input;
}

TEST(RegularSeriesBuilderTest, FillsGapsOnTheGrid) {
  const SerialDate day = DayNumber(2000, 2, 27);
  // With 1440 minutes to an interval, the grid runs from February 27 through March 1, 2000, and
  // crosses February 29: four values, two of them gaps.
  const auto daily = PlaceOnGrid("f.csv", Rows({{day, 1.0F}, {day + 3, 4.0F}}), 1440);
  EXPECT_EQ(daily.values, (std::vector<float>{1.0F, -901.0F, -901.0F, 4.0F}));
  EXPECT_EQ(daily.gaps, 2);
  EXPECT_EQ(daily.first_date, day);
  // For the daily grid the store starts one day after the first date.
  EXPECT_EQ(StoreStartOf(daily.first_date, 1440), day + 1);

  // The two times, 06:00 and 06:30, are two 15-minute intervals apart, so one gap lies between
  // them.
  const auto quarter_hours = PlaceOnGrid("f.csv", Rows({{day + 0.25, 1.0F}, {day + 0.25 + 30.0 / 1440, 2.0F}}), 15);
  EXPECT_EQ(quarter_hours.values, (std::vector<float>{1.0F, -901.0F, 2.0F}));
  // For 15-minute data the store starts at the first date itself.
  EXPECT_EQ(StoreStartOf(quarter_hours.first_date, 15), day + 0.25);
}

TEST(RegularSeriesBuilderTest, RefusesDatesOutOfOrderOrOffTheGrid) {
  const SerialDate day = DayNumber(2000, 1, 1);
  // A repeated date is refused, as is a date earlier than the one before it.
  EXPECT_THROW(PlaceOnGrid("f.csv", Rows({{day, 1.0F}, {day, 2.0F}}), 1440), Error);
  EXPECT_THROW(PlaceOnGrid("f.csv", Rows({{day + 1, 1.0F}, {day, 2.0F}}), 1440), Error);
  // 00:07 does not fall on a 15-minute boundary.
  EXPECT_THROW(PlaceOnGrid("f.csv", Rows({{day + 7.0 / 1440, 1.0F}}), 15), Error);
}

// A year mistyped in one line must not make the import allocate every interval in between.
TEST(RegularSeriesBuilderTest, RefusesSpansOfMoreThanTwoHundredYearsNamingBothLines) {
  const struct {
    std::int32_t first;
    std::int32_t last;
    std::int32_t minutes;
    std::string error;  // empty: accepted
  } cases[] = {
      {DayNumber(1000, 1, 1), DayNumber(9999, 1, 1), 1,
       ErrorText(CliErrorId::ImportSpanTooLong, "f.csv", 1, 2, FormatDateTime(DayNumber(1000, 1, 1)),
                 FormatDateTime(DayNumber(9999, 1, 1)),
                 std::int64_t{DayNumber(9999, 1, 1) - DayNumber(1000, 1, 1)} * 1440 + 1, 73050 * 1440)},
      {DayNumber(1800, 1, 1), DayNumber(2001, 1, 1), 1440,
       ErrorText(CliErrorId::ImportSpanTooLong, "f.csv", 1, 2, "1/1/1800", "1/1/2001",
                 DayNumber(2001, 1, 1) - DayNumber(1800, 1, 1) + 1, 73050)},
      {DayNumber(1801, 1, 1), DayNumber(2000, 1, 1), 1440, ""},
  };
  for (const auto& c : cases) {
    try {
      const RegularSeries series = PlaceOnGrid("f.csv", Rows({{c.first, 1.0F}, {c.last, 2.0F}}), c.minutes);
      EXPECT_EQ(c.error, "") << "accepted";
      // The last row lands in the last interval of the grid.
      EXPECT_EQ(series.values.back(), 2.0F);
    } catch (const Error& error) {
      EXPECT_EQ(error.description, c.error);
    }
  }
}

}  // namespace
}  // namespace quor::cli
