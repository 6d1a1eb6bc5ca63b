// The schema users check their documents with (data/QuorModel.xsd, installed as
// share/quor/QuorModel.xsd), held against the project files and computation arrays the engine writes
// and the project files it reads.
#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/xmlschemas.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/analysis/array_dump.h"
#include "engine/analysis/qz_data.h"
#include "engine/core/dates.h"
#include "engine/core/error.h"
#include "engine/evaluation/criterion_evaluation.h"
#include "engine/model/model_data.h"
#include "tests/support/expecting_notifier.h"
#include "tests/support/flow_regime_records.h"
#include "tests/support/scratch_folder.h"

namespace quor {
namespace {

namespace fs = std::filesystem;

const fs::path kSchemaFile = fs::path(QUOR_DATA_DIR) / "QuorModel.xsd";
const fs::path kTestData(QUOR_TEST_DATA_DIR);

template <typename T, void (*Free)(T*)>
struct LibxmlDeleter {
  void operator()(T* pointer) const { Free(pointer); }
};
using DocumentPtr = std::unique_ptr<xmlDoc, LibxmlDeleter<xmlDoc, xmlFreeDoc>>;
using SchemaPtr = std::unique_ptr<xmlSchema, LibxmlDeleter<xmlSchema, xmlSchemaFree>>;
using ParserContextPtr =
    std::unique_ptr<xmlSchemaParserCtxt, LibxmlDeleter<xmlSchemaParserCtxt, xmlSchemaFreeParserCtxt>>;
using ValidContextPtr = std::unique_ptr<xmlSchemaValidCtxt, LibxmlDeleter<xmlSchemaValidCtxt, xmlSchemaFreeValidCtxt>>;

// Keeps each libxml2 message with its line. A template, as libxml2 2.12 made the error pointer const.
template <typename ErrorPointer>
void KeepMessage(void* messages, ErrorPointer error) {
  *static_cast<std::string*>(messages) += fmt::format("  line {}: {}", error->line, error->message);
}

// libxml2's complaints about a file ("" when it is valid), its parse errors included.
std::string SchemaProblems(const fs::path& file) {
  static std::string schema_messages;
  static const SchemaPtr schema = [] {
    const ParserContextPtr parser(xmlSchemaNewParserCtxt(kSchemaFile.c_str()));
    xmlSchemaSetParserStructuredErrors(parser.get(), &KeepMessage, &schema_messages);
    return SchemaPtr(xmlSchemaParse(parser.get()));
  }();
  if (!schema) return "the schema does not compile:\n" + schema_messages;
  std::string messages;
  xmlSetStructuredErrorFunc(&messages, &KeepMessage);
  const DocumentPtr document(xmlReadFile(file.c_str(), nullptr, XML_PARSE_NONET));
  xmlSetStructuredErrorFunc(nullptr, nullptr);
  if (!document) return "not well-formed:\n" + messages;
  const ValidContextPtr validator(xmlSchemaNewValidCtxt(schema.get()));
  xmlSchemaSetValidStructuredErrors(validator.get(), &KeepMessage, &messages);
  const int outcome = xmlSchemaValidateDoc(validator.get(), document.get());
  return outcome == 0 ? std::string() : fmt::format("invalid ({}):\n{}", outcome, messages);
}

// The least an older project file may hold: no counters, identifiers or spatial tree, the older
// store parts and duration statistic, Booleans in other forms, and no optional element or attribute.
constexpr const char* kOlderProject = R"(<?xml version="1.0" encoding="UTF-8"?>
<QuorModel>
<Version VersionID="0.1"/>
<Title>Older</Title><Author/><Description/>
<FileLocations>
  <Identifier>Existing</Identifier>
  <TimeSeriesRecordFile>existing.rkv</TimeSeriesRecordFile>
  <RKVinfo Apart="RIVER" Bpart="GAGE" Fpart="OBS" CpartFlow="FLOW" CpartStage="STAGE"/>
</FileLocations>
<Criteria>
<Criterion Name="Sustained low">
  <Description/>
  <StatisticalQueries>
    <Seasonal Checked="False"><From/><To/></Seasonal>
    <DurationOfInundation Checked="1"><Days>7</Days><Type>258</Type></DurationOfInundation>
    <RateOfChange Checked="0"><Param>Q</Param><Type>-1</Type><Value>0</Value><Days>0</Days></RateOfChange>
    <TimeSeriesSpecs Type="0"><WaterYearRange><WaterYearFrom/><WaterYearTo/></WaterYearRange><WaterYearIndividual/>
      <ExceedanceFreqPct Checked="TRUE">50</ExceedanceFreqPct><PriorCritID>-1</PriorCritID></TimeSeriesSpecs>
  </StatisticalQueries>
  <Options><EcoHealthOption>1</EcoHealthOption><HypoCurve><item flow="100" value="0.2"/></HypoCurve><Confidence>1</Confidence><IndexesSelected/></Options>
</Criterion>
</Criteria>
<Settings UseSI="false" plotpositionFF="0" plotpositionFD="-1"/>
</QuorModel>
)";

constexpr const char* kArrays = R"(<?xml version="1.0" encoding="UTF-8"?>
<arrays><criterion name="R" qzdata="A" project="p.quor" computed="1/2/2000 3:04:05">
<season wy="1990"><value date="6/1/1990">1.5</value>
</season></criterion></arrays>
)";

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

class SchemaTest : public ::testing::Test {
 protected:
  fs::path Write(const std::string& name, const std::string& text) const { return scratch_.Write(name, text); }

  ScratchFolder scratch_;
  const fs::path folder_ = scratch_.path;
};

TEST_F(SchemaTest, AcceptsEveryProjectFileTheEngineReadsOrWrites) {
  std::vector<fs::path> files = {fs::path(QUOR_DATA_DIR).parent_path() / "examples" / "demo" / "demo.quor",
                                 Write("older.quor", kOlderProject)};
  for (const auto& entry : fs::recursive_directory_iterator(kTestData)) {
    if (entry.path().extension() == ".quor") files.push_back(entry.path());
  }
  // Written back: a project that uses every part, the older form in its current one, a new project.
  const std::vector<fs::path> read = {kTestData / "full_project.quor", folder_ / "older.quor"};
  for (const fs::path& source : read) {
    ModelData model;
    model.ReadFrom(source);
    files.push_back(folder_ / ("written_" + source.filename().string()));
    model.WriteTo(files.back());
  }
  files.push_back(folder_ / "new.quor");
  ModelData().WriteTo(files.back());

  for (const fs::path& file : files) {
    SCOPED_TRACE(file.string());
    EXPECT_EQ(SchemaProblems(file), "");
    // And the reader agrees.
    EXPECT_NO_THROW(ModelData().ReadFrom(file));
  }
}

TEST_F(SchemaTest, AcceptsTheResultDocumentsThatNameIt) {
  for (const char* document : {"quoroutput.xml", "quordatasummary.xml"}) {
    EXPECT_EQ(SchemaProblems(kTestData / "render" / document), "") << document;
  }
}

TEST_F(SchemaTest, RefusesBrokenDocumentsAndSaysWhatIsWrong) {
  struct Broken {
    const char* what;
    const char* base;
    std::string from;
    std::string to;
    const char* told;  // part of libxml2's message
  };
  const Broken cases[] = {
      {"a record without its name", kOlderProject, "<Identifier>Existing</Identifier>", "", "Identifier"},
      {"a relationship without a name", kOlderProject, "<Criterion Name=\"Sustained low\">", "<Criterion>", "'Name'"},
      {"a relationship without options", kOlderProject, "Options>", "Optionen>", "Optionen"},
      {"a query switch that is no Boolean", kOlderProject, "Checked=\"1\"", "Checked=\"maybe\"", "maybe"},
      {"settings without units", kOlderProject, "UseSI=\"false\"", "", "UseSI"},
      {"a project without its version", kOlderProject, "<Version VersionID=\"0.1\"/>", "", "Version"},
      {"an unknown root", kOlderProject, "QuorModel>", "QuorProject>", "QuorProject"},
      {"arrays of a relationship without a name", kArrays, "name=\"R\" ", "", "'name'"},
      {"a season day without its date", kArrays, " date=\"6/1/1990\"", "", "'date'"},
      {"a season that does not name its water year", kArrays, "wy=\"1990\"", "wy=\"\"", "wy"},
  };
  for (const Broken& broken : cases) {
    SCOPED_TRACE(broken.what);
    const std::string text = Replaced(broken.base, broken.from, broken.to);
    ASSERT_NE(text, broken.base);
    const fs::path file = Write("broken.xml", text);
    const std::string problems = SchemaProblems(file);
    EXPECT_NE(problems.find(broken.told), std::string::npos) << problems;
    if (broken.base == kOlderProject) {
      EXPECT_THROW(ModelData().ReadFrom(file), Error);
    }
  }
  EXPECT_EQ(SchemaProblems(Write("arrays.xml", kArrays)), "");
}

// The computation arrays of each relationship of the project that uses every part, evaluated on
// forty-one water years of flow that swells and falls every few weeks; stage is a hundredth of the
// flow, and missing on one summer day.
TEST_F(SchemaTest, AcceptsTheComputationArraysOfEveryKindOfRelationship) {
  ModelData model;
  model.ReadFrom(kTestData / "full_project.quor");
  QZData data(RecordNamed("Existing"));
  data.SetProjectName("full_project");
  data.SetMissingDataIdentifiers(model.MissingDataIdentifiers());
  data.SetCheckMissing(true);
  DailySeries flow{DayNumber(1949, 10, 1), {}};
  DailySeries stage{flow.first_day, {}};
  for (std::int32_t day = flow.first_day; day <= DayNumber(1990, 9, 30); ++day) {
    const float value = 100.0F + 5000.0F * static_cast<float>(std::abs(std::sin(day / 20.0)));
    flow.values.push_back(value);
    stage.values.push_back(day == DayNumber(1960, 7, 1) ? -99.0F : value / 100.0F);
  }
  data.SetSeries(flow, stage);
  data.SetPlotPostionOptions(model.PlottingPositionMethodFF(), model.PlottingPositionMethodFD());
  data.SetPPGenConst();

  // The project's relationships, some changed so that they evaluate: its lookups over one year are
  // meant for the file only.
  struct Case {
    std::int32_t relationship;
    const char* what;
    std::function<void(Criterion&)> change;
  };
  const Case cases[] = {
      {1, "Seasonal peaks at a percentile", nullptr},
      {1, "Mean of the seasonal peaks", [](Criterion& c) { c.TimeSeriesSpec().SetExceedanceFreqPct("-50"); }},
      {2, "Older sustained low in a duration analysis", nullptr},
      {3, "Duration and change on stage looked up",
       [](Criterion& c) {
         TimeSeriesSpec& spec = c.TimeSeriesSpec();
         c.SetSeasonalLimit(2, "08/31");
         spec.SetSpecType(tsRange);
         spec.SetWaterYearFrom("1955");
         spec.SetWaterYearTo("1985");
         spec.SetExceedanceIsFrequency(true);
         spec.SetLookupValue("300");
       }},
      {4, "Change on flow in the prior relationship's year",
       [](Criterion& c) {
         TimeSeriesSpec& spec = c.TimeSeriesSpec();
         c.SetRateofChangeDays("2");
         spec.SetUseExceedanceFreqPct(false);
         spec.SetmblnLookup(false);
       }},
  };
  ExpectingNotifier notifier;
  for (const Case& tested : cases) {
    SCOPED_TRACE(tested.what);
    const std::shared_ptr<Criterion> relationship = model.CriterionByIndex(tested.relationship)->Clone();
    relationship->SetCriterionName(tested.what);
    if (tested.change) tested.change(*relationship);
    data.StartArrayDump(false, folder_.string(), tested.what, (folder_ / "background.bmp").string());
    CriterionOutcome outcome;
    ASSERT_NO_THROW(Evaluate(*relationship, data, outcome, 1970));
    ClosedArrays closed = data.CloseArrayDump(folder_.string(), outcome.analysis_code, afXML, "", notifier);
    ASSERT_TRUE(closed.document);
    data.SetEcoValue(0.5F);
    data.SaveArraysFile(closed, folder_.string(), true);
    EXPECT_EQ(SchemaProblems(ArraysFilePath(folder_.string(), data.TSIdentifier(), tested.what)), "");
  }
  EXPECT_TRUE(notifier.Messages().empty());
}

}  // namespace
}  // namespace quor
