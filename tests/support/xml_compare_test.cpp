/*
 * Checks the XML comparison helpers on small inline documents. SameValue is tried on a table of
 * text pairs at a relative tolerance of 1e-6. CompareDocuments is tried on two parsed trees, and
 * the expected report lines fix the path format. MaskDocument is tried on one document that has
 * time stamps, elapsed times and folders in attributes, text, comments and a processing
 * instruction. Parsed loads every document with the options the command-line tool uses, so
 * comments and instructions stay as nodes.
 */
#include "tests/support/xml_compare.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace quor {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

TEST(XmlCompareTest, NumbersAgreeWithinTheRelativeToleranceAndTextsExactly) {
  struct Case {
    const char* reference;
    const char* actual;
    bool same;
  };
  // 670.2380 is 0.0006 away from 670.2374, under 1e-6 of 670.238 (about 0.00067), so the pair
  // agrees. 670.24 is 0.0026 away, so it does not. 0 against 1e-7 fails because the allowance
  // scales with the larger magnitude, which leaves only 1e-13.
  const Case cases[] = {
      {"670.2374", "670.2374", true},
      {"3.", "3", true},
      {".50000", "0.5", true},
      {"670.2374", "670.2380", true},
      {"670.2374", "670.24", false},
      {"0", "0.0000001", false},
      {"-1", "1", false},
      {"Neg", "Pos", false},
      {"1976", "1976 ", false},
      {"", "0", false},
      {"nan", "nan", true},
      {"nan", "inf", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SameValue(c.reference, c.actual, 1e-6), c.same) << c.reference << " / " << c.actual;
  }
}

pugi::xml_document Parsed(const char* text) {
  pugi::xml_document document;
  // A parse failure fails the calling test, but the document is still returned, empty.
  EXPECT_TRUE(document.load_string(text, kCompareParseOptions));
  return document;
}

TEST(XmlCompareTest, NamesEveryDifferingValueAndMissingNodeWithItsPath) {
  const pugi::xml_document reference = Parsed("<r><d id='A' v='1.5'><q>10</q></d><d id='B' v='2'/><d id='C'/></r>");
  // The written side changes v by 0.1, adds x, writes 10.0 for 10 (the same number), drops B's v
  // and leaves out element C. The newline before q is whitespace only and is not compared.
  const pugi::xml_document written = Parsed("<r><d id='A' v='1.6' x='1'>\n<q>10.0</q></d><d id='B'/></r>");
  EXPECT_THAT(CompareDocuments(reference, written, 1e-6),
              ElementsAre("/r[1]/d[1]@v: reference \"1.5\", written \"1.6\"",
                          "/r[1]/d[1]@x: reference \"(none)\", written \"1\"",
                          "/r[1]/d[2]@v: reference \"2\", written \"(none)\"",
                          "/r[1]: reference \"3 nodes\", written \"2 nodes\""));
  // Identical texts match even at zero tolerance.
  EXPECT_THAT(CompareDocuments(reference, reference, 0.0), IsEmpty());
}

TEST(XmlCompareTest, MasksTimeStampsElapsedTimesAndFoldersButNotDates) {
  pugi::xml_document document = Parsed(
      "<?xml-stylesheet href='/tmp/run-1/data/a.xsl'?><r computed='12/12/2026 21:33'>"
      "<!--Generated 1/2/2026 01:02:03 by QuorEngine--><!--concluding: used 12.5 seconds-->"
      "<v date='6/1/1976'>/tmp/run-1/data and /tmp/run</v></r>");
  // The shorter folder is a prefix of the longer one. The expected values show /tmp/run-1/data
  // masked whole, not as {folder} followed by -1/data.
  MaskDocument(document, {"/tmp/run", "/tmp/run-1/data"});
  const pugi::xml_node root = document.child("r");
  EXPECT_STREQ(document.first_child().value(), "href='{folder}/a.xsl'");
  EXPECT_STREQ(root.attribute("computed").value(), "{time stamp}");
  EXPECT_THAT(root.first_child().value(), HasSubstr("Generated {time stamp} by"));
  EXPECT_STREQ(root.first_child().next_sibling().value(), "concluding: used {elapsed} seconds");
  // A date without a time of day is left as it is.
  EXPECT_STREQ(root.child("v").attribute("date").value(), "6/1/1976");
  EXPECT_STREQ(root.child_value("v"), "{folder} and {folder}");
}

}  // namespace
}  // namespace quor
