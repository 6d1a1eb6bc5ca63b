#include "editor/compute/compute_driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/analysis/arrays_store_path.h"
#include "engine/core/error.h"
#include "engine/model/xml_fields.h"
#include "engine/store/tolv_rkv_file.h"
#include "tests/compute/compute_fixture.h"
#include "tests/compute/stored_records.h"
#include "tests/support/expecting_notifier.h"
#include "tests/support/result_lookup.h"

namespace quor {
namespace {

// Everything the driver told its front end, in order.
struct Recorder {
  ComputeEvents Events() {
    ComputeEvents events;
    events.StatusMessage = [this](const std::string& message, bool /*flash*/) { messages.push_back(message); };
    events.ComputeStatus = [this](float percent) { percents.push_back(percent); };
    events.YoImDone = [this] { done_at_state = driver->State(); };
    events.LetEventsRun = [this] {
      ++yields;
      if (cancel_at_yield == yields) driver->CancelByUser();
      if (step_at_yields) StepFromWithin();
    };
    events.DisplayChanged = [this] { bar.push_back(driver->ProgressValue()); };
    return events;
  }
  // A timer tick delivered while the step lets events run.
  void StepFromWithin() {
    const int state = driver->State();
    const std::size_t messages_before = messages.size();
    nested_steps_went_on = nested_steps_went_on && driver->Step();
    nested_steps_did_nothing =
        nested_steps_did_nothing && driver->State() == state && messages.size() == messages_before;
  }
  std::vector<std::string> messages;
  std::vector<float> percents;
  std::vector<int> bar;
  bool step_at_yields = false;
  bool nested_steps_went_on = true;
  bool nested_steps_did_nothing = true;
  std::optional<int> done_at_state;
  int yields = 0;
  int cancel_at_yield = 0;
  ComputeDriver* driver = nullptr;
};

class ComputeDriverTest : public ComputeFixture {
 protected:
  // Steps the driver to the end; the states it went through, each once. Counts the evaluations each
  // step took on.
  std::vector<int> RunDriver() {
    ComputeDriver driver(model_, notifier_, recorder_.Events());
    recorder_.driver = &driver;
    driver.SetProjectName("fixture");
    if (!host_output_store_.empty()) driver.SetOutputRKVFile(host_output_store_);
    std::vector<int> states;
    bool goes_on = true;
    while (goes_on) {
      if (states.empty() || states.back() != driver.State()) states.push_back(driver.State());
      const std::size_t messages_before = recorder_.messages.size();
      goes_on = driver.Step();
      const auto evaluations_in_step =
          std::count_if(recorder_.messages.begin() + static_cast<std::ptrdiff_t>(messages_before),
                        recorder_.messages.end(), [](const std::string& m) { return m.starts_with("Evaluating: "); });
      most_evaluations_in_a_step_ = std::max(most_evaluations_in_a_step_, evaluations_in_step);
      if (evaluations_in_step > 0 && after_evaluation_step_) after_evaluation_step_();
    }
    all_ok_ = driver.AllOK();
    error_message_ = driver.ErrorMessage();
    output_file_ = driver.LastOutputXMLFilename();
    summary_file_ = driver.LastSummaryDataXMLFilename();
    label_ = driver.LatelyDoing();
    return states;
  }

  pugi::xml_node Load(pugi::xml_document& document, const std::filesystem::path& file) const {
    EXPECT_TRUE(document.load_file(file.c_str(), kProjectParseOptions)) << file;
    return document.document_element();
  }

  // Flows of the relationship's results in the last result document, in the order of the regimes.
  std::vector<double> FlowsOf(std::string_view relationship) const {
    pugi::xml_document output_document;
    std::vector<double> flows;
    const pugi::xml_node shell = ShellNamed(Load(output_document, output_file_).child("finalresults"), relationship);
    for (const pugi::xml_node data_set : shell.children("dataset")) {
      flows.push_back(std::strtod(data_set.child("qz").child_value("q"), nullptr));
    }
    return flows;
  }

  ExpectingNotifier notifier_;
  Recorder recorder_;
  // Called between steps, after each step that took on an evaluation.
  std::function<void()> after_evaluation_step_;
  std::string host_output_store_;
  bool all_ok_ = false;
  std::string error_message_;
  std::string output_file_;
  std::string summary_file_;
  std::string label_;
  std::ptrdiff_t most_evaluations_in_a_step_ = 0;
};

std::vector<std::string> ShellNames(pugi::xml_node final_results) {
  std::vector<std::string> names;
  for (pugi::xml_node child : final_results.children()) {
    if (child.child("name")) names.push_back(std::string(child.name()) + ":" + child.child_value("name"));
  }
  return names;
}

// Worked by hand from the fixture's flows (see tests/support/fixture_series.h). Summer means average the three years:
// reference (100 + 200 + 600) / 3 = 300, wetter 330, drier 225, gauge 360. The median of three yearly
// peaks and the winter of its year (2002) give 200, 220, 150 and 240. Changes: 10 % for wetter, 25 %
// for drier, 20 % for the gauge; on the curve (0,0)-(1000,1) the eco values are flow / 1000, which gives
// the same percentages. More flow is better, except for the peak, where it is worse. The gauge's
// three-year means (360 cfs) lie above its rating table (which ends at 240 cfs), so their stage is
// missing and their comparison is 0 and 0 without a hypothesis.
const Expected kExpected[] = {
    {"Median annual peak", "Reference", 200, "0", 0, "NC"},
    {"Median annual peak", "Wetter", 220, "-1", 10, "Neg"},
    {"Median annual peak", "Drier", 150, "1", 25, "Pos"},
    {"Median annual peak", "Gauge lost in 2003", 240, "-1", 20, "Neg"},
    {"Winter mean in the peak year", "Reference", 200, "0", 0, "NC"},
    {"Winter mean in the peak year", "Wetter", 220, "1", 10, "Pos"},
    {"Winter mean in the peak year", "Drier", 150, "-1", 25, "Neg"},
    {"Winter mean in the peak year", "Gauge lost in 2003", 240, "1", 20, "Pos"},
    {"Summer flow on a curve", "Reference", 300, "0", 0, "NC"},
    {"Summer flow on a curve", "Wetter", 330, "1", 10, "Pos"},
    {"Summer flow on a curve", "Drier", 225, "-1", 25, "Neg"},
    {"Summer flow on a curve", "Gauge lost in 2003", 360, "0", 0, ""},
    {"Summer mean untracked", "Reference", 300, "", 0, "n/a"},
    {"Summer mean untracked", "Wetter", 330, "", 0, "n/a"},
    {"Summer mean untracked", "Drier", 225, "", 0, "n/a"},
    {"Summer mean untracked", "Gauge lost in 2003", 360, "0", 0, ""},
    {"Summer mean flow", "Reference", 300, "0", 0, "NC"},
    {"Summer mean flow", "Wetter", 330, "1", 10, "Pos"},
    {"Summer mean flow", "Drier", 225, "-1", 25, "Neg"},
    {"Summer mean flow", "Gauge lost in 2003", 360, "0", 0, ""},
    {"Summer mean after the stop", "Reference", 300, "0", 0, "NC"},
    {"Summer mean after the stop", "Wetter", 330, "1", 10, "Pos"},
    {"Summer mean after the stop", "Drier", 225, "-1", 25, "Neg"},
    {"Summer mean after the stop", "Gauge lost in 2003", 360, "0", 0, ""},
};

// Confidence items, by hand. Index A: "Winter mean in the peak year" (confidence 2): wetter 2*10 = 20,
// drier 2*-25 = -50, gauge 2*20 = 40; the curve relationship after it has the gauge unchanged, which
// stops A there. Index B: "Median annual peak" (3, degrading) and the winter one (2): wetter
// (-30 + 20)/2 = -5, drier (75 - 50)/2 = 12.5, gauge (-60 + 40)/2 = -10; "Summer mean flow" stops B
// (and D, which only it selects). Index C: only an untracked and a failing relationship select it.
const std::map<std::string, std::string> kExpectedConfidence = {
    {"Wetter", "A=20.0 B=-5.0 C=n/a D=n/a"},
    {"Drier", "A=-50.0 B=12.5 C=n/a D=n/a"},
    {"Gauge lost in 2003", "A=40.0 B=-10.0 C=n/a D=n/a"},
};

std::string ItemsOf(pugi::xml_node data_set) {
  std::string items;
  for (pugi::xml_node item : data_set.children("item")) {
    if (!items.empty()) items += ' ';
    items += std::string(item.attribute("index").value()) + "=" + item.attribute("value").value();
  }
  return items;
}

TEST_F(ComputeDriverTest, FixtureProjectGivesTheHandWorkedResults) {
  RunDriver();
  ASSERT_TRUE(all_ok_) << error_message_;
  EXPECT_EQ(output_file_, (folder_ / "quoroutput.xml").string());
  EXPECT_EQ(summary_file_, (folder_ / "quordatasummary.xml").string());
  pugi::xml_document output_document;
  const pugi::xml_node output = Load(output_document, output_file_);
  ASSERT_STREQ(output.name(), "output");
  EXPECT_STREQ(output_document.first_child().next_sibling().next_sibling().name(), "quor-background-image");
  const pugi::xml_node final_results = output.child("finalresults");

  // Skipped "Nothing asked" has no shell; the frequency relationship is a TS one (no lookup).
  EXPECT_EQ(
      ShellNames(final_results),
      (std::vector<std::string>{"TSrelationship:Median annual peak", "TSrelationship:Winter mean in the peak year",
                                "TSrelationship:Summer flow on a curve", "TSrelationship:Summer mean untracked",
                                "TSrelationship:Single year without a year", "TSrelationship:Summer mean flow",
                                "TSrelationship:Summer mean after the stop"}));
  for (const Expected& expected : kExpected) {
    SCOPED_TRACE(std::string(expected.relationship) + " / " + expected.regime);
    const pugi::xml_node data_set = DataSetWithId(ShellNamed(final_results, expected.relationship), expected.regime);
    ASSERT_TRUE(data_set);
    EXPECT_STREQ(data_set.attribute("ok").value(), "true");
    EXPECT_NEAR(std::strtod(data_set.child("qz").child_value("q"), nullptr), expected.flow, 1e-3);
    EXPECT_EQ(std::string(data_set.attribute("deltafactor").value()), expected.delta_factor);
    if (*expected.delta_factor != '\0') {
      EXPECT_NEAR(std::strtod(data_set.attribute("deltapercent").value(), nullptr), expected.delta_percent, 1e-4);
    } else {
      EXPECT_FALSE(data_set.attribute("deltapercent"));
    }
    EXPECT_EQ(std::string(data_set.attribute("hypothesis").value()), expected.hypothesis);
    EXPECT_EQ(static_cast<bool>(data_set.attribute("hypothesis")), *expected.hypothesis != '\0');
  }

  // A failing evaluation: "ok" false, its diagnostic after it, no comparison.
  const pugi::xml_node failing = ShellNamed(final_results, "Single year without a year");
  for (pugi::xml_node data_set : failing.children("dataset")) {
    EXPECT_STREQ(data_set.attribute("ok").value(), "false");
    EXPECT_FALSE(data_set.attribute("deltafactor"));
    EXPECT_STREQ(data_set.next_sibling().name(), "diagnostic");
    EXPECT_EQ(data_set.next_sibling().text().get(), ErrorText(ErrorId::WaterYearIndividualUnavailable));
  }

  const pugi::xml_node info = final_results.child("datasetinfo");
  EXPECT_EQ(ItemsOf(DataSetWithId(info, "Reference")), "");
  for (const auto& [regime, items] : kExpectedConfidence) {
    EXPECT_EQ(ItemsOf(DataSetWithId(info, regime)), items) << regime;
  }
  EXPECT_FALSE(DataSetWithId(info, "Inactive"));
  EXPECT_STREQ(info.next_sibling().name(), "ConfTrackDesc");

  // One summary per successful evaluation: six relationships on four regimes.
  pugi::xml_document summary_document;
  const pugi::xml_node summary = Load(summary_document, summary_file_);
  EXPECT_STREQ(summary.attribute("project").value(), "fixture.quor");
  EXPECT_EQ(summary.child("DataSets").select_nodes("DataSet").size(), 24U);

  // The curve relationship's arrays files carry the eco value (flow / 1000) of each compared regime.
  bool arrays_file_found = false;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder_ / "Arrays")) {
    if (entry.path().extension() != ".xml") continue;
    pugi::xml_document arrays;
    arrays.load_file(entry.path().c_str());
    const pugi::xml_node result = arrays.select_node("//criterion/result").node();
    if (!result.attribute("ecovalue")) continue;
    arrays_file_found = true;
    const double flow = std::strtod(result.child_value("q"), nullptr);
    // Arrays files carry the eco value with one decimal.
    EXPECT_NEAR(result.attribute("ecovalue").as_double(), flow / 1000.0, 0.05 + 1e-6) << entry.path();
  }
  EXPECT_TRUE(arrays_file_found);
}

TEST_F(ComputeDriverTest, StatesEventsAndProgressOfOneRelationshipOnOneRegime) {
  KeepRelationships({"Summer mean flow"});
  KeepRegimes({1});
  const std::vector<int> states = RunDriver();
  EXPECT_TRUE(all_ok_) << error_message_;
  EXPECT_EQ(states, (std::vector<int>{0, 1, 2, 3, 4, 5}));
  // The only evaluation fills the bar.
  EXPECT_EQ(recorder_.percents, (std::vector<float>{0.0F, 100.0F, 100.0F}));
  EXPECT_EQ(recorder_.done_at_state, 3);
  EXPECT_EQ(recorder_.messages,
            (std::vector<std::string>{"Reading from time series record \"Reference\"", "Evaluating: Summer mean flow",
                                      "Writing computation arrays", "Writing final results", "Completed"}));
  EXPECT_EQ(label_, "");
}

TEST_F(ComputeDriverTest, EachStepTakesOnOneEvaluationAndTheBarNeverGoesBack) {
  // Seven relationships on four regimes: a step of 100 / 7 / 4 rounded to 4 would pass 100 and wrap.
  KeepRelationships({"Median annual peak", "Winter mean in the peak year", "Summer flow on a curve",
                     "Summer mean untracked", "Single year without a year", "Summer mean flow",
                     "Summer mean after the stop"});
  RunDriver();
  ASSERT_TRUE(all_ok_) << error_message_;
  EXPECT_EQ(most_evaluations_in_a_step_, 1);
  EXPECT_TRUE(std::is_sorted(recorder_.percents.begin(), recorder_.percents.end()));
  EXPECT_TRUE(std::is_sorted(recorder_.bar.begin(), recorder_.bar.end()));
  EXPECT_EQ(recorder_.percents.size(), 1 + 7 + 1U) << "start, each relationship, the end";
  EXPECT_EQ(recorder_.percents.back(), 100.0F);
  EXPECT_EQ(recorder_.bar.back(), 100);
}

TEST_F(ComputeDriverTest, ARelationshipEditedBetweenStepsCountsFromTheNextEvaluationOn) {
  // The next regime is evaluated ahead while a step evaluates one; an edit between the steps must
  // still reach it.
  KeepRelationships({"Summer mean flow"});
  Criterion& relationship = *model_.Criterion("Summer mean flow");
  const auto only_2003 = [&relationship](bool only) {
    relationship.TimeSeriesSpec().SetSpecType(only ? tsIndividual : tsEntireRecord);
    relationship.TimeSeriesSpec().SetWaterYearIndividual(only ? "2003" : "");
  };
  RunDriver();
  const std::vector<double> before = FlowsOf("Summer mean flow");
  only_2003(true);
  RunDriver();
  const std::vector<double> edited = FlowsOf("Summer mean flow");
  only_2003(false);
  int steps = 0;
  after_evaluation_step_ = [&] {
    if (++steps == 1) only_2003(true);
  };
  RunDriver();
  ASSERT_EQ(before.size(), 4U);
  EXPECT_NE(before[1], edited[1]);
  std::vector<double> expected = edited;
  expected[0] = before[0];
  EXPECT_EQ(FlowsOf("Summer mean flow"), expected);
}

TEST_F(ComputeDriverTest, AStepCalledWithinAStepIsRefusedAndTheDocumentsAreStillWritten) {
  recorder_.step_at_yields = true;
  const std::vector<int> states = RunDriver();
  EXPECT_GT(recorder_.yields, 4);
  EXPECT_TRUE(recorder_.nested_steps_went_on);
  EXPECT_TRUE(recorder_.nested_steps_did_nothing);
  EXPECT_EQ(states, (std::vector<int>{0, 1, 2, 3, 4, 5}));
  EXPECT_TRUE(all_ok_) << error_message_;
  EXPECT_TRUE(std::filesystem::exists(folder_ / "quoroutput.xml"));
  EXPECT_TRUE(std::filesystem::exists(folder_ / "quordatasummary.xml"));
  EXPECT_EQ(recorder_.done_at_state, 3);
}

TEST_F(ComputeDriverTest, AHostOutputStoreThatIsTheArraysStoreTakesTheRecordsOnceWithoutWaiting) {
  KeepRelationships({"Summer mean flow"});
  model_.SetArraysFormat(afRKV);
  model_.Criterion("Summer mean flow")->SetOptions(0, true);
  host_output_store_ = ArraysStorePath(folder_.string());
  RunDriver();
  EXPECT_TRUE(all_ok_) << error_message_;
  EXPECT_TRUE(notifier_.Messages().empty());
  TolvRkvFile store;
  ASSERT_EQ(store.OpenStore(host_output_store_), 0);
  EXPECT_FALSE(store.FamilyRecords("Reference", "Summer mean flow").empty());
}

// Arrays for the store alone leave the seasons' days out of their documents: the store must get every
// record, eco-value series included, as a compute that also writes the arrays files gives it.
TEST_F(ComputeDriverTest, ArraysForTheStoreAloneGiveTheRecordsOfArraysAlsoWrittenAsFiles) {
  for (const std::string& name : model_.CriterionNames()) model_.Criterion(name)->SetOptions(0, true);
  std::map<enuArraysFormat, std::map<RecordGroup, Records>> stores;
  for (const enuArraysFormat format : {afBoth, afRKV}) {
    const std::filesystem::path folder = folder_ / (format == afBoth ? "both" : "store");
    std::filesystem::create_directories(folder);
    model_.SetWorkingFolder(folder.string());
    model_.SetArraysFormat(format);
    RunDriver();
    ASSERT_TRUE(all_ok_) << error_message_;
    stores[format] = StoredGroups(ArraysStorePath(folder.string()));
  }
  EXPECT_FALSE(stores[afRKV].empty());
  EXPECT_EQ(stores[afRKV], stores[afBoth]);
}

TEST_F(ComputeDriverTest, TheTemporaryOfAnArraysFileSavedWhenAComputeWasKilledGoesAtTheNextStart) {
  const std::filesystem::path left = folder_ / "Arrays" / ".Wetter_Spring peak.xml.tmp-2718281828";
  std::filesystem::create_directories(left.parent_path());
  std::ofstream(left) << "<?xml";
  RunDriver();
  ASSERT_TRUE(all_ok_) << error_message_;
  EXPECT_FALSE(std::filesystem::exists(left));
}

TEST_F(ComputeDriverTest, NoActiveRegimeStillWritesBothDocuments) {
  KeepRegimes({});
  RunDriver();
  EXPECT_TRUE(all_ok_) << error_message_;
  pugi::xml_document output_document;
  const pugi::xml_node final_results = Load(output_document, output_file_).child("finalresults");
  EXPECT_TRUE(final_results.child("datasetinfo"));
  EXPECT_FALSE(final_results.child("datasetinfo").first_child());
  EXPECT_FALSE(final_results.child("TSrelationship"));
  pugi::xml_document summary_document;
  EXPECT_FALSE(Load(summary_document, summary_file_).child("DataSets"));
}

TEST_F(ComputeDriverTest, EveryEvaluationFailingLeavesAnEmptyDataSets) {
  KeepRelationships({"Single year without a year"});
  RunDriver();
  EXPECT_TRUE(all_ok_) << error_message_;
  pugi::xml_document summary_document;
  const pugi::xml_node data_sets = Load(summary_document, summary_file_).child("DataSets");
  EXPECT_TRUE(data_sets);
  EXPECT_FALSE(data_sets.first_child());
}

TEST_F(ComputeDriverTest, ProjectWithoutRelationshipsFailsInStateTwo) {
  KeepRelationships({});
  const std::vector<int> states = RunDriver();
  EXPECT_FALSE(all_ok_);
  EXPECT_EQ(states, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(error_message_, ErrorText(ErrorId::NoRelationshipToEvaluate) + " (Finished reading data in state 2)");
  EXPECT_EQ(recorder_.messages.back(), error_message_);
  EXPECT_EQ(output_file_, "");
  EXPECT_FALSE(std::filesystem::exists(folder_ / "quoroutput.xml"));
}

TEST_F(ComputeDriverTest, AFailingPopulateEndsTheComputeNamingWhereItWas) {
  model_.QZData(2).SetTSRecordFile((folder_ / "gone.txt").string());
  const std::vector<int> states = RunDriver();
  EXPECT_FALSE(all_ok_);
  EXPECT_EQ(states, (std::vector<int>{0, 1}));
  EXPECT_TRUE(error_message_.ends_with(" (Populating Wetter in state 1)")) << error_message_;
}

// The copies into the arrays store run behind the reading and the evaluation, so the first copy's
// failure comes out once the evaluation has begun: it still names the regime whose copy failed, and no
// result document is written.
TEST_F(ComputeDriverTest, AFailingStoreCopyEndsTheComputeNamingItsRegime) {
  const std::filesystem::path store = ArraysStorePath(folder_.string());
  std::filesystem::create_directories(store.parent_path());
  std::ofstream(store) << "not a store";
  const std::vector<int> states = RunDriver();
  EXPECT_FALSE(all_ok_);
  EXPECT_EQ(states, (std::vector<int>{0, 1, 2}));
  EXPECT_TRUE(error_message_.ends_with(" (Populating Reference in state 2)")) << error_message_;
  EXPECT_FALSE(std::filesystem::exists(folder_ / "quoroutput.xml"));
}

TEST_F(ComputeDriverTest, CancelFinishesTheStepThenUnloadsWithoutResults) {
  recorder_.cancel_at_yield = 2;
  const std::vector<int> states = RunDriver();
  EXPECT_FALSE(all_ok_);
  EXPECT_EQ(states, (std::vector<int>{0, 1, 100}));
  EXPECT_EQ(error_message_, "");
  EXPECT_FALSE(std::filesystem::exists(folder_ / "quoroutput.xml"));
}

TEST_F(ComputeDriverTest, RelationshipDefinedYearNeedsThePriorResultOfThatRegime) {
  // The prior relationship fails everywhere, so the dependent one fails too, with its own diagnostic.
  KeepRelationships({"Median annual peak", "Winter mean in the peak year"});
  model_.Criterion("Median annual peak")->TimeSeriesSpec().SetSpecType(tsIndividual);
  RunDriver();
  ASSERT_TRUE(all_ok_) << error_message_;
  pugi::xml_document output_document;
  const pugi::xml_node shell =
      ShellNamed(Load(output_document, output_file_).child("finalresults"), "Winter mean in the peak year");
  EXPECT_EQ(shell.select_nodes("dataset").size(), 4U);
  for (pugi::xml_node data_set : shell.children("dataset")) {
    EXPECT_STREQ(data_set.attribute("ok").value(), "false");
    EXPECT_EQ(data_set.next_sibling().text().get(), ErrorText(ErrorId::PriorCritResultWaterYearUnavailable));
  }
}

}  // namespace
}  // namespace quor
