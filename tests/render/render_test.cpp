/*
 * Tests the rendering of the results, data summary, report and arrays XML documents into HTML
 * pages through XSLT stylesheets. Most tests render a fixture from the render test-data folder,
 * with DataDirectory() as the stylesheet folder, then cut the page into sections with Between and
 * count marks with Occurrences. RenderFileTest writes documents and stylesheets into a scratch
 * folder to check where the HTML is written and how a stylesheet href is resolved. It also checks
 * that every failure is thrown as an Error whose number and description come from one ErrorId.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "editor/render/xslt_renderer.h"
#include "engine/core/data_directory.h"
#include "engine/core/error.h"
#include "tests/support/scratch_folder.h"

namespace quor::render {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// QUOR_TEST_DATA_DIR comes from the build. The fixture documents live in its render subfolder.
const std::filesystem::path kFixtures = std::filesystem::path(QUOR_TEST_DATA_DIR) / "render";

// Renders anew on every call; no page is kept between tests or cases.
std::string RenderFixture(const std::string& name) { return RenderHtml(kFixtures / name, DataDirectory()); }

// The part of `html` from the first `from` up to the next `to` (to the end when there is none).
std::string Between(const std::string& html, const std::string& from, const std::string& to) {
  // The result starts at `from` and keeps it. For example, Between("a<h2>X</h2><h2>Y", "<h2>X",
  // "<h2>Y") finds start 1 and end 11, giving "<h2>X</h2>".
  const std::size_t start = html.find(from);
  if (start == std::string::npos) return {};
  // The search for `to` begins after `from`, so a `to` that equals or starts like `from` finds the
  // next occurrence, not this one.
  const std::size_t end = html.find(to, start + from.size());
  return html.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

std::size_t Occurrences(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  // Counting resumes after the whole match, so matches never overlap: "aaaa" holds "aa" twice, not
  // three times.
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
  return count;
}

// Every relationship section must name all three regimes and carry exactly one reference badge.
TEST(RenderResultsTest, ShowsEveryRelationshipWithEveryRegime) {
  const std::string html = RenderFixture("quoroutput.xml");
  const std::vector<std::string> relationships{"Spring pulse flow", "Summer low flow", "Fall recession rate",
                                               "Bankfull flow frequency", "Floodplain inundation"};
  const std::vector<std::string> regimes{"Existing conditions", "Alt A - spring release", "Alt B - diversion"};
  for (std::size_t i = 0; i < relationships.size(); ++i) {
    // A section ends at the next relationship's heading, or at </main> for the last one.
    const std::string section = Between(html, "<h2>" + relationships[i],
                                        i + 1 < relationships.size() ? "<h2>" + relationships[i + 1] : "</main>");
    // An empty section means the heading was not found, so the regime checks would be meaningless
    // and the test stops.
    ASSERT_FALSE(section.empty()) << relationships[i];
    for (const auto& regime : regimes) EXPECT_THAT(section, HasSubstr(regime)) << relationships[i];
    EXPECT_EQ(Occurrences(section, "class=\"badge\">reference"), 1U) << relationships[i];
  }
  EXPECT_THAT(html, HasSubstr("Flow (cfs)"));
  EXPECT_THAT(html, HasSubstr("Stage (ft)"));
}

TEST(RenderResultsTest, ShowsComparisonsMissingValuesAndFailures) {
  const std::string html = RenderFixture("quoroutput.xml");
  const std::string pulse = Between(html, "<h2>Spring pulse flow", "<h2>Summer low flow");
  // The comparison shows a value with a thousands separator, a signed difference, a signed
  // percentage, and both the enhance and the degrade marker.
  EXPECT_THAT(pulse, HasSubstr("2,025"));
  EXPECT_THAT(pulse, HasSubstr("+65"));
  EXPECT_THAT(pulse, HasSubstr("+3.21 %"));
  EXPECT_THAT(pulse, HasSubstr("▲ enhance"));
  EXPECT_THAT(pulse, HasSubstr("▼ degrade"));

  const std::string low_flow = Between(html, "<h2>Summer low flow", "<h2>Fall recession rate");
  EXPECT_THAT(low_flow, HasSubstr(">missing</span>"));
  EXPECT_THAT(low_flow, HasSubstr("not compared (missing value)"));
  EXPECT_THAT(low_flow, HasSubstr("not tracked"));
  // A missing value is shown in words; the raw -901 must not leak into the page.
  EXPECT_THAT(low_flow, Not(HasSubstr("-901")));

  const std::string recession = Between(html, "<h2>Fall recession rate", "<h2>Bankfull flow frequency");
  // Scoping to a regime's row (its name up to </tr>) keeps one regime's text from matching
  // another's.
  EXPECT_THAT(Between(recession, "Alt A - spring release", "</tr>"),
              HasSubstr("Evaluation failed: No data satisfying analysis criteria found"));
  EXPECT_THAT(Between(recession, "Alt B - diversion", "</tr>"), HasSubstr("no change"));

  const std::string lookup = Between(html, "<h2>Bankfull flow frequency", "<h2>Floodplain inundation");
  EXPECT_THAT(lookup, HasSubstr("18.75"));
  EXPECT_THAT(lookup, HasSubstr("+200 %"));
}

TEST(RenderResultsTest, ShowsConfidenceItemsPerAlternative) {
  const std::string html = RenderFixture("quoroutput.xml");
  const std::string confidence = Between(html, "<h2>Flow regimes and confidence tracking", "</table>");
  EXPECT_THAT(confidence, HasSubstr("Fish spawning habitat"));
  EXPECT_THAT(confidence, HasSubstr("Water temperature"));
  EXPECT_THAT(Between(confidence, "Alt A - spring release", "</tr>"), HasSubstr(">9.6<"));
  EXPECT_THAT(Between(confidence, "Alt B - diversion", "</tr>"), HasSubstr(">-101.8<"));
  // The confidence table must hold exactly four cells reading n/a.
  EXPECT_EQ(Occurrences(confidence, ">n/a<"), 4U);
}

TEST(RenderResultsTest, NamesTheBackgroundPictureOnScreenOnly) {
  const std::string html = RenderFixture("quoroutput.xml");
  EXPECT_THAT(html, HasSubstr("background-image: url(\"quor_stats_background.bmp\")"));
  EXPECT_THAT(html, HasSubstr("@media print"));
  // No "://" anywhere, so the page holds no absolute URL; the background is a bare file name.
  EXPECT_THAT(html, Not(HasSubstr("://")));
}

TEST(RenderDataSummaryTest, ListsValidAndMissingWaterYearsPerRelationship) {
  const std::string html = RenderFixture("quordatasummary.xml");
  EXPECT_THAT(html, HasSubstr("Green River study.quor"));
  const std::string pulse = Between(html, "<h2>Spring pulse flow", "<h2>Summer low flow");
  // Both the missing years and the count must appear in this regime's row.
  EXPECT_THAT(Between(pulse, "Alt B - diversion", "</tr>"), HasSubstr("1962, 1977"));
  EXPECT_THAT(Between(pulse, "Alt B - diversion", "</tr>"), HasSubstr(">38<"));
  EXPECT_THAT(Between(pulse, "Alt A - spring release", "</tr>"), HasSubstr(">none<"));
  EXPECT_THAT(html, HasSubstr("water year 1977"));
  EXPECT_THAT(html, HasSubstr("water year 1987 (from the prior relationship"));
  const std::string recession = Between(html, "<h2>Fall recession rate", "<h2>Bankfull flow frequency");
  // Alt A must be absent from the recession section.
  EXPECT_THAT(recession, Not(HasSubstr("Alt A - spring release")));
  // Exactly four relationship headings in the whole summary.
  EXPECT_EQ(Occurrences(html, "<h2>"), 4U);
}

TEST(RenderReportTest, SaysEachRelationshipInWords) {
  const std::string html = RenderFixture("quorreport.xml");
  EXPECT_THAT(html, HasSubstr("Green River flow study"));
  EXPECT_THAT(html, HasSubstr("/GREEN R/BELOW DAM/FLOW//1DAY/OBS/"));
  EXPECT_THAT(html, HasSubstr("checked; -901, -99, -999 mark missing values"));
  EXPECT_THAT(html, HasSubstr("flow frequency: Weibull; flow duration: California"));
  // Report sections are cut from the title followed by its <span up to </section>, not by <h2>
  // headings.
  const std::string pulse = Between(html, "Spring pulse flow<span", "</section>");
  EXPECT_THAT(pulse, HasSubstr("from 04/01 to 04/05"));
  EXPECT_THAT(
      pulse,
      HasSubstr("3 days; for each window compute the minimum, then from the computed values select the maximum"));
  EXPECT_THAT(pulse, HasSubstr("exceeded 25 % of the years, from a flow-frequency analysis (the 4-year high flow)"));
  const std::string recession = Between(html, "Fall recession rate<span", "</section>");
  EXPECT_THAT(recession, HasSubstr("falling stage change of at most 0.1 ft over 2 days"));
  EXPECT_THAT(recession, HasSubstr("the water year of the result of relationship “Spring pulse flow”"));
  const std::string bankfull = Between(html, "Bankfull flow frequency<span", "</section>");
  EXPECT_THAT(bankfull, HasSubstr("reverse lookup: the exceedance of a flow of 5000 cfs"));
  EXPECT_THAT(bankfull, HasSubstr("1 day; for each window compute the 50 % value (user defined)"));
  EXPECT_THAT(bankfull, HasSubstr("Side channels</strong>: Connected side channels"));
  EXPECT_THAT(html, HasSubstr("Fall recession rate (intersect)"));
}

TEST(RenderArraysTest, MarksTheSelectedFrequencyRowAndShowsTheSeasons) {
  const std::string html = RenderFixture("arrays.xml");
  EXPECT_THAT(html, HasSubstr("Missing water years: 1989"));
  const std::string table = Between(html, "<h2>Frequency analysis", "</table>");
  // Exactly one row of the frequency table is marked selected, and the next checks read inside
  // that row.
  EXPECT_EQ(Occurrences(table, "<tr class=\"selected\">"), 1U);
  const std::string selected = Between(table, "<tr class=\"selected\">", "</tr>");
  EXPECT_THAT(selected, HasSubstr("2,025"));
  EXPECT_THAT(selected, HasSubstr("25 %"));
  EXPECT_THAT(selected, HasSubstr("◀ selected"));
  const std::string season = Between(html, "Water year 1989", "</div>");
  EXPECT_THAT(season, HasSubstr("Trials"));
  // A row is found by its date cell, so the missing mark must lie in that row.
  EXPECT_THAT(Between(season, ">4/3/1989<", "</tr>"), HasSubstr(">missing<"));
  EXPECT_EQ(Occurrences(season, "after the season"), 2U);
}

// Each stylesheet draws its charts as inline SVG: the right number of marks, and labelled axes.
TEST(RenderChartsTest, EachStylesheetDrawsItsChartsWithLabelledAxes) {
  // Each case counts one kind of mark in one part of one rendered page and checks the axis and
  // caption texts listed.
  struct Case {
    const char* document;
    const char* from;  // the part of the page the chart belongs to
    const char* to;
    const char* mark;  // what one bar or point is drawn as
    std::size_t marks;
    std::vector<std::string> labels;
  };
  // The data-summary cases end at "Alt A - spring release", so only the rows before it are
  // counted. "class=\"year " with its trailing space also matches "class=\"year missing\"", so the
  // 50 includes the one missing year.
  const std::vector<Case> cases = {
      {"quoroutput.xml",
       "<h2>Spring pulse flow",
       "<h2>Summer low flow",
       "<rect class=\"bar\"",
       2,
       {"Change against the reference Existing conditions (%)", ">Alternative<"}},
      {"quoroutput.xml", "<h2>Summer low flow", "<h2>Fall recession rate", "<rect class=\"bar\"", 1, {"no comparison"}},
      {"quoroutput.xml", "<h2>Fall recession rate", "<h2>Bankfull flow frequency", "<rect class=\"bar\"", 1, {}},
      {"quoroutput.xml", "<h2>Bankfull flow frequency", "<h2>Floodplain inundation", "<rect class=\"bar\"", 2, {}},
      {"quordatasummary.xml", "<h2>Spring pulse flow", "Alt A - spring release", "class=\"year ", 50, {">Water year<"}},
      {"quordatasummary.xml", "<h2>Spring pulse flow", "Alt A - spring release", "class=\"year missing\"", 1, {}},
      {"arrays.xml",
       "<h2>Frequency analysis",
       "</svg>",
       "<circle class=\"point\"",
       4,
       {"Chance of exceedance (%), normal-probability scale", "Flow (flow units)",
        "selected: 2,025 flow units at 25 %"}},
      {"arrays.xml", "<h2>Frequency analysis", "</svg>", "<circle class=\"selected-point\"", 1, {}},
      {"arrays.xml",
       "<svg class=\"chart annual-chart\"",
       "</svg>",
       "<rect class=\"bar\"",
       4,
       {">Water year<", "Flow (flow units)"}},
      {"arrays.xml", "<svg class=\"chart annual-chart\"", "</svg>", "class=\"missing-mark\"", 1, {}},
      {"quorreport.xml",
       "Bankfull flow frequency<span",
       "</svg>",
       "<circle class=\"point\"",
       3,
       {"Chance of exceedance (%)", "Eco-health value"}},
  };
  for (const Case& one : cases) {
    const std::string part = Between(RenderFixture(one.document), one.from, one.to);
    // The message names the document and the start text, so a failing case can be found in the
    // list.
    ASSERT_FALSE(part.empty()) << one.document << ": " << one.from;
    EXPECT_THAT(part, HasSubstr("<svg")) << one.document << ": " << one.from;
    // A case with no labels only counts marks.
    EXPECT_EQ(Occurrences(part, one.mark), one.marks) << one.document << ": " << one.from << ": " << one.mark;
    for (const auto& label : one.labels) EXPECT_THAT(part, HasSubstr(label)) << one.document << ": " << one.from;
  }
}

TEST(RenderResultsTest, SaysTheRecurrenceAndLinksTheArraysPages) {
  const std::string html = RenderFixture("quoroutput.xml");
  const std::string pulse = Between(html, "<h2>Spring pulse flow", "<h2>Summer low flow");
  // The recurrence is given in years and as a percent chance per year.
  EXPECT_THAT(pulse, HasSubstr("the 4-year high flow (25 % chance of exceedance each year)"));
  // The arrays link is relative and percent-encodes the spaces in the regime and relationship
  // names.
  EXPECT_THAT(pulse, HasSubstr("href=\"Arrays/Alt%20B%20-%20diversion_Spring%20pulse%20flow.html\""));
  // The minus sign is U+2212, not an ASCII hyphen, so a hyphen would not match.
  EXPECT_THAT(Between(pulse, "Alt B - diversion</td>", "</tr>"), HasSubstr("−33.95 %"));
  EXPECT_THAT(Between(pulse, "Alt B - diversion</td>", "</tr>"), HasSubstr("lower"));
  // This section must not have a "Computation arrays:" entry.
  EXPECT_THAT(Between(html, "<h2>Summer low flow", "<h2>Fall recession rate"), Not(HasSubstr("Computation arrays:")));
}

TEST(RenderDataSummaryTest, GroupsMissingYearsByReason) {
  const std::string html = RenderFixture("quordatasummary.xml");
  const std::string pulse = Between(html, "<h2>Spring pulse flow", "<h2>Summer low flow");
  EXPECT_THAT(Between(pulse, "Alt B - diversion", "</tr>"),
              HasSubstr("days missing in the flow or stage series: 1962, 1977"));
  // Existing conditions has 49 valid years out of 50.
  EXPECT_THAT(Between(pulse, "Existing conditions", "</tr>"), HasSubstr(">49 of 50<"));
}

// scratch_ is declared before folder_, so it is constructed first and folder_ can copy its path.
class RenderFileTest : public ::testing::Test {
 protected:
  std::filesystem::path Write(const std::string& name, const std::string& text) const {
    return scratch_.Write(name, text);
  }

  // Binary mode returns the bytes unchanged, including the line ends.
  static std::string Read(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
  }

  ScratchFolder scratch_;
  const std::filesystem::path folder_ = scratch_.path;
};

// This stylesheet prints <p>beside</p> for any document, so the output shows which stylesheet was
// used.
constexpr const char* kTinyStylesheet =
    "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
    "<xsl:output method=\"html\"/><xsl:template match=\"/\"><p>beside</p></xsl:template></xsl:stylesheet>";

TEST_F(RenderFileTest, WritesBesideTheDocumentAndReplacesEarlierOutput) {
  const auto document = Write("run/quoroutput.xml", Read(kFixtures / "quoroutput.xml"));
  // The HTML path is the document path with .html in place of .xml.
  const auto html = DefaultHtmlPath(document);
  EXPECT_EQ(html, folder_ / "run" / "quoroutput.html");
  Write("run/quoroutput.html", "old");
  RenderToFile(document, html, DataDirectory());
  EXPECT_THAT(Read(html), HasSubstr("Spring pulse flow"));
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder_ / "run")) {
    names.push_back(entry.path().filename().string());
  }
  // Exactly the document and its HTML remain, so the "old" file was replaced and nothing else was
  // written in that folder.
  EXPECT_THAT(names, ::testing::UnorderedElementsAre("quoroutput.xml", "quoroutput.html"));
}

// Quorstats.xsl exists beside doc.xml, and arrays.xsl exists in sub, one level above the nested
// document.
TEST_F(RenderFileTest, FindsTheStylesheetBesideTheDocumentBeforeTheInstalledOne) {
  Write("Quorstats.xsl", kTinyStylesheet);
  Write("sub/arrays.xsl", kTinyStylesheet);
  const auto document = Write("doc.xml", "<output/>");
  const auto nested = Write("sub/Arrays/doc.xml", "<arrays/>");
  const auto data = DataDirectory();
  struct Case {
    std::filesystem::path document;
    std::string href;
    std::filesystem::path expected;
  };
  // The cases show the lookup order. A plain or nonexistent absolute name is found beside the
  // document by its file name. A Windows path or file URL is found in the data directory by its
  // file name when nothing of that name is beside the document. A relative path with backslashes
  // is resolved from the document's folder, and an existing absolute path is used as given.
  const std::vector<Case> cases{
      {document, "Quorstats.xsl", folder_ / "Quorstats.xsl"},
      {document, "/nowhere/share/quor/Quorstats.xsl", folder_ / "Quorstats.xsl"},
      {document, "C:\\Program Files\\Quor\\report.xsl", data / "report.xsl"},
      {document, "file:///nowhere/datasummary.xsl", data / "datasummary.xsl"},
      {nested, "..\\arrays.xsl", folder_ / "sub/Arrays/../arrays.xsl"},
      {nested, (data / "arrays.xsl").string(), data / "arrays.xsl"},
  };
  for (const auto& c : cases) {
    const auto found = FindStylesheet(c.document, c.href, data);
    ASSERT_TRUE(found.has_value()) << c.href;
    EXPECT_EQ(*found, c.expected) << c.href;
  }
  // An unknown file name and an empty href both give no stylesheet.
  EXPECT_FALSE(FindStylesheet(document, "nosuch.xsl", data).has_value());
  EXPECT_FALSE(FindStylesheet(document, "", data).has_value());

  // The instruction names Quorstats.xsl, which exists beside the document as the tiny stylesheet,
  // so it wins over the installed one.
  const auto beside = Write("beside.xml", "<?xml-stylesheet type=\"text/xsl\" href=\"Quorstats.xsl\"?><output/>");
  EXPECT_THAT(RenderHtml(beside, data), HasSubstr("<p>beside</p>"));
}

TEST(StylesheetHrefTest, ReadsTheHrefOfAnXslInstruction) {
  struct Case {
    std::string data;
    std::optional<std::string> href;
  };
  // Attributes may come in any order, with single or double quotes, with spaces around = and with
  // tab separation. A non-XSL type, a missing href, an unclosed quote or a bare "href" give no
  // result.
  const std::vector<Case> cases{
      {"type=\"text/xsl\" href=\"Quorstats.xsl\"", "Quorstats.xsl"},
      {"href='C:\\Quor\\report.xsl'  type='text/xsl'", "C:\\Quor\\report.xsl"},
      {"type = \"text/xsl\"\thref = \"a b.xsl\"", "a b.xsl"},
      {"type=\"text/css\" href=\"style.css\"", std::nullopt},
      {"type=\"text/xsl\"", std::nullopt},
      {"type=\"text/xsl\" href=\"unclosed.xsl", std::nullopt},
      {"href", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(StylesheetHref(c.data), c.href) << c.data;
}

TEST_F(RenderFileTest, EmptyDocumentsSayWhatIsMissing) {
  struct Case {
    std::string document;
    std::string expected;
  };
  // Each stylesheet answers an empty document with a sentence saying what is missing. Every case
  // is written to the same empty.xml, replacing the one before.
  const std::vector<Case> cases{
      {"<?xml-stylesheet type=\"text/xsl\" href=\"datasummary.xsl\"?><Summary project=\"p.quor\"/>",
       "No flow regime was read"},
      {"<?xml-stylesheet type=\"text/xsl\" href=\"datasummary.xsl\"?><Summary><DataSets/></Summary>",
       "No relationship was evaluated successfully."},
      {"<?xml-stylesheet type=\"text/xsl\" href=\"Quorstats.xsl\"?><output><finalresults><units flow=\"cms\" "
       "stage=\"m\"/><datasetinfo/></finalresults></output>",
       "No flow regime was read."},
      {"<?xml-stylesheet type=\"text/xsl\" href=\"report.xsl\"?><QuorModel><Title>T</Title></QuorModel>",
       "The project has no relationships."},
      {"<?xml-stylesheet type=\"text/xsl\" href=\"arrays.xsl\"?><arrays/>",
       "This document holds no computation arrays."},
  };
  for (const auto& c : cases) {
    EXPECT_THAT(RenderHtml(Write("empty.xml", c.document), DataDirectory()), HasSubstr(c.expected)) << c.document;
  }
}

TEST_F(RenderFileTest, ReportsDocumentsThatCannotBeRendered) {
  const auto data = DataDirectory();
  // Runs the action and requires an Error whose number matches ErrorInfo(id) and whose description
  // equals the given text exactly. Returning without a throw is a failure.
  const auto expect_error = [](const auto& action, ErrorId id, const std::string& text) {
    try {
      action();
      ADD_FAILURE() << "no error; expected " << text;
    } catch (const Error& error) {
      EXPECT_EQ(error.number, ErrorInfo(id).number);
      EXPECT_EQ(error.description, text);
    }
  };

  const auto absent = folder_ / "absent.xml";
  expect_error([&] { RenderHtml(absent, data); }, ErrorId::RenderCannotRead,
               ErrorText(ErrorId::RenderCannotRead, absent.string()));

  // The only xml-stylesheet instruction comes after the root element and another instruction
  // precedes the root, so the document must count as having no stylesheet.
  const auto bare = Write("bare.xml", "<?other data?>\n<output/>\n<?xml-stylesheet type=\"text/xsl\" href=\"x.xsl\"?>");
  expect_error([&] { RenderHtml(bare, data); }, ErrorId::RenderNoStylesheet,
               ErrorText(ErrorId::RenderNoStylesheet, bare.string()));

  const auto lost = Write("lost.xml", "<?xml-stylesheet type=\"text/xsl\" href=\"nosuch.xsl\"?><output/>");
  // The message names the document, the href and the data directory searched.
  expect_error([&] { RenderHtml(lost, data); }, ErrorId::RenderStylesheetNotFound,
               ErrorText(ErrorId::RenderStylesheetNotFound, lost.string(), "nosuch.xsl", data.string()));

  const auto broken = Write("broken.xml",
                            "<?xml version=\"1.0\"?>\n<?xml-stylesheet type=\"text/xsl\" href=\"Quorstats.xsl\"?>\n"
                            "<output>\n<finalresults>\n</output>\n");
  expect_error([&] { RenderHtml(broken, data); }, ErrorId::RenderBadXml,
               ErrorText(ErrorId::RenderBadXml, broken.string(), 5,
                         "Opening and ending tag mismatch: finalresults line 4 and output"));

  Write("bad.xsl",
        "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">\n"
        "<xsl:template match=\"/\"><xsl:value-of select=\"((\"/></xsl:template>\n</xsl:stylesheet>\n");
  const auto uses_bad = Write("uses_bad.xml", "<?xml-stylesheet type=\"text/xsl\" href=\"bad.xsl\"?><output/>");
  try {
    RenderHtml(uses_bad, data);
    ADD_FAILURE() << "no error for a broken stylesheet";
  } catch (const Error& error) {
    EXPECT_EQ(error.number, 5);
    EXPECT_THAT(error.description,
                ::testing::StartsWith(ErrorText(ErrorId::RenderBadStylesheet, (folder_ / "bad.xsl").string(), "")));
    EXPECT_THAT(error.description, HasSubstr("line 2"));
  }

  const auto good = Write("good.xml", Read(kFixtures / "quordatasummary.xml"));
  // The folder does not exist, so writing fails, and the message carries the system text "No such
  // file or directory".
  const auto unwritable = folder_ / "no-such-folder" / "good.html";
  expect_error([&] { RenderToFile(good, unwritable, data); }, ErrorId::FileWriteFailed,
               ErrorText(ErrorId::FileWriteFailed, unwritable.string(), "No such file or directory"));
}

}  // namespace
}  // namespace quor::render
