/*
 * Tests CheckProject, which inspects a loaded project and returns findings, each naming the
 * offending element and saying what is wrong or how to mend it. A fixture writes a text record
 * file and an RKV store into a temporary folder of its own. Check applies literal text edits to
 * the embedded project, writes it there, reads it back, resolves its record files against that
 * folder and checks it. The unedited project must give no findings, and each edit must give a
 * finding with exactly the expected subject and a message containing the expected words.
 * NearestPathnames is tested on its own.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "cli/project_check.h"
#include "cli/store_records.h"
#include "editor/render/record_files.h"
#include "engine/core/dates.h"
#include "engine/model/model_data.h"
#include "engine/store/tolv_rkv_file.h"

namespace quor::cli {
namespace {

using ::testing::HasSubstr;

// One minute as a fraction of a day, since day numbers count whole days. first + kMinute is
// therefore one minute into the first day, and it is passed as the start time of the stored
// series.
constexpr double kMinute = 1.0 / 1440.0;

// A reference read from a text file with stage and an alternative read from an RKV file without
// stage, water years 2001 to 2003, and one relationship that needs nothing they lack.
const std::string kProject = R"(<?xml version="1.0" encoding="UTF-8"?>
<QuorModel>
<Version VersionID="0.1"/><Title>t</Title><Author/><Description/>
<FileLocations active="true" reference="true" ID="1"><Identifier>ref</Identifier><TimeSeriesRecordFile>ref.txt</TimeSeriesRecordFile><RKVinfo starting="10/1/2000" ending="9/30/2003"/></FileLocations>
<FileLocations active="true" reference="false" ID="2"><Identifier>alt</Identifier><TimeSeriesRecordFile>alt.rkv</TimeSeriesRecordFile><RKVinfo ApartFlow="R" BpartFlow="ALT" CpartFlow="FLOW" FpartFlow="T" RatingCurve="false" starting="10/1/2000" ending="9/30/2003"/></FileLocations>
<Criteria>
<Criterion ID="1" Name="Base"><Description/><StatisticalQueries>
<Seasonal Checked="true"><From>07/01</From><To>09/30</To></Seasonal>
<DurationOfInundation Checked="false"><Days>7</Days><ComputeType><Type>4</Type><UserDefinedValue>0</UserDefinedValue></ComputeType><ComputeTypeValues><Type>0</Type><UserDefinedValue>0</UserDefinedValue></ComputeTypeValues></DurationOfInundation>
<RateOfChange Checked="false"><Param>Q</Param><Type>-1</Type><Value>1</Value><Days>2</Days></RateOfChange>
<TimeSeriesSpecs Type="0" Lookup="false"><WaterYearRange><WaterYearFrom>2001</WaterYearFrom><WaterYearTo>2002</WaterYearTo></WaterYearRange><WaterYearIndividual>2002</WaterYearIndividual><ExceedanceFreqPct Checked="false" IsFrequency="true">50</ExceedanceFreqPct><PriorCritID>-1</PriorCritID><LookupValue></LookupValue></TimeSeriesSpecs>
</StatisticalQueries>
<Options WriteCompArray="false" TrackHypotheses="true" TrackConfidence="false"><EcoHealthOption>1</EcoHealthOption><HypoCurve/><Confidence>3</Confidence><IndexesSelected/></Options></Criterion>
</Criteria>
<Settings UseSI="false" CheckMissing="true" plotpositionFF="0" plotpositionFD="-1" arraysformat="0"/>
</QuorModel>
)";

// A literal replacement on the project text: only the first occurrence of from becomes to.
struct Edit {
  std::string from;
  std::string to;
};

// One mistake to provoke: the edits that make it, the subject the finding must match exactly, and
// the words its message must contain.
struct CheckCase {
  const char* name;
  std::vector<Edit> edits;
  const char* subject;
  const char* message;
};

class ProjectCheckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folder is named after the current test so tests don't share files. Removing it first
    // clears leftovers from an earlier run that stopped before TearDown.
    folder_ = std::filesystem::temp_directory_path() /
              ("quor-check-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    const std::int32_t first = DayNumber(2000, 10, 1);
    const std::int32_t last = DayNumber(2003, 9, 30);
    std::ofstream text(folder_ / "ref.txt");
    std::vector<float> flows;
    for (std::int32_t day = first; day <= last; ++day) {
      // Flows cycle through 17 levels from 50 by day number, so every day of the three water years
      // has a value. Each text line is the date, the flow and flow / 10 as stage.
      const auto flow = static_cast<float>(50 + (day % 17));
      text << FormatShortDate(day) << "," << flow << "," << flow / 10 << "\n";
      flows.push_back(flow);
    }
    TolvRkvFile store;
    // Stops the test if the store cannot be opened, since every alt case would then fail for an
    // unrelated reason.
    ASSERT_EQ(store.OpenStore((folder_ / "alt.rkv").string()), 0);
    std::int32_t status = 0;
    store.WriteRegularSeries("/R/ALT/FLOW//1DAY/T/", first + kMinute, flows, "CFS", "PER-AVER", 0, status);
    // The STAGE series exists so that an edit naming stage pathnames can find it. The unedited
    // project names only the flow pathname, which leaves "alt" without stage.
    store.WriteRegularSeries("/R/ALT/STAGE//1DAY/T/", first + kMinute, flows, "FEET", "PER-AVER", 0, status);
    // status goes by reference to both writes and is checked once after them.
    ASSERT_EQ(status, 0);
    store.CloseStore();
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  Findings Check(const std::vector<Edit>& edits) {
    std::string text = kProject;
    for (const Edit& edit : edits) {
      // An edit whose text is not found fails the test and is skipped. A mistyped edit therefore
      // shows up instead of silently checking the unedited project.
      const std::size_t at = text.find(edit.from);
      EXPECT_NE(at, std::string::npos) << edit.from;
      if (at != std::string::npos) text.replace(at, edit.from.size(), edit.to);
    }
    const auto project = folder_ / "study.quor";
    // The temporary stream closes at the end of this statement, so the file is complete before
    // ReadFrom opens it.
    std::ofstream(project) << text;
    ModelData model;
    model.ReadFrom(project);
    // Resolves the project's record file names, ref.txt and alt.rkv, against the fixture folder
    // where SetUp wrote them, before the check runs.
    render::ResolveRecordFiles(model, folder_);
    return CheckProject(model);
  }

  // Set in SetUp and removed in TearDown; every file a test writes lives here.
  std::filesystem::path folder_;
};

// Joins findings as "subject: message" lines. An empty result means no findings, and a failure
// message can show them all.
std::string Listed(const Findings& findings) {
  std::string text;
  for (const auto& finding : findings) text += finding.subject + ": " + finding.message + "\n";
  return text;
}

// No findings here also shows that each case below fails only because of its own edits.
TEST_F(ProjectCheckTest, ASoundProjectHasNoFindings) { EXPECT_EQ(Listed(Check({})), ""); }

TEST_F(ProjectCheckTest, NamesTheElementAndTheMendOfEachMistake) {
  const std::string base_season = R"(<Seasonal Checked="true">)";
  const std::string roc_off = R"(<RateOfChange Checked="false"><Param>Q</Param>)";
  const std::string doi_off = R"(<DurationOfInundation Checked="false">)";
  const std::string analysis_off = R"(<ExceedanceFreqPct Checked="false" IsFrequency="true">50)";
  // Several criterion cases pair their own edit with the analysis_off to analysis_on edit, turning
  // the exceedance percentage on alongside the query under test.
  const std::string analysis_on = R"(<ExceedanceFreqPct Checked="true" IsFrequency="true">50)";
  // Since edits replace only the first occurrence, they are chosen to hit the intended regime.
  // reference="false" first appears in alt's element, because ref's reads "true". The period edits
  // on alt include RatingCurve="false" so they skip ref's identical starting="10/1/2000".
  const std::vector<CheckCase> cases = {
      {"no reference",
       {{R"(reference="true")", R"(reference="false")"}},
       "FileLocations",
       "no active flow regime is marked reference"},
      {"two references",
       {{R"(reference="false")", R"(reference="true")"}},
       R"(FileLocations "ref", "alt")",
       "several regimes are marked reference"},
      {"missing file", {{"ref.txt", "gone.txt"}}, R"(FileLocations "ref")", "gone.txt does not exist"},
      {"pathname not in the store",
       {{R"(BpartFlow="ALT")", R"(BpartFlow="ALTT")"}},
       R"(FileLocations "alt")",
       "the flow series /R/ALTT/FLOW//1DAY/T/ is not in alt.rkv; nearest there: /R/ALT/FLOW//1DAY/T/"},
      {"stage read as a rating curve",
       {{R"(RatingCurve="false")", R"(ApartStage="R" BpartStage="ALT" CpartStage="STAGE" FpartStage="T")"}},
       R"(FileLocations "alt")",
       R"(add RatingCurve="false" to RKVinfo)"},
      {"period beyond a text file",
       {{R"(<RKVinfo starting="10/1/2000" ending="9/30/2003"/>)",
         R"(<RKVinfo starting="10/1/2000" ending="9/30/2004"/>)"}},
       R"(FileLocations "ref")",
       "fails with \"ASCII: some or all data missing\""},
      {"period beyond a store",
       {{R"(RatingCurve="false" starting="10/1/2000")", R"(RatingCurve="false" starting="10/1/1999")"}},
       R"(FileLocations "alt")",
       "the days outside the data are read as missing"},
      {"no period",
       {{R"(RatingCurve="false" starting="10/1/2000")", R"(RatingCurve="false")"}},
       R"(FileLocations "alt")",
       "RKVinfo has no \"starting\""},
      {"stage query without stage",
       {{roc_off, R"(<RateOfChange Checked="true"><Param>Z</Param>)"}, {analysis_off, analysis_on}},
       R"(Criterion "Base")",
       "\"alt\" has no stage"},
      {"compute type none",
       {{doi_off, R"(<DurationOfInundation Checked="true">)"},
        {"<Type>4</Type>", "<Type>-1</Type>"},
        {analysis_off, analysis_on}},
       R"(Criterion "Base")",
       "ComputeType/Type is -1 (none)"},
      {"rate-of-change direction",
       {{roc_off, R"(<RateOfChange Checked="true"><Param>Q</Param>)"},
        {"<Type>-1</Type><Value>", "<Type>5</Type><Value>"},
        {analysis_off, analysis_on}},
       R"(Criterion "Base")",
       "RateOfChange/Type is 5"},
      {"rate of change over one day",
       {{roc_off, R"(<RateOfChange Checked="true"><Param>Q</Param>)"},
        {"<Days>2</Days>", "<Days>1</Days>"},
        {analysis_off, analysis_on}},
       R"(Criterion "Base")",
       "RateOfChange/Days is 1"},
      {"water-year selection",
       {{R"(TimeSeriesSpecs Type="0")", R"(TimeSeriesSpecs Type="7")"}},
       R"(Criterion "Base")",
       "TimeSeriesSpecs Type is 7"},
      {"year outside the period",
       {{R"(TimeSeriesSpecs Type="0")", R"(TimeSeriesSpecs Type="2")"},
        {"<WaterYearIndividual>2002", "<WaterYearIndividual>1990"}},
       R"(Criterion "Base")",
       "water year 1990 lies outside the period of \"ref\""},
      {"range reversed",
       {{R"(TimeSeriesSpecs Type="0")", R"(TimeSeriesSpecs Type="1")"}, {"<WaterYearTo>2002", "<WaterYearTo>2000"}},
       R"(Criterion "Base")",
       "swap them"},
      {"prior relationship is itself",
       {{R"(TimeSeriesSpecs Type="0")", R"(TimeSeriesSpecs Type="3")"}, {"<PriorCritID>-1", "<PriorCritID>1"}},
       R"(Criterion "Base")",
       "PriorCritID is 1"},
      {"exceedance not a number",
       {{analysis_off, R"(<ExceedanceFreqPct Checked="true" IsFrequency="true">abc)"}},
       R"(Criterion "Base")",
       "Insufficient frequency criteria specified"},
      {"exceedance of 100 %",
       {{analysis_off, R"(<ExceedanceFreqPct Checked="true" IsFrequency="true">100)"}},
       R"(Criterion "Base")",
       "ExceedanceFreqPct is 100"},
      {"no eco-health direction",
       {{"<EcoHealthOption>1", "<EcoHealthOption>0"}},
       R"(Criterion "Base")",
       "EcoHealthOption is 0 (no direction)"},
      {"curve without points",
       {{"<EcoHealthOption>1", "<EcoHealthOption>2"}},
       R"(Criterion "Base")",
       "HypoCurve has fewer than two items"},
      {"confidence beyond five stars", {{"<Confidence>3", "<Confidence>9"}}, R"(Criterion "Base")", "Confidence is 9"},
      {"skipped",
       {{base_season, R"(<Seasonal Checked="false">)"}},
       R"(Criterion "Base")",
       "will be skipped by the compute"},
      {"refused combination",
       {{doi_off, R"(<DurationOfInundation Checked="true">)"}},
       R"(Criterion "Base")",
       "\"Insufficient analysis criteria specified\""},
      {"Cunnane plotting position",
       {{R"(plotpositionFF="0")", R"(plotpositionFF="6")"}},
       "Settings",
       "plotpositionFF is 6 (Cunnane)"},
      {"plotting position out of range",
       {{R"(plotpositionFD="-1")", R"(plotpositionFD="9")"}},
       "Settings",
       "plotpositionFD is 9"},
      {"arrays format", {{R"(arraysformat="0")", R"(arraysformat="4")"}}, "Settings", "arraysformat is 4"},
  };
  // Each case starts from a fresh copy of kProject. A case passes when any finding matches, so
  // other findings caused by the same edit don't fail it.
  for (const CheckCase& one : cases) {
    const Findings findings = Check(one.edits);
    const bool found = std::any_of(findings.begin(), findings.end(), [&](const Finding& finding) {
      return finding.subject == one.subject && finding.message.find(one.message) != std::string::npos;
    });
    EXPECT_TRUE(found) << one.name << ": expected " << one.subject << ": ..." << one.message << "\nfound:\n"
                       << Listed(findings);
  }
}

// From /R/ALTT/FLOW//1DAY/T/, /R/ALT/FLOW//1DAY/T/ is one deletion away. /R/REF/FLOW//1DAY/T/
// needs four edits, fewer than the STAGE or /X/Y/Z/ pathnames. With a limit of 2 those two come
// back in that order, and an empty catalog gives no suggestions.
TEST(NearestPathnamesTest, RanksByEditsAndNamesOnTies) {
  const std::set<std::string> catalog = {"/R/ALT/STAGE//1DAY/T/", "/R/ALT/FLOW//1DAY/T/", "/R/REF/FLOW//1DAY/T/",
                                         "/X/Y/Z//1DAY/W/"};
  EXPECT_EQ(NearestPathnames("/R/ALTT/FLOW//1DAY/T/", catalog, 2),
            (std::vector<std::string>{"/R/ALT/FLOW//1DAY/T/", "/R/REF/FLOW//1DAY/T/"}));
  EXPECT_TRUE(NearestPathnames("/A/B/C//1DAY/F/", {}, 3).empty());
}

}  // namespace
}  // namespace quor::cli
