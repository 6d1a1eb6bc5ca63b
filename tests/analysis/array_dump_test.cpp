// The computation-arrays document that the queries fill in, and its closing into files and stores.
#include "engine/analysis/array_dump.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <bit>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/analysis/arrays_document_text.h"
#include "engine/analysis/qz_data.h"
#include "engine/core/dates.h"
#include "engine/core/enumerations.h"
#include "engine/core/notifier.h"
#include "engine/model/xml_fields.h"
#include "engine/store/tolv_rkv_file.h"
#include "tests/support/expecting_notifier.h"
#include "tests/support/flow_regime_records.h"
#include "tests/support/scratch_folder.h"

namespace quor {
namespace {

// Nine water years (1990 to 1998) of daily flow rising a little every day, so that every season's peak
// is its last day and later years have larger values; stage is a tenth of the flow.
class ArrayDumpTest : public ::testing::Test {
 protected:
  void SetUp() override { data_.SetProjectName("Demo"); }
  // Stage is the flow divided by `stage_divisor`; a day given as missing has neither.
  void UseSeries(bool stage, float stage_divisor = 10.0F, std::optional<std::int32_t> missing_day = {}) {
    DailySeries flow{DayNumber(1989, 10, 1), {}};
    DailySeries stages{DayNumber(1989, 10, 1), {}};
    for (std::int32_t day = DayNumber(1989, 10, 1); day <= DayNumber(1998, 9, 30); ++day) {
      const bool missing = day == missing_day;
      flow.values.push_back(missing ? kMissingValue : static_cast<float>(day - flow.first_day) / 10.0F);
      stages.values.push_back(missing ? kMissingValue : flow.values.back() / stage_divisor);
    }
    data_.SetSeries(flow, stage ? stages : DailySeries{});
    MonthDay from;
    MonthDay to;
    from.SetMonthDay("06/01");
    to.SetMonthDay("06/10");
    data_.ClearBounds();
    data_.SetSeasonBounds(from, to);
    data_.SetWaterYearBounds("", "", 0, 0);
    data_.SetPlotPostionOptions(ppWeibull, ppWeibull);
    data_.SetPPGenConst();
  }

  void Start(const std::string& relationship = "REL 1") {
    data_.StartArrayDump(false, folder_.string(), relationship, "");
  }

  // One evaluation of each query kind.
  struct QueryKind {
    const char* name;
    std::function<QZArray(QZData&)> run;
  };
  static std::vector<QueryKind> QueryKinds() {
    return {
        {"plain mean", [](QZData& d) { return d.QueryPlain(false); }},
        {"plain peak", [](QZData& d) { return d.QueryPlain(true); }},
        {"plain days", [](QZData& d) { return d.QueryPlainDays(true); }},
        {"duration",
         [](QZData& d) {
           typDurationSpec doi;
           doi.DurationOfInundation = 3.0F;
           doi.DurComputeType = {dcMean, dcMean};
           return d.QueryByDuration(doi);
         }},
        {"duration days", [](QZData& d) { return d.QueryByDurationDays(2, dtAverageLow); }},
        {"change on flow", [](QZData& d) { return d.QueryByChange(0.5F, 2, rtFalling, psUseFlow); }},
        {"change on stage", [](QZData& d) { return d.QueryByChange(0.5F, 2, rtRising, psUseStage); }},
        {"duration and change", [](QZData& d) { return d.QueryByDurationAndChange(3, 0.5F, 2, rtFalling, psUseFlow); }},
    };
  }

  // Evaluates the kind with its arrays document started, then its frequency analysis.
  void Evaluate(const QueryKind& kind, bool lists_days = true) {
    data_.MissingWY().Clear();
    data_.StartArrayDump(false, folder_.string(), "REL 1", "", lists_days);
    const QZArray values = kind.run(data_);
    data_.SetFreqLookup(false);
    data_.SetPercentChanceExceedance(50.0F);
    const QZ result = data_.ExceedanceQuery(values, values.size() > 20 ? ppsUseDuration : ppsUseFrequency);
    data_.InsertResultsInDump({result});
  }

  // The names of the element children, each followed by a blank.
  static std::string ChildNames(pugi::xml_node parent) {
    std::string names;
    for (const pugi::xml_node child : parent.children()) {
      if (child.type() == pugi::node_element) names += std::string(child.name()) + " ";
    }
    return names;
  }

  static std::string SavedText(const pugi::xml_document& document, const AsLoaded* as_loaded = nullptr) {
    std::string text;
    EmitArraysDocumentText(
        document, [&text](std::string_view piece) { text.append(piece); }, as_loaded);
    return text;
  }

  // The open dump's document as saved and loaded back, every node kept: its days as elements.
  const pugi::xml_document& Reloaded() {
    const std::string text = SavedText(dynamic_cast<ArrayDump&>(*data_.ArraysDocument()).Document());
    EXPECT_TRUE(reloaded_.load_buffer(text.data(), text.size(), pugi::parse_full | pugi::parse_ws_pcdata));
    return reloaded_;
  }
  pugi::xml_node ReloadedCriterion() { return Reloaded().child("arrays").child("criterion"); }

  pugi::xml_document reloaded_;
  ScratchFolder scratch_;
  const std::filesystem::path folder_ = scratch_.path;
  QZData data_{RecordNamed("ALT 1")};
};

TEST_F(ArrayDumpTest, TheFileNameBlanksWhatAFileNameMayNotHold) {
  UseSeries(false);
  Start("Flow/Stage: ok?");
  data_.InsertResultsInDump(data_.QueryPlain(false));
  ExpectingNotifier notifier;
  ClosedArrays closed = data_.CloseArrayDump(folder_.string(), "QPEN", afXML, "", notifier);
  data_.SaveArraysFile(closed, folder_.string(), false);
  EXPECT_TRUE(std::filesystem::exists(folder_ / "Arrays" / "ALT 1_Flow Stage  ok .xml"));
  EXPECT_FALSE(data_.XMLDump());
  EXPECT_EQ(ArraysFilePath("/w", "A/B", "c:d").string(), "/w/Arrays/A B_c d.xml");
}

TEST_F(ArrayDumpTest, DurationQueryPutsOptionsFirstAndTheResultsRightAfterThem) {
  UseSeries(true);
  Start();
  typDurationSpec doi;
  doi.DurationOfInundation = 3.0F;
  doi.DurComputeType = {dcMean, dcMaximum};
  const QZArray results = data_.QueryByDuration(doi);
  data_.InsertResultsInDump({results.front()});
  const pugi::xml_node criterion = data_.XMLDump();
  EXPECT_THAT(ChildNames(criterion), testing::MatchesRegex("options result (season ){9}annual "));
  EXPECT_STREQ(criterion.first_child().next_sibling().next_sibling().value(), "\r\n");
  EXPECT_STREQ(criterion.child("options").attribute("calctype").value(), "4");
  // The result of a query without frequency analysis shows no date.
  EXPECT_FALSE(criterion.child("result").attribute("date"));
  EXPECT_TRUE(results.front().DateMeaningful());
}

TEST_F(ArrayDumpTest, ThreeDayWindowMarksTheTwoDaysBeyondTheSeasonAndListsTrialsLatestFirst) {
  UseSeries(true);
  Start();
  typDurationSpec doi;
  doi.DurationOfInundation = 3.0F;
  doi.DurComputeType = {dcMean, dcMinimum};
  data_.QueryByDuration(doi);
  const pugi::xml_node season = ReloadedCriterion().child("season");
  std::vector<pugi::xml_node> values;
  for (const pugi::xml_node value : season.children("value")) values.push_back(value);
  ASSERT_EQ(values.size(), 12U);
  for (std::size_t day = 0; day < values.size(); ++day) {
    const bool beyond = day >= 10;
    EXPECT_EQ(std::string(values[day].attribute("beyond").value()), beyond ? "true" : "") << day;
    EXPECT_EQ(std::string(values[day].next_sibling("value2").attribute("beyond").value()), beyond ? "true" : "");
  }
  EXPECT_STREQ(values.back().attribute("date").value(), "6/12/1990");

  std::vector<std::string> ends;
  for (const pugi::xml_node trial : season.children("trial")) ends.push_back(trial.attribute("end").value());
  ASSERT_EQ(ends.size(), 10U);
  EXPECT_EQ(ends.front(), "6/10/1990");
  EXPECT_EQ(ends.back(), "6/1/1990");
  EXPECT_STREQ(ChildNames(season).substr(0, 13).c_str(), "result trial ");
}

TEST_F(ArrayDumpTest, NineValuesAtFiftyPercentMarkRankFiveAndAddNoRow) {
  UseSeries(false);
  Start();
  data_.SetFreqLookup(false);
  data_.SetPercentChanceExceedance(50.0F);
  data_.ExceedanceQuery(data_.QueryPlain(true), ppsUseFrequency);
  const pugi::xml_node table = data_.XMLDump().child("freqanalysis");
  ASSERT_TRUE(table);
  EXPECT_STREQ(table.attribute("pp").value(), "0");
  std::vector<pugi::xml_node> rows;
  for (const pugi::xml_node row : table.children("value")) rows.push_back(row);
  ASSERT_EQ(rows.size(), 9U);
  for (std::size_t row = 0; row < rows.size(); ++row) {
    EXPECT_EQ(rows[row].attribute("rank").as_int(), static_cast<int>(row) + 1);
    EXPECT_EQ(std::string(rows[row].attribute("sel").value()), row == 4 ? "-1" : "") << row;
    EXPECT_FALSE(rows[row].attribute("date"));
  }
  EXPECT_STREQ(rows[4].attribute("freq").value(), ".50000");
  // Descending flow: the largest peak came in the last water year.
  EXPECT_STREQ(rows[0].attribute("wy").value(), "1998");
  EXPECT_EQ(ChildNames(data_.XMLDump()).find("freqanalysis season"), 0U);
}

TEST_F(ArrayDumpTest, APercentileBetweenRanksAddsAnInterpolatedRowAfterTheNextRank) {
  UseSeries(false);
  Start();
  data_.SetFreqLookup(false);
  data_.SetPercentChanceExceedance(45.0F);  // r = 5.5 between the fifth and sixth smallest
  data_.ExceedanceQuery(data_.QueryPlain(true), ppsUseFrequency);
  const pugi::xml_node table = data_.XMLDump().child("freqanalysis");
  std::vector<pugi::xml_node> rows;
  for (const pugi::xml_node row : table.children("value")) rows.push_back(row);
  ASSERT_EQ(rows.size(), 10U);
  const pugi::xml_node interpolated = rows[4];
  EXPECT_STREQ(interpolated.attribute("sel").value(), "-1");
  EXPECT_FALSE(interpolated.attribute("rank"));
  EXPECT_FALSE(interpolated.attribute("date"));
  EXPECT_FALSE(interpolated.attribute("wy"));
  EXPECT_STREQ(interpolated.attribute("freq").value(), ".45000");
  EXPECT_STREQ(rows[3].attribute("rank").value(), "4");
  for (const pugi::xml_node& row : rows) {
    if (row != interpolated) {
      EXPECT_FALSE(row.attribute("sel"));
    }
  }
}

// One evaluation of each query kind, walked element by element.
TEST_F(ArrayDumpTest, EveryQueryKindWritesAWellFormedDocumentInOrder) {
  const auto criterion_order =
      testing::MatchesRegex("(options )?(result )*((freqanalysis|duranalysis) )?(season )+(annual )?");
  const auto season_order = testing::MatchesRegex("(result )?((peak|average) )?(delta )*(trial )*(value (value2 )?)+");
  for (const bool stage : {false, true}) {
    UseSeries(stage);
    for (const QueryKind& kind : QueryKinds()) {
      SCOPED_TRACE(std::string(kind.name) + (stage ? " with stage" : ""));
      Evaluate(kind);

      const pugi::xml_document& reread = Reloaded();
      const pugi::xml_node criterion = reread.child("arrays").child("criterion");
      EXPECT_THAT(ChildNames(criterion), criterion_order);
      for (const pugi::xml_node season : criterion.children("season")) {
        EXPECT_THAT(ChildNames(season), season_order);
      }
      EXPECT_EQ(ChildNames(reread.child("arrays")), "criterion ");
    }
  }
}

// The store's records take the seasons recorded while the document was written instead of reading every
// day back: they must be what reading the document gives, to the bit, whether the document lists the
// days or not. A missing day is shown empty, and stage, the flow over 3000, has more decimals than the
// document keeps.
TEST_F(ArrayDumpTest, TheRecordedSeasonsAreWhatTheDocumentReadsBackAs) {
  for (const bool stage : {false, true}) {
    UseSeries(stage, 3000.0F, DayNumber(1994, 6, 5));
    data_.SetCheckMissing(true);
    for (const QueryKind& kind : QueryKinds()) {
      SCOPED_TRACE(std::string(kind.name) + (stage ? " with stage" : ""));
      // Without the days listed, the same seasons are recorded (their nodes are not compared: the
      // document goes with the next evaluation).
      Evaluate(kind, false);
      const auto& unlisted_dump = dynamic_cast<const ArrayDump&>(*data_.ArraysDocument());
      EXPECT_FALSE(unlisted_dump.Criterion().child("season").find_child(IsSeasonText));
      const std::vector<Season> unlisted = unlisted_dump.Seasons();
      Evaluate(kind);
      const auto& dump = dynamic_cast<const ArrayDump&>(*data_.ArraysDocument());
      const std::vector<Season> read = SeasonsOf(ReloadedCriterion());
      const std::vector<Season>& recorded = dump.Seasons();
      ASSERT_EQ(recorded.size(), read.size());
      std::vector<pugi::xml_node> seasons;
      for (const pugi::xml_node season : dump.Criterion().children("season")) seasons.push_back(season);
      ASSERT_EQ(seasons.size(), read.size());
      for (std::size_t s = 0; s < read.size(); ++s) {
        EXPECT_EQ(recorded[s].node, seasons[s]);
        EXPECT_EQ(recorded[s].result, SeasonLeadingChild(seasons[s], "result"));
        EXPECT_EQ(recorded[s].peak, SeasonLeadingChild(seasons[s], "peak"));
        ASSERT_EQ(unlisted.size(), read.size());
        for (const SeasonElement element :
             {SeasonElement::kValue, SeasonElement::kValue2, SeasonElement::kTrial, SeasonElement::kDelta}) {
          const SeasonSeries& want = read[s].Of(element);
          for (const SeasonSeries* got : {&recorded[s].Of(element), &unlisted[s].Of(element)}) {
            EXPECT_EQ(got->first_day, want.first_day) << "season " << s << " kind " << static_cast<int>(element);
            EXPECT_EQ(got->last_day, want.last_day) << "season " << s << " kind " << static_cast<int>(element);
            ASSERT_EQ(got->values.size(), want.values.size());
            for (std::size_t v = 0; v < want.values.size(); ++v) {
              EXPECT_EQ(std::bit_cast<std::uint32_t>(got->values[v]), std::bit_cast<std::uint32_t>(want.values[v]))
                  << "season " << s << " kind " << static_cast<int>(element) << " value " << v;
            }
          }
        }
      }
    }
  }
}

// A document saved with its eco value is written as it reads once saved and loaded back. Leaving out
// the line breaks and empty texts as it is written must give what that round trip gives: for every
// query kind, every kind of table (a percentile, the mean, a lookup, whose matching row moves), a
// missing day and stage.
TEST_F(ArrayDumpTest, MadeAsLoadedTheDocumentSavesWhatARoundTripSaves) {
  struct TableRequest {
    const char* name;
    std::function<void(QZData&, const QZArray&)> set;
  };
  const TableRequest requests[] = {
      {"percentile", [](QZData& d, const QZArray&) { d.SetPercentChanceExceedance(50.0F); }},
      {"mean", [](QZData& d, const QZArray&) { d.SetPercentChanceExceedance(-50.0F); }},
      // A flow between the first season's and the last one's, which the table holds between two rows.
      {"lookup",
       [](QZData& d, const QZArray& values) {
         d.SetFreqLookup(true);
         d.SetFlowLookupValue((values.front().Q() + values.back().Q()) / 2.0F + 0.05F);
       }},
  };
  for (const bool stage : {false, true}) {
    UseSeries(stage, 3000.0F, DayNumber(1994, 6, 5));
    data_.SetCheckMissing(true);
    for (const QueryKind& kind : QueryKinds()) {
      for (const TableRequest& request : requests) {
        SCOPED_TRACE(std::string(kind.name) + ", " + request.name + (stage ? " with stage" : ""));
        data_.MissingWY().Clear();
        Start();
        const QZArray values = kind.run(data_);
        // A lookup needs values on both sides of its flow.
        if (values.size() < 3 && std::string_view(request.name) == "lookup") continue;
        data_.SetFreqLookup(false);
        request.set(data_, values);
        data_.InsertResultsInDump({data_.ExceedanceQuery(values, ppsUseFrequency)});
        ExpectingNotifier notifier;
        ClosedArrays closed = data_.CloseArrayDump(folder_.string(), "QPEN", afXML, "", notifier);
        const std::string saved = SavedText(*closed.document);
        pugi::xml_document loaded;
        ASSERT_TRUE(loaded.load_buffer(saved.data(), saved.size(), pugi::parse_full));
        const AsLoaded as_loaded{{}, nullptr, ""};
        EXPECT_EQ(SavedText(*closed.document, &as_loaded), DocumentText(loaded));
        // Only read: the store write of its records may still be reading the document.
        EXPECT_EQ(SavedText(*closed.document), saved);
      }
    }
  }
}

TEST_F(ArrayDumpTest, ChangeQueriesShowTheMeasuredParameterFirstAndTheirChangesInScanOrder) {
  UseSeries(true);
  Start();
  data_.QueryByChange(5.0F, 2, rtFalling, psUseStage);
  const pugi::xml_node criterion = ReloadedCriterion();
  EXPECT_STREQ(criterion.child("options").attribute("parmselection").value(), "Z");
  const pugi::xml_node season = criterion.child("season");
  // Stage is a tenth of the flow, which rises by 0.1 a day from 0 on 10/1/1989.
  const std::int32_t june1 = DayNumber(1990, 6, 1) - DayNumber(1989, 10, 1);
  EXPECT_FLOAT_EQ(season.child("value").text().as_float(), static_cast<float>(june1) / 100.0F);
  EXPECT_FLOAT_EQ(season.child("value2").text().as_float(), static_cast<float>(june1) / 10.0F);
  std::vector<std::string> ends;
  for (const pugi::xml_node delta : season.children("delta")) ends.push_back(delta.attribute("end").value());
  ASSERT_EQ(ends.size(), 10U);
  EXPECT_EQ(ends.front(), "6/10/1990");
  EXPECT_EQ(ends.back(), "6/1/1990");
  // Only the measured parameter is marked beyond the season.
  const pugi::xml_node last_value = season.last_child().previous_sibling().previous_sibling();
  EXPECT_STREQ(last_value.attribute("beyond").value(), "true");
  EXPECT_FALSE(season.last_child().previous_sibling().attribute("beyond"));
}

TEST_F(ArrayDumpTest, TheArraysFileIsSavedWithTheEcoValueOrAsClosed) {
  const std::filesystem::path file = folder_ / "Arrays" / "ALT 1_REL 1.xml";
  UseSeries(false);
  for (const bool with_eco_value : {true, false}) {
    SCOPED_TRACE(with_eco_value ? "with the eco value" : "as closed");
    std::filesystem::remove(file);
    Start();
    data_.InsertResultsInDump(data_.QueryPlain(false));
    ExpectingNotifier notifier;
    ClosedArrays closed = data_.CloseArrayDump(folder_.string(), "QPEN", afXML, "", notifier);
    ASSERT_TRUE(closed.document);
    EXPECT_EQ(closed.file, file);
    // Nothing is saved before the comparison.
    EXPECT_FALSE(std::filesystem::exists(file));
    data_.SetEcoValue(1.26F);
    data_.SaveArraysFile(closed, folder_.string(), with_eco_value);
    pugi::xml_document saved;
    ASSERT_TRUE(saved.load_file(file.c_str(), pugi::parse_full));
    EXPECT_STREQ(saved.child("arrays").child("criterion").child("result").attribute("ecovalue").value(),
                 with_eco_value ? "1.3" : "");
    EXPECT_EQ(std::string(saved.child("arrays").last_child().value()).rfind("concluding: used ", 0), 0U);
    const pugi::xml_node stylesheet = saved.first_child().next_sibling();
    EXPECT_STREQ(stylesheet.name(), "xml-stylesheet");
    EXPECT_NE(std::string(stylesheet.value()).find("arrays.xsl"), std::string::npos);
    EXPECT_TRUE(notifier.Messages().empty());
  }
}

TEST_F(ArrayDumpTest, ClosingWritesTheArraysStore) {
  UseSeries(false);
  Start();
  data_.InsertResultsInDump(data_.QueryPlain(false));
  ExpectingNotifier notifier;
  data_.CloseArrayDump(folder_.string(), "QPEN", afRKV, "", notifier);
  EXPECT_FALSE(std::filesystem::exists(folder_ / "Arrays" / "ALT 1_REL 1.xml"));
  TolvRkvFile store;
  ASSERT_EQ(store.OpenStore((folder_ / "Arrays" / "Arrays.rkv").string()), 0);
  EXPECT_TRUE(store.RecordType("/ALT 1/REL 1//01JAN1990/1DAY/T1 - SEASONAL EXTRACTS/"));
  EXPECT_TRUE(notifier.Messages().empty());
}

TEST_F(ArrayDumpTest, AStoreThatCannotBeOpenedIsAskedAboutUntilAbortWhichSavesNothing) {
  UseSeries(false);
  // A folder where the store file should be cannot be opened as a store.
  std::filesystem::create_directories(folder_ / "Arrays" / "Arrays.rkv");
  const std::string question =
      "Tolv-RKV output file cannot be opened.  It may be necessary to restart the application.";
  for (const NotifierAnswer last : {NotifierAnswer::kAbort, NotifierAnswer::kIgnore}) {
    Start();
    data_.InsertResultsInDump(data_.QueryPlain(false));
    ExpectingNotifier notifier;
    notifier.Expect(question, NotifierAnswer::kRetry).Expect(question, last);
    ClosedArrays closed = data_.CloseArrayDump(folder_.string(), "QPEN", afBoth, "", notifier);
    data_.SaveArraysFile(closed, folder_.string(), false);
    ASSERT_EQ(notifier.Messages().size(), 2U);
    for (const NotifiedMessage& asked : notifier.Messages()) {
      EXPECT_TRUE(asked.question);
      EXPECT_EQ(asked.title, "Tolv-RKV access error");
    }
    EXPECT_EQ(std::filesystem::exists(folder_ / "Arrays" / "ALT 1_REL 1.xml"), last == NotifierAnswer::kIgnore);
    EXPECT_FALSE(data_.XMLDump());
  }
}

TEST_F(ArrayDumpTest, ANewStartReplacesTheOpenDocument) {
  UseSeries(false);
  Start("first");
  data_.QueryPlain(false);
  Start("second");
  EXPECT_STREQ(data_.XMLDump().attribute("name").value(), "second");
  EXPECT_FALSE(data_.XMLDump().first_child());
  EXPECT_STREQ(data_.XMLDump().attribute("qzdata").value(), "ALT 1");
  EXPECT_STREQ(data_.XMLDump().attribute("project").value(), "Demo.quor");
}

}  // namespace
}  // namespace quor
