/*
 * Checks the data-set class around a flow record: reading a record specification from XML and
 * writing it back, telling missing values by text and by number, scanning day windows for missing
 * flow and stage, rounding, water-year and season bounds, counting missing water years, the
 * summary dump, and interpolation with its errors. Most tests build their data set with
 * DataSetOver, which gives a constant flow over a closed day range and no stage. It then clears
 * the bounds, so each test sets its own water-year limits from the whole record.
 */
#include "engine/analysis/qz_data.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <utility>

#include "engine/analysis/missing_value_test.h"
#include "engine/core/dates.h"
#include "engine/core/error.h"
#include "engine/core/number_format.h"

#include "tests/support/expect_error.h"
#include "tests/support/flow_regime_records.h"
#include "tests/support/xml_text.h"

namespace quor {
namespace {

// A data set of constant flow over whole days from `first` to `last`.
QZData DataSetOver(std::int32_t first, std::int32_t last, FlowRegimeRecord record = {}) {
  QZData data(std::move(record));
  // The count is last - first + 1 because both ends are kept: first 10 and last 13 give four days
  // of 1.0. The empty second series means the data set has no stage.
  data.SetSeries(DailySeries{first, std::vector<float>(static_cast<std::size_t>(last - first + 1), 1.0F)}, {});
  // Bounds are cleared after the series is set, so no test starts from limits left over by the
  // series.
  data.ClearBounds();
  return data;
}

// The source gives each of the A, B and F parts once. The written record repeats each part for
// flow and for stage, writes "TRUE" as "true" and adds active="true".
TEST(QZDataTest, ReadsAndWritesTheRecordSpecification) {
  pugi::xml_document source;
  source.load_string(
      "<FileLocations ID=\"4\" reference=\"TRUE\"><Identifier>Existing</Identifier>"
      "<TimeSeriesRecordFile>flows.rkv</TimeSeriesRecordFile>"
      "<RKVinfo Apart=\"RIVER\" Bpart=\"GAUGE\" Fpart=\"OBS\" CpartFlow=\"FLOW\" CpartStage=\"STAGE\"/>"
      "</FileLocations>");
  QZData data;
  data.ReadSpecsFrom(source.document_element());
  EXPECT_TRUE(data.Record().Active());
  EXPECT_TRUE(data.IsReference());
  EXPECT_TRUE(data.Record().Valid());
  EXPECT_TRUE(data.HasStageData());
  EXPECT_FALSE(data.HasRatingCurve());
  // The first data label is the CpartFlow text.
  EXPECT_EQ(data.DataLabel1(), "FLOW");
  pugi::xml_document written;
  EXPECT_EQ(Xml(data.Record().AsXML(written)),
            "<FileLocations active=\"true\" reference=\"true\" ID=\"4\"><Identifier>Existing</Identifier>"
            "<TimeSeriesRecordFile>flows.rkv</TimeSeriesRecordFile>"
            "<RKVinfo CpartFlow=\"FLOW\" CpartStage=\"STAGE\" ApartFlow=\"RIVER\" ApartStage=\"RIVER\" "
            "BpartFlow=\"GAUGE\" BpartStage=\"GAUGE\" FpartFlow=\"OBS\" FpartStage=\"OBS\"/></FileLocations>");
}

TEST(QZDataTest, MissingValueTestComparesTextAndNumbers) {
  QZData data;
  auto identifiers = std::make_shared<MissingIdentifierDictionary>();
  identifiers->Add("-999", -999.0);
  identifiers->Add("NA", 0.0);
  // Numeric keys in forms no value is written in: the text itself and every text of its number match.
  identifiers->Add("+5", 5.0);
  identifiers->Add("1d2", 100.0);
  data.SetMissingDataIdentifiers(identifiers);
  // "abc" and "" are not numbers and count as missing, and -901 counts as missing with no key.
  // "5.0" matches the key "+5" by its number 5, and "100" matches "1d2" by its number 100. "12.5",
  // "-998", "+6" and "1d3" match neither a key's text nor its number.
  const std::pair<const char*, bool> cases[] = {
      {"-999.0", true}, {"-999", true}, {"NA", true},  {"abc", true},   {"-901", true},  {"", true},    {"+5", true},
      {"5.0", true},    {"1d2", true},  {"100", true}, {"12.5", false}, {"-998", false}, {"+6", false}, {"1d3", false},
  };
  for (const auto& [text, missing] : cases) EXPECT_EQ(data.IsMissingValue(text), missing) << text;

  // Stored values are replaced only when their standard text is exactly an identifier.
  identifiers->Add("-999.0", -999.0);
  // Only "-999.0" is now a key. The stored -999 is not replaced, because its standard text is not
  // that key; adding "-999" back makes it -901. The 5.0 stays, since "+5" is not its standard
  // text.
  identifiers->Remove("-999");
  DailySeries series{100, {-999.0F, 5.0F}};
  data.MarkIdentifiers(series, 100, 101);
  EXPECT_EQ(series.values, (std::vector<float>{-999.0F, 5.0F}));
  identifiers->Add("-999", -999.0);
  data.MarkIdentifiers(series, 100, 101);
  EXPECT_EQ(series.values, (std::vector<float>{-901.0F, 5.0F}));
}

TEST(QZDataTest, IdentifierTestAgreesWithTheValuesTextAroundEveryKey) {
  // Keys whose number needs more digits than the text keeps, exponent forms, zero, and texts that no
  // value is written as; every value within 40 steps of each key's number is tested against its text.
  const char* const keys[] = {"0.1234568", "1.000001", "-99", "1E+07", "1.5E-05", "0", "-99.0", "1e7", "NA"};
  MissingIdentifierDictionary identifiers;
  // Every key maps to 0, because only membership is under test.
  for (const char* key : keys) identifiers.Add(key, 0.0);
  const MissingValueTest test(&identifiers);
  constexpr float kInfinity = std::numeric_limits<float>::infinity();
  // The starting numbers are each key's nearest float, both zeros, and 9999999, which sits just
  // below the 1E+07 key.
  for (const float number : {0.1234568F, 1.000001F, -99.0F, 1E+07F, 1.5E-05F, 0.0F, -0.0F, 9999999.0F}) {
    float value = number;
    // Walks 40 representable floats below the number, so the next loop covers 81 values centred on
    // it.
    for (int step = 0; step < 40; ++step) value = std::nextafter(value, -kInfinity);
    for (int step = 0; step <= 80; ++step, value = std::nextafter(value, kInfinity)) {
      // The test by number must agree with a text lookup of the value's standard text at every one
      // of these values.
      EXPECT_EQ(test.IsIdentifier(value), identifiers.Exists(SingleText(value))) << SingleText(value);
    }
  }
  EXPECT_TRUE(test.IsIdentifier(-0.0F));
  // NaN is never an identifier, whatever the keys.
  EXPECT_FALSE(test.IsIdentifier(std::numeric_limits<float>::quiet_NaN()));
}

TEST(QZDataTest, ScansWindowsForMissingFlowAndStage) {
  QZData data;
  // Both series start at day 10: flow is missing at day 11 and stage at day 12.
  data.SetSeries(DailySeries{10, {1, -901, 3, 4}}, DailySeries{10, {1, 2, -901, 4}});
  // Scanning finds nothing until missing-value checking is turned on.
  EXPECT_FALSE(data.ScanMissing(10, 13).flow);  // not checking
  data.SetCheckMissing(true);
  const MissingFlags both = data.ScanMissing(10, 13);
  EXPECT_TRUE(both.flow);
  EXPECT_TRUE(both.stage);
  // Days 12 and 13 hold flows 3 and 4, but the stage at day 12 is -901.
  EXPECT_FALSE(data.ScanMissing(12, 13).flow);
  EXPECT_TRUE(data.ScanMissing(12, 13).stage);
  EXPECT_FALSE(data.AnyMissingInRange(data.FlowSeries(), 12, 13));
  // Day 14 lies past the last day, 13, and a window reaching it counts as missing.
  EXPECT_TRUE(data.AnyMissingInRange(data.FlowSeries(), 12, 14));  // beyond the last day
}

TEST(QZDataTest, RoundItRoundsHalvesUp) {
  // Halves go toward +infinity, not away from zero: -2.5 gives -2.0 and 2.5 gives 3.0, while -2.6
  // gives -3.0.
  const std::tuple<float, int, float> cases[] = {
      {2.345F, 2, 2.35F}, {-2.5F, 0, -2.0F}, {-2.6F, 0, -3.0F}, {2.5F, 0, 3.0F}, {0.1234565F, 6, 0.123457F},
  };
  for (const auto& [number, places, expected] : cases) {
    EXPECT_EQ(QZData::RoundIt(number, places), expected) << number << " at " << places;
  }
}

TEST(QZDataTest, WaterYearBoundsFollowTextsAndLookDays) {
  // Water years 1986 to 1995 in full.
  QZData data = DataSetOver(DayNumber(1985, 10, 1), DayNumber(1995, 9, 30));
  // The unreadable last year leaves the last bound at the record's final water year, 1995.
  data.SetWaterYearBounds("1990", "not a year", 0, 0);
  EXPECT_EQ(data.FirstWaterYear(), 1990);
  EXPECT_EQ(data.LastWaterYear(), 1995);

  data.ClearBounds();
  // The 5 pushes the end of water year 1993 into 1994, which the record still covers, so the last
  // water year becomes 1994.
  data.SetWaterYearBounds("", "1993", 5, 0);  // 30 Sep 1993 + 5 is before the record's end
  EXPECT_EQ(data.LastWaterYear(), 1994);
  data.ClearBounds();
  // With no year texts, the 3 carries the record's last day into water year 1996, and that is what
  // the test expects.
  data.SetWaterYearBounds("", "", 0, 3);  // 30 Sep 1995 + 3 is after it
  EXPECT_EQ(data.LastWaterYear(), 1996);
}

TEST(QZDataTest, SeasonWaterYearOfAWinterSeason) {
  QZData data = DataSetOver(DayNumber(1990, 10, 1), DayNumber(1995, 9, 30));
  MonthDay from;
  MonthDay to;
  from.SetMonthDay("11/15");
  to.SetMonthDay("3/15");
  // The season crosses 1 October, so water year 1992's season opens in calendar 1991.
  data.SetSeasonBounds(from, to);
  EXPECT_EQ(FormatShortDate(data.SeasonStartDay(1992)), "11/15/1991");
  EXPECT_EQ(FormatShortDate(data.SeasonEndDay(1992)), "3/15/1992");
  QZ record;
  // 20 Oct 1991 falls in water year 1992 but before that year's 15 November start, so it belongs
  // to the 1991 season.
  record.SetCalendarDate(DateSerial(1991, 10, 20));  // water year 1992, before its season
  EXPECT_EQ(data.SeasonWaterYear(record), 1991);
}

TEST(QZDataTest, MarksMissingWaterYearsOfAResultSet) {
  QZData data = DataSetOver(DayNumber(1990, 10, 1), DayNumber(1995, 9, 30));
  QZArray records(3);
  records[0].SetCalendarDate(DateSerial(1991, 5, 1));
  // -901 marks the 1991 record missing.
  records[0].SetQ(-901.0F);
  records[1].SetCalendarDate(DateSerial(1992, 5, 1));
  records[1].SetQ(5.0F);
  records[2].SetCalendarDate(DateSerial(1993, 5, 1));
  records[2].SetQ(6.0F);
  // With checking off, the three records give 3 with true; with false the result is 5, the number
  // of water years the record spans (1991 to 1995).
  EXPECT_EQ(data.SetMissingWYFromQZIn(records, true), 3);
  EXPECT_EQ(data.SetMissingWYFromQZIn(records, false), 5);
  data.SetCheckMissing(true);
  data.MissingWY().Add(1993, {});
  // With checking on, 1991's -901 and the pre-marked 1993 leave only 1992 counted.
  EXPECT_EQ(data.SetMissingWYFromQZIn(records, true), 1);
  EXPECT_EQ(data.GetAllMissingWY(), "1993, 1991");
}

TEST(QZDataTest, SummaryDumpWritesZeroForANegativeValidCount) {
  FlowRegimeRecord record = RecordNamed("Existing");
  record.RKVInfo().append_attribute("starting").set_value("10/1/1990");
  QZData data = DataSetOver(DayNumber(1990, 10, 1), DayNumber(1992, 9, 30), record);
  pugi::xml_document document;
  // The valid count of -1 is written as validwy="0". Ending is empty because the record gives only
  // a starting attribute. The water-year range 1991 to 1992 comes from the series.
  const pugi::xml_node dump = data.GetDataSetSummaryDump(document, tsEntireRecord, "Spawning", -1, {});
  EXPECT_EQ(Xml(dump),
            "<DataSet qzdata=\"Existing\" starting=\"10/1/1990\" ending=\"\">\r\n"
            "<Relationship name=\"Spawning\" validwy=\"0\" missingwy=\"\">\r\n"
            "<WaterYearRange wystart=\"1991\" wyend=\"1992\">\r\n</WaterYearRange>\r\n</Relationship>\r\n</DataSet>");
  pugi::xml_document other;
  // True is written as reference="-1".
  EXPECT_EQ(Xml(data.NewOutputTSElt(other, true)), "<dataset id=\"Existing\" reference=\"-1\"/>");
}

TEST(QZDataTest, InterpolatesAndRefusesDegenerateRanges) {
  QZData data;
  EXPECT_FLOAT_EQ(data.LinearInterpolate(1, 3, 10, 30, 2), 20.0F);
  // The end points may come in either order.
  EXPECT_FLOAT_EQ(data.LinearInterpolate(3, 1, 30, 10, 1.5F), 15.0F);
  // Equal x ends with equal y give that y, while equal x ends with different y raise error 1103.
  EXPECT_FLOAT_EQ(data.LinearInterpolate(2, 2, 7, 7, 2), 7.0F);
  ExpectError([&] { data.LinearInterpolate(2, 2, 7, 8, 2); }, 1103, ErrorText(ErrorId::InterpolationRange));
  // An x outside the range 1 to 3 raises 1105 rather than extrapolating.
  ExpectError([&] { data.LinearInterpolate(1, 3, 10, 30, 3.5F); }, 1105, ErrorText(ErrorId::InterpolationArgument));
  // Reading from a file is refused with the obsolete-entry error.
  ExpectError([&] { data.ReadFromFile("old.txt"); }, kObjectErrorBase + 5, ErrorText(ErrorId::ObsoleteEntry));
}

}  // namespace
}  // namespace quor
