/*
 * Checks the reading of daily flow and stage text files: delimiters, date forms, gaps, repeated
 * and out-of-order dates, missing-value marks, and the warnings and errors that name the file and
 * line. For long files read in pieces, it checks that the ends-only reading agrees with the whole
 * reading on span and stage, and that lines cut across pieces read whole. Each test writes its
 * files into a ScratchFolder.
 */
#include "engine/analysis/text_series_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/dates.h"
#include "engine/core/error.h"
#include "tests/support/scratch_folder.h"

namespace quor {
namespace {

// Every case's series starts on this day.
const std::int32_t kJan1 = DayNumber(2000, 1, 1);

MissingIdentifierDictionary Identifiers() {
  MissingIdentifierDictionary identifiers;
  // With this key, both "-999" and "-999.0" count as missing when checking is on.
  identifiers.Add("-999", -999.0);
  return identifiers;
}

TEST(TextSeriesFileTest, ReadsDelimitersFieldsAndDays) {
  struct Case {
    const char* name;
    std::string text;
    bool check_missing;
    std::vector<float> flows;
    std::vector<float> stages;  // empty: no stage
  };
  // A day with no line stays 0, and a repeated date keeps its later value. A last line dated
  // before the one above it cuts the series at that date. "11,3" on a comma flow-only line is one
  // flow text, missing here because checking is on. "x" is not a number, and -901 is kept as it
  // is.
  const Case cases[] = {
      {"tab with stage", "1/1/2000\t10\t1.5\n1/2/2000\t11\t1.6\n", false, {10, 11}, {1.5F, 1.6F}},
      {"comma, flow only", "1/1/2000,10\n1/2/2000,11\n", false, {10, 11}, {}},
      {"blanks, several between fields",
       "1/1/2000    12.5     3.25\n 1/2/2000 13 4 \n",
       false,
       {12.5F, 13},
       {3.25F, 4}},
      {"blanks, one between two fields", "1/1/2000 12.5\n1/2/2000 13\n", false, {12.5F, 13}, {}},
      {"a missing day stays 0", "1/1/2000,10\n1/3/2000,12\n", false, {10, 0, 12}, {}},
      {"a repeated day keeps the last value", "1/1/2000,10\n1/2/2000,11\n1/2/2000,15\n", false, {10, 15}, {}},
      {"the last line ends the series", "1/1/2000,10\n1/3/2000,12\n1/2/2000,11\n", false, {10, 11}, {}},
      {"windows line endings, trailing empty line", "1/1/2000,10\r\n1/2/2000,11\r\n\r\n", false, {10, 11}, {}},
      {"date forms", "2000-01-01,1\n02JAN2000,2\n01/03/2000,3\n", false, {1, 2, 3}, {}},
      {"third field on a flow-only line is flow text", "1/1/2000,10\n1/2/2000,11,3\n", true, {10, -901}, {}},
      {"missing values by identifier, text and -901",
       "1/1/2000,-999.0,x\n1/2/2000,-901,-999\n1/3/2000,5,6\n",
       true,
       {-901, -901, 5},
       {-901, -901, 6}},
  };
  ScratchFolder folder;
  const MissingIdentifierDictionary identifiers = Identifiers();
  const MissingValueTest test(&identifiers);
  for (const Case& c : cases) {
    const std::string file = folder.Write("series.txt", c.text);
    // Passing no test turns missing-value checking off.
    const TextSeries series = ReadTextSeriesFile(file, c.check_missing ? &test : nullptr);
    EXPECT_EQ(series.flow.first_day, kJan1) << c.name;
    EXPECT_EQ(series.flow.values, c.flows) << c.name;
    EXPECT_EQ(series.has_stage, !c.stages.empty()) << c.name;
    EXPECT_EQ(series.stage.values, c.stages) << c.name;
    // The check's reading of the first and last line alone finds the same span and stage.
    const TextSeries ends = ReadTextSeriesEnds(file, c.check_missing ? &test : nullptr);
    EXPECT_EQ(ends.flow.first_day, series.flow.first_day) << c.name;
    EXPECT_EQ(ends.flow.LastDay(), series.flow.LastDay()) << c.name;
    EXPECT_EQ(ends.has_stage, series.has_stage) << c.name;
  }
}

// What used to pass unsaid is said, with file and line; the values are those read before.
TEST(TextSeriesFileTest, WarnsOfOrderGapsAndAByteOrderMark) {
  struct Case {
    std::string text;
    std::vector<float> flows;
    std::vector<std::string> warnings;
  };
  ScratchFolder folder;
  const std::string file = (folder.path / "odd.txt").string();
  // A byte order mark, a repeated date and a gap each give one warning. The out-of-order last line
  // gives three: the gap before 1/3, the date out of order, and the cut of the series. The values
  // read stay as in the first test.
  const Case cases[] = {
      {"1/1/2000,10\n1/2/2000,11\n", {10, 11}, {}},
      {"\xEF\xBB\xBF"
       "1/1/2000,10\n1/2/2000,11\n",
       {10, 11},
       {ErrorText(ErrorId::TextByteOrderMark, file)}},
      {"1/1/2000,10\n1/2/2000,11\n1/2/2000,15\n",
       {10, 15},
       {ErrorText(ErrorId::TextDateRepeated, file, 3, "1/2/2000", 2)}},
      {"1/1/2000,10\n1/4/2000,12\n",
       {10, 0, 0, 12},
       {ErrorText(ErrorId::TextDaysWithoutLine, file, 1, 2, 2, "1/2/2000", "1/3/2000")}},
      {"1/1/2000,10\n1/3/2000,12\n1/2/2000,11\n",
       {10, 11},
       {ErrorText(ErrorId::TextDaysWithoutLine, file, 1, 2, 1, "1/2/2000", "1/2/2000"),
        ErrorText(ErrorId::TextDateOutOfOrder, file, 3, "1/2/2000", "1/3/2000", 2),
        ErrorText(ErrorId::TextLastLineCuts, file, 3, "1/2/2000", "1/3/2000")}},
  };
  for (const Case& c : cases) {
    folder.Write("odd.txt", c.text);
    const TextSeries series = ReadTextSeriesFile(file, nullptr);
    EXPECT_EQ(series.flow.values, c.flows) << c.text;
    EXPECT_EQ(series.warnings, c.warnings) << c.text;
  }
}

TEST(TextSeriesFileTest, GrowsAsFarAsADistantDate) {
  ScratchFolder folder;
  // The series grows across the whole century between the two dates, and every day in between
  // stays 0.
  const std::string file = folder.Write("far.txt", "1/1/1900,1\n1/1/2000,2\n");
  const TextSeries series = ReadTextSeriesFile(file, nullptr);
  const std::int32_t last = DayNumber(2000, 1, 1);
  ASSERT_EQ(series.flow.LastDay(), last);
  EXPECT_EQ(series.flow.At(last), 2.0F);
  EXPECT_EQ(series.flow.At(last - 1), 0.0F);
}

TEST(TextSeriesFileTest, NamesFileLineAndTextOfAFailingLine) {
  struct Case {
    std::string text;
    std::int64_t number;
    std::string message;
  };
  ScratchFolder folder;
  const std::string file = (folder.path / "bad.txt").string();
  const Case cases[] = {
      {"1/1/2000,10\n\n13/45/2000,11\n", 13, ErrorText(ErrorId::TextDateInvalid, file, 3, "13/45/2000")},
      {"1/1/2000,10\n1/2/2000,abc\n", 13, ErrorText(ErrorId::TextValueInvalid, file, 2, "abc")},
      {"1/1/2000,10\n1/2/2000,11,3\n", 13, ErrorText(ErrorId::TextValueInvalid, file, 2, "11,3")},
      {"1/1/2000\t10\t1\n1/2/2000\t11\n", 13, ErrorText(ErrorId::TextValueInvalid, file, 2, "")},
      {"1/2/2000,10\n1/1/2000,11\n", 9, ErrorText(ErrorId::TextDateBeforeFirst, file, 2, "1/1/2000")},
      {"\n", 7200, ErrorText(ErrorId::AsciiNoLines, file)},
  };
  for (const Case& c : cases) {
    folder.Write("bad.txt", c.text);
    try {
      ReadTextSeriesFile(file, nullptr);
      // Reaching this line means no error was thrown.
      ADD_FAILURE() << c.message;
    } catch (const Error& error) {
      EXPECT_EQ(error.number, c.number) << c.message;
      EXPECT_EQ(error.description, c.message);
    }
  }
}

// Long enough that only the first and last 64 KB are read for the ends.
std::string LongSeriesText(int days, const std::string& line_end) {
  std::string text;
  for (int day = 0; day < days; ++day) {
    // Each line is about 15 to 19 bytes, so 20000 lines come to well over twice 64 KB.
    text += FormatShortDate(kJan1 + day) + "\t" + std::to_string(day) + "\t1.5" + line_end;
  }
  return text;
}

TEST(TextSeriesFileTest, TheEndsOfALongFileAreThoseOfTheWholeReading) {
  ScratchFolder folder;
  const std::string file = (folder.path / "long.txt").string();
  const std::string body = LongSeriesText(20000, "\n");
  const struct Case {
    const char* name;
    std::string text;
  } cases[] = {
      {"plain", body},
      {"byte order mark, CRLF, blank lines at both ends",
       "\xEF\xBB\xBF\n\n" + LongSeriesText(20000, "\r\n") + "\r\n \n"},
      {"last line out of order", body + "1/5/2000\t1\t1\n"},
      {"no line end after the last", body.substr(0, body.size() - 1)},
  };
  for (const Case& c : cases) {
    folder.Write("long.txt", c.text);
    const TextSeries whole = ReadTextSeriesFile(file, nullptr);
    const TextSeries ends = ReadTextSeriesEnds(file, nullptr);
    EXPECT_EQ(ends.flow.first_day, whole.flow.first_day) << c.name;
    EXPECT_EQ(ends.flow.LastDay(), whole.flow.LastDay()) << c.name;
    EXPECT_EQ(ends.has_stage, whole.has_stage) << c.name;
    EXPECT_TRUE(ends.warnings.empty()) << c.name;
  }
  // A failing last line is named by its number in the whole file, as the whole reading names it.
  folder.Write("long.txt", body + "1/1/2060\tabc\t1\n");
  try {
    ReadTextSeriesEnds(file, nullptr);
    ADD_FAILURE() << "a value that is not a number was read";
  } catch (const Error& error) {
    EXPECT_EQ(error.description, ErrorText(ErrorId::TextValueInvalid, file, 20001, "abc"));
  }
}

// A long file is read in pieces: lines cut by a piece's end, and one longer than a piece, read whole.
TEST(TextSeriesFileTest, LinesAcrossThePiecesOfALongFileReadWhole) {
  ScratchFolder folder;
  const std::string file = (folder.path / "long.txt").string();
  constexpr int kDays = 20000;
  // Blanks before a value are trimmed; no line end follows the last line.
  const std::string last_line = FormatShortDate(kJan1 + kDays) + "\t" + std::string(100000, ' ') + "7\t2.5";
  for (const std::string line_end : {"\n", "\r\n"}) {
    folder.Write("long.txt", LongSeriesText(kDays, line_end) + last_line);
    const TextSeries series = ReadTextSeriesFile(file, nullptr);
    ASSERT_EQ(series.flow.values.size(), kDays + 1U);
    ASSERT_EQ(series.stage.values.size(), kDays + 1U);
    for (int day = 0; day < kDays; ++day) {
      const auto at = static_cast<std::size_t>(day);
      if (series.flow.values[at] != static_cast<float>(day) || series.stage.values[at] != 1.5F) {
        ADD_FAILURE() << "day " << day << " reads " << series.flow.values[at] << ", " << series.stage.values[at];
        // Stops at the first wrong day rather than reporting thousands of failures.
        break;
      }
    }
    EXPECT_EQ(series.flow.values.back(), 7.0F);
    EXPECT_EQ(series.stage.values.back(), 2.5F);
    EXPECT_TRUE(series.warnings.empty());
  }
}

}  // namespace
}  // namespace quor
