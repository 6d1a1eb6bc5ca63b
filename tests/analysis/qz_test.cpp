/*
 * Checks the single record class: its day count within the water year, the XML element it writes
 * in its number formats, and which values and flags a clone carries over.
 */
#include "engine/analysis/qz.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "engine/core/dates.h"

namespace quor {
namespace {

// Printed raw, with no indentation or line breaks, so the whole element compares as one string.
std::string Xml(pugi::xml_node node) {
  std::ostringstream text;
  node.print(text, "", pugi::format_raw);
  return text.str();
}

TEST(QZTest, CountsDaysOfTheWaterYearFromOctoberFirst) {
  const std::pair<SerialDate, std::int32_t> cases[] = {
      {DateSerial(1999, 10, 1), 1},
      {DateSerial(2000, 9, 30), 366},  // water year 2000 holds 29 February
      {DateSerial(2001, 9, 30), 365},
  };
  for (const auto& [date, expected] : cases) {
    QZ record;
    record.SetCalendarDate(date);
    EXPECT_EQ(record.DayOfWY(), expected) << FormatShortDate(DayNumberOf(date));
  }
}

TEST(QZTest, WritesRecordElementsWithTheirNumberForms) {
  pugi::xml_document document;
  QZ plain;
  plain.SetQ(3.0F);
  // With no date, stage or frequency set, only q is written, and the whole number 3 is written as
  // "3.".
  EXPECT_EQ(Xml(plain.AsXML(document)), "<qz><q>3.</q></qz>");

  QZ ranked;
  ranked.SetQ(12.5F);
  ranked.SetZ(1.25F);
  ranked.SetStageMeaningful(true);
  ranked.SetCalendarDate(DateSerial(1999, 10, 2));
  ranked.SetFreq(0.25F);
  // 2 Oct 1999 belongs to water year 2000. The rank is unset, so it is written empty, and a
  // frequency of 0.25 is written as ".25000".
  EXPECT_EQ(Xml(ranked.AsXML(document)),
            "<qz wy=\"2000\" date=\"10/2/1999\" rank=\"\" freq=\".25000\"><q>12.5</q><z>1.25</z></qz>");
  // Passing false leaves out the rank and frequency attributes.
  EXPECT_EQ(Xml(ranked.RecordElement(document, "value", false)),
            "<value wy=\"2000\" date=\"10/2/1999\"><q>12.5</q><z>1.25</z></value>");
}

TEST(QZTest, CloneCopiesValuesAndFlagsButNotRank) {
  QZ record;
  record.SetQ(4.0F);
  record.SetZ(2.0F);
  record.SetCalendarDate(DateSerial(2000, 1, 1));
  record.SetHasMissingDataZ(true);
  record.SetRank(3);
  record.SetUseFrequency(true);
  const QZ copy = record.Clone();
  EXPECT_EQ(copy.Q(), 4.0F);
  // The stage was never marked meaningful, so the clone's Z is 0 rather than 2.
  EXPECT_EQ(copy.Z(), 0.0F);  // the stage was not meaningful
  EXPECT_TRUE(copy.DateMeaningful());
  EXPECT_EQ(copy.CalendarDate(), record.CalendarDate());
  EXPECT_TRUE(copy.HasMissingDataZ());
  // Rank and use-frequency are not carried to the clone.
  EXPECT_FALSE(copy.RankSet());
  EXPECT_FALSE(copy.UseFrequency());
}

}  // namespace
}  // namespace quor
