// The automation class: the project holder with its messages, and computes run for a host application
// on the compute fixture's project and flows.
#include "editor/compute/quor.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "editor/compute/compute_driver.h"
#include "engine/core/error.h"
#include "engine/model/model_data.h"
#include "engine/model/xml_fields.h"
#include "engine/store/tolv_rkv_file.h"
#include "tests/compute/compute_fixture.h"
#include "tests/support/expecting_notifier.h"
#include "tests/support/scratch_folder.h"

namespace quor {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsSupersetOf;
using ::testing::Not;

// The message that each member needing a project raises when none is loaded; tests compare whole
// message lists against it, so a single extra or missing message fails them.
constexpr const char* kNoProject = "Error: No project loaded.";

// A Quor object that records what it raises.
struct RecordingQuor {
  // Each handler captures this and reaches quor through it, so the events act on this object's own
  // Quor and write into its own fields.
  RecordingQuor() {
    QuorEvents events;
    // Every status message is recorded in the order it is raised, and none of the tests here
    // expects a flashing one.
    events.StatusMessage = [this](const std::string& message, bool flash) {
      messages.push_back(message);
      EXPECT_FALSE(flash);
    };
    // The size check makes the cancel happen only on the first status, so cancelCompute is asked
    // for once even though later statuses may still arrive.
    events.ComputeStatus = [this](float percent) {
      percents.push_back(percent);
      if (cancel_at_status && percents.size() == 1) quor.cancelCompute();
    };
    // This records whether the driver was still loaded when completion was raised and which output
    // file it names at that moment. It can also ask for a second compute while the first is
    // finishing, which the refusal test expects to be turned down.
    events.ComputeComplete = [this] {
      ++completions;
      const ComputeDriver* compute = quor.ComputeWindow();
      ASSERT_NE(compute, nullptr);
      complete_before_unload = !compute->Unloaded();
      output_at_complete = compute->LastOutputXMLFilename();
      if (compute_again_at_complete) quor.Compute(true);
    };
    quor.SetEvents(events);
  }
  // The notifier is declared before quor, so it is built before quor is and destroyed after it.
  ExpectingNotifier notifier;
  Quor quor{notifier};
  std::vector<std::string> messages;
  std::vector<float> percents;
  // This counts ComputeComplete events; a cancelled compute leaves it at 0.
  int completions = 0;
  bool complete_before_unload = false;
  std::string output_at_complete;
  // When set, the first ComputeStatus event cancels the compute.
  bool cancel_at_status = false;
  // When set, ComputeComplete calls Compute(true) again.
  bool compute_again_at_complete = false;
};

// SaveProject, Compute and cancelCompute each raise kNoProject once, in call order, and none of
// them creates a project or a compute window.
TEST(QuorTest, WithoutAProjectMembersOnlySaySo) {
  RecordingQuor host;
  host.quor.SaveProject();
  host.quor.Compute();
  host.quor.cancelCompute();
  EXPECT_THAT(host.messages, ElementsAre(kNoProject, kNoProject, kNoProject));
  EXPECT_EQ(host.quor.Project(), nullptr);
  EXPECT_EQ(host.quor.ComputeWindow(), nullptr);
}

// The project name is the file name without its extension, so "Plan Study.quor" gives "Plan
// Study". Saving raises one message, and opening raises two; each host keeps its own list.
TEST(QuorTest, CreatedProjectIsSavedAndOpenedAgainUnderItsName) {
  ScratchFolder folder;
  const std::string pathname = (folder.path / "Plan Study.quor").string();
  RecordingQuor host;
  host.quor.createProject(pathname);
  ASSERT_NE(host.quor.Project(), nullptr);
  host.quor.Project()->SetInfo(0, "Upper reach");
  EXPECT_EQ(host.quor.GetProjectName(), "Plan Study");
  host.quor.SaveProject();
  ASSERT_TRUE(std::filesystem::exists(pathname));

  RecordingQuor other;
  other.quor.openProject(pathname);
  EXPECT_EQ(other.quor.Project()->Info(0), "Upper reach");
  EXPECT_EQ(other.quor.ProjectPathname(), pathname);
  EXPECT_THAT(host.messages, ElementsAre("Project saved"));
  EXPECT_THAT(other.messages, ElementsAre("Opening project", "Project opened"));
}

// SetProject drops the current criterion and combo relationship chosen on the previous project.
// The name from "/projects/second.QUOR" is "second" even though the extension is upper case.
TEST(QuorTest, SettingAProjectForgetsTheCurrentRelationshipAndComboRelationship) {
  ExpectingNotifier notifier;
  Quor quor(notifier);
  quor.createProject("first.quor");
  quor.SetCurrentCriterion(quor.Project()->AddNewCriterion());
  quor.SetCurrentComboRel(quor.Project()->AddNewComboRel());
  quor.SetProject(std::make_shared<ModelData>(), "/projects/second.QUOR");
  EXPECT_EQ(quor.CurrentCriterion(), nullptr);
  EXPECT_EQ(quor.CurrentComboRel(), nullptr);
  EXPECT_EQ(quor.GetProjectName(), "second");
}

// The version must be three dot-separated runs of digits, such as 1.2.3.
TEST(QuorTest, VersionHasMajorMinorAndRevision) {
  ExpectingNotifier notifier;
  EXPECT_THAT(Quor(notifier).QuorVersion(), ::testing::MatchesRegex("[0-9]+\\.[0-9]+\\.[0-9]+"));
}

// These are the host's hourly flow and stage pathnames.
constexpr const char* kHostFlow = "/RIVER/PLAN/FLOW//1HOUR/ALT1/";
constexpr const char* kHostStage = "/RIVER/PLAN/STAGE//1HOUR/ALT1/";
// This differs from kHostFlow only in its interval part; the fill writes the daily means under it.
constexpr const char* kDailyFlow = "/RIVER/PLAN/FLOW//1DAY/ALT1/";
// A day before water year 2001 to the end of water year 2003.
const std::int32_t kPlanStart = DayNumber(2000, 9, 30);
// kPlanEnd is exclusive in the loop that writes the series.
const std::int32_t kPlanEnd = DayNumber(2003, 10, 1);

// The fixture's project as a file in the scratch folder, with the reference flows also as an hourly
// host series in "host.rkv" from a day before water year 2001 to the end of water year 2003.
class PlanComputeTest : public ComputeFixture {
 protected:
  // The fixture project is copied into the scratch folder. The open handler then points the
  // working folder and every record file there, since the copied file names its record files
  // relative to that folder. The other handlers count window changes and compute starts.
  void SetUp() override {
    ComputeFixture::SetUp();
    std::filesystem::copy_file(std::filesystem::path(QUOR_TEST_DATA_DIR) / "compute" / "fixture.quor",
                               folder_ / "Plan Study.quor");
    host_file_ = (folder_ / "host.rkv").string();
    WriteHourlyHostSeries();
    host_.quor.SetFrontEnd(
        {[this](ModelData& project, const std::string& /*pathname*/) {
           project.SetWorkingFolder(folder_.string());
           // Record indexes run from 1 to the record count.
           for (std::int16_t i = 1; i <= project.TimeSeriesRecordFileCount(); ++i) {
             FlowRegimeRecord& record = project.QZData(i);
             record.SetTSRecordFile((folder_ / record.TSRecordFile()).string());
           }
           // The last record's address is kept, so a test can check that the plan refills that
           // very record object.
           opened_last_record_ = &project.QZData(static_cast<std::int16_t>(project.TimeSeriesRecordFileCount()));
         },
         [this](const ComputeDriver& /*compute*/) { ++window_changes_; }, nullptr, [this] { ++computes_started_; }});
  }

  // Each day gets 24 equal hourly values, and a day from October onward belongs to the next water
  // year. For example, 30 Sep 2000 maps to 2000, is raised to 2001 and gets 100; 5 Oct 2001 maps
  // to 2002 and gets 200; any day of 2003 gets 600. Stage is flow divided by 100.
  void WriteHourlyHostSeries() const {
    std::vector<float> flow;
    std::vector<float> stage;
    for (std::int32_t day = kPlanStart; day < kPlanEnd; ++day) {
      const CivilDate date = CivilFromDayNumber(day);
      // The day before water year 2001 flows as that year does.
      const int water_year = std::max(date.month >= 10 ? date.year + 1 : date.year, 2001);
      const float value = water_year == 2003 ? 600.0F : 100.0F * static_cast<float>(water_year - 2000);
      flow.insert(flow.end(), 24, value);
      stage.insert(stage.end(), 24, value / 100.0F);
    }
    // One value is appended after the daily loop, so the series runs through 00:00 of kPlanEnd: 24
    // values per day plus one.
    flow.push_back(flow.back());
    stage.push_back(stage.back());
    TolvRkvFile store;
    // A failing ASSERT here returns only from this helper, not from the test.
    ASSERT_EQ(store.OpenStore(host_file_), 0);
    std::int32_t status = 0;
    // Both writes share status, which is checked only once after the second.
    store.WriteRegularSeries(kHostFlow, kPlanStart, flow, "CFS", "INST-VAL", 0, status);
    store.WriteRegularSeries(kHostStage, kPlanStart, stage, "FEET", "INST-VAL", 0, status);
    ASSERT_EQ(status, 0);
    store.CloseStore();
  }

  PlanProject Plan() const {
    // The fields are the folder, the project file, the start as a serial date, the end text, and
    // true for a hidden compute (the multi-regime test turns it off through hide_compute).
    return {folder_.string(), "Plan Study.quor", static_cast<SerialDate>(kPlanStart), "10/1/2003", true};
  }
  // The regime is named "Plan A" and reads the host store. The flow pathname can be swapped to
  // test other intervals.
  HostRegime HostSeries(const char* flow_path = kHostFlow) const {
    return {"Plan A", host_file_, flow_path, kHostStage};
  }

  // The daily flow of 1 October 2000 as written into `file`: the hourly values' mean.
  static float DailyFlowOfTheFirstWaterYear(const std::string& file) {
    // Two values are read from kPlanStart. Index 0 is the day before the period, and index 1 is 1
    // Oct 2000, whose 24 hourly values of 100 average to 100.
    TolvRkvFile store;
    EXPECT_EQ(store.OpenStore(file), 0);
    store.SetSuppressErrors(true);
    std::vector<float> values(2);
    std::string units;
    std::string type;
    std::int32_t offset = 0;
    std::int32_t status = 0;
    store.ReadRegularSeries(kDailyFlow, kPlanStart, values, units, type, offset, status);
    store.CloseStore();
    return values[1];
  }

  // The output XML in the scratch folder is parsed, and the id attribute of every dataset element,
  // at any depth, is collected in document order.
  std::vector<std::string> DataSetIds() const {
    pugi::xml_document output;
    EXPECT_TRUE(output.load_file((folder_ / "quoroutput.xml").c_str(), kProjectParseOptions));
    std::vector<std::string> ids;
    for (const pugi::xpath_node& data_set : output.select_nodes("//dataset")) {
      ids.emplace_back(data_set.node().attribute("id").value());
    }
    return ids;
  }

  // The front end's timer: steps the running compute to its end.
  void StepToTheEnd() {
    // StepCompute returns true while the compute has steps left.
    while (host_.quor.StepCompute()) {
    }
  }

  RecordingQuor host_;
  std::string host_file_;
  int computes_started_ = 0;
  // This is set by the open handler and compared with the refilled record.
  const FlowRegimeRecord* opened_last_record_ = nullptr;
  // This is counted by the window-change handler; a hidden compute leaves it at 0.
  int window_changes_ = 0;
};

// An empty output name sends the daily series into the host store itself. The fixture's records
// are replaced by one reference record built from the host regime.
TEST_F(PlanComputeTest, HostRegimeReplacesEveryRecordAndComputesIntoTheRkvInput) {
  host_.quor.Compute_NimboPlan(Plan(), HostSeries(), "");
  StepToTheEnd();

  const ModelData& project = *host_.quor.Project();
  ASSERT_EQ(project.TimeSeriesRecordFileCount(), 1);
  FlowRegimeRecord& record = host_.quor.Project()->QZData(1);
  EXPECT_EQ(&record, opened_last_record_) << "the last of the project's records is the one refilled";
  EXPECT_EQ(record.TSIdentifier(), "Plan A");
  EXPECT_EQ(record.TSRecordFile(), host_file_);
  EXPECT_TRUE(record.IsReference());
  EXPECT_TRUE(record.Active());

  EXPECT_EQ(host_.quor.ComputeOutputStore(), host_file_);
  ASSERT_NE(host_.quor.ComputeWindow(), nullptr);
  EXPECT_EQ(host_.quor.ComputeWindow()->OutputRKVFile(), host_file_);
  EXPECT_TRUE(host_.quor.ComputeWindow()->AllOK()) << host_.quor.ComputeWindow()->ErrorMessage();
  EXPECT_TRUE(host_.quor.DisplayOutput());
  // Every hourly value of the first water year is 100, so its daily mean is 100.
  EXPECT_FLOAT_EQ(DailyFlowOfTheFirstWaterYear(host_file_), 100.0F);
  EXPECT_THAT(DataSetIds(), Contains("Plan A"));

  EXPECT_EQ(host_.completions, 1);
  EXPECT_TRUE(host_.complete_before_unload);
  EXPECT_EQ(host_.output_at_complete, (folder_ / "quoroutput.xml").string());
  EXPECT_THAT(host_.messages, IsSupersetOf({"Opening project", "Project opened"}));
  EXPECT_FALSE(host_.percents.empty());
  // Plan() asks for a hidden compute, so the window-change handler never runs.
  EXPECT_EQ(window_changes_, 0) << "a hidden compute shows no progress";
}

TEST_F(PlanComputeTest, NamedOutputStoreIsTheComputesOutputStore) {
  const std::string output = (folder_ / "plan-output.rkv").string();
  // With an output store named, the computes' output store is that file instead of the host store.
  host_.quor.Compute_NimboPlan(Plan(), HostSeries(), output);
  StepToTheEnd();
  EXPECT_EQ(host_.quor.ComputeOutputStore(), output);
  EXPECT_FLOAT_EQ(DailyFlowOfTheFirstWaterYear(output), 100.0F);
}

// The interval is checked inside Compute_NimboPlan, which throws Error 5 before any compute window
// exists or any completion is raised.
TEST_F(PlanComputeTest, UnsupportedIntervalStopsThePlanBeforeTheCompute) {
  try {
    host_.quor.Compute_NimboPlan(Plan(), HostSeries("/RIVER/PLAN/FLOW//7MIN/ALT1/"), "");
    FAIL() << "a 7-minute series was accepted";
  } catch (const Error& error) {
    EXPECT_EQ(error.number, 5);
    EXPECT_EQ(error.description, "Interval not supported: 7MIN");
  }
  EXPECT_EQ(host_.quor.ComputeWindow(), nullptr);
  EXPECT_EQ(host_.completions, 0);
}

// Text record files need no pathnames. The first regime becomes reference record 1, and an empty
// regime list throws Error.
TEST_F(PlanComputeTest, SeveralHostRegimesTheFirstOfThemTheReference) {
  const std::vector<HostRegime> regimes = {{"Plan A", (folder_ / "ref.txt").string(), "", ""},
                                           {"Plan B", (folder_ / "drier.txt").string(), "", ""}};
  PlanProject plan = Plan();
  // The start moves to 1 Oct 2000, the first day of water year 2001.
  plan.start = DayNumber(2000, 10, 1);
  plan.hide_compute = false;
  host_.quor.displayOutput_NIMBOPLAN(plan, regimes);
  StepToTheEnd();

  const ModelData& project = *host_.quor.Project();
  ASSERT_EQ(project.TimeSeriesRecordFileCount(), 2);
  EXPECT_EQ(project.ReferenceTimeSeriesRecord(), 1);
  EXPECT_EQ(project.TimeSeriesIdentifier(2), "Plan B");
  // Without a host store there is no output store name.
  EXPECT_EQ(host_.quor.ComputeOutputStore(), "");
  EXPECT_TRUE(host_.quor.ComputeWindow()->AllOK()) << host_.quor.ComputeWindow()->ErrorMessage();
  EXPECT_THAT(DataSetIds(), IsSupersetOf({"Plan A", "Plan B"}));
  EXPECT_GT(window_changes_, 0) << "a compute that is not hidden shows its progress";

  EXPECT_THROW(host_.quor.displayOutput_NIMBOPLAN(plan, {}), Error);
}

// A historical compute keeps all five of the fixture's records and turns off DisplayOutput.
TEST_F(PlanComputeTest, HistoricalComputeKeepsTheProjectsRegimes) {
  host_.quor.Compute_NimboPlan_Historical(folder_.string(), "Plan Study.quor");
  StepToTheEnd();
  EXPECT_EQ(host_.quor.Project()->TimeSeriesRecordFileCount(), 5);
  EXPECT_FALSE(host_.quor.DisplayOutput());
  EXPECT_EQ(host_.quor.ComputeOutputStore(), "");
  EXPECT_TRUE(host_.quor.ComputeWindow()->AllOK()) << host_.quor.ComputeWindow()->ErrorMessage();
  EXPECT_THAT(DataSetIds(), IsSupersetOf({"Reference", "Wetter", "Drier", "Gauge lost in 2003"}));
}

// Compute(true) only starts the compute: the start handler runs once, but no completion is raised
// and no output XML is written until the steps run.
TEST_F(PlanComputeTest, ComputeReturnsAtOnceAndTheStepsCompleteIt) {
  host_.quor.openProject((folder_ / "Plan Study.quor").string());
  host_.quor.Compute(true);
  ASSERT_NE(host_.quor.ComputeWindow(), nullptr);
  EXPECT_EQ(computes_started_, 1);
  EXPECT_FALSE(host_.quor.ComputeWindow()->Unloaded());
  EXPECT_EQ(host_.completions, 0);
  EXPECT_FALSE(std::filesystem::exists(folder_ / "quoroutput.xml"));

  int steps = 0;
  while (host_.quor.StepCompute()) ++steps;
  // The count has to exceed 6, because populating and evaluating take one step per data set.
  EXPECT_GT(steps, 6) << "populating and evaluating take a step per data set";
  EXPECT_EQ(host_.completions, 1);
  EXPECT_TRUE(host_.complete_before_unload);
  EXPECT_TRUE(host_.quor.ComputeWindow()->AllOK()) << host_.quor.ComputeWindow()->ErrorMessage();
  // The recorded percents never decrease and end at 100. Once the compute has finished,
  // StepCompute returns false at once.
  EXPECT_TRUE(std::is_sorted(host_.percents.begin(), host_.percents.end()));
  EXPECT_EQ(host_.percents.back(), 100.0F);
  EXPECT_FALSE(host_.quor.StepCompute());
}

// The cancel is asked for at the first status. The message is raised, the driver ends up unloaded
// and not AllOK, and ComputeComplete is never raised.
TEST_F(PlanComputeTest, CancelFromAnEventStopsTheComputeWithoutCompleting) {
  host_.cancel_at_status = true;
  host_.quor.Compute_NimboPlan_Historical(folder_.string(), "Plan Study.quor", true, true);
  StepToTheEnd();
  EXPECT_THAT(host_.messages, Contains("Canceling Compute"));
  EXPECT_TRUE(host_.quor.ComputeWindow()->Unloaded());
  EXPECT_FALSE(host_.quor.ComputeWindow()->AllOK());
  EXPECT_EQ(host_.completions, 0);
}

// The compute asked for inside ComputeComplete is refused with its own message. The first compute
// still completes once and stays AllOK, and the project stays loaded, since kNoProject is never
// raised.
TEST_F(PlanComputeTest, ComputeAskedForDuringACompleteComputeIsRefused) {
  host_.compute_again_at_complete = true;
  host_.quor.Compute_NimboPlan_Historical(folder_.string(), "Plan Study.quor", true, true);
  StepToTheEnd();
  EXPECT_THAT(host_.messages, Contains("Error: A compute is already running."));
  EXPECT_EQ(host_.completions, 1);
  EXPECT_TRUE(host_.quor.ComputeWindow()->AllOK());
  EXPECT_THAT(host_.messages, Not(Contains(kNoProject)));
}

}  // namespace
}  // namespace quor
