/*
 * Tests ModelData, the project document, by reading a full sample project and small projects
 * written to a scratch folder, then checking what it exposes, what it writes and which errors it
 * raises. ProjectFileTest gives each test its own ScratchFolder and a Project helper that wraps a
 * body in the elements a project requires, and CriterionWithoutId supplies a minimal relationship
 * with no ID. Written texts are compared after WithoutTimeStamp removes the Generated comment,
 * which differs from one write to the next. Further tests cover identifier counters, write
 * failures through a FileWriter, list filling through a ListControl and the roots of result
 * documents.
 */
#include "engine/model/model_data.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/error.h"
#include "engine/model/xml_fields.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/text_patterns.h"

namespace quor {
namespace {

namespace fs = std::filesystem;

// The sample project holds every part, and is found under the folder the build defines as
// QUOR_TEST_DATA_DIR.
const fs::path kFullProject = fs::path(QUOR_TEST_DATA_DIR) / "full_project.quor";

// The file is read in binary so CR LF pairs reach the comparisons exactly as they were written.
std::string FileText(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

class ProjectFileTest : public ::testing::Test {
 protected:
  fs::path Write(const std::string& name, const std::string& text) const { return scratch_.Write(name, text); }

  // A project file with the required parts; `body` goes after the texts.
  fs::path Project(const std::string& body, const std::string& settings = "") const {
    // Settings is always written last, after the body, with the settings text inside it; each call
    // overwrites the same p.quor.
    return Write("p.quor", R"(<QuorModel><Version VersionID="1.0"/><Title>T</Title><Author/><Description/>)" + body +
                               R"(<Settings UseSI="False" plotpositionFF="0" plotpositionFD="-1">)" + settings +
                               "</Settings></QuorModel>");
  }

  ScratchFolder scratch_;
  // This member is declared after scratch_, so scratch_ is constructed first and its path exists
  // when it is copied here.
  const fs::path folder_ = scratch_.path;
};

std::string CriterionWithoutId(const std::string& name) {
  // The text starts with "<Criterion " (11 characters), so substr(11) lets tests put an ID
  // attribute in front. The values inside are the texts that
  // OutOfRangeNumbersOfARelationshipAreRefused searches for and replaces.
  return "<Criterion Name=\"" + name +
         R"("><Description/><StatisticalQueries><Seasonal Checked="false"><From/><To/></Seasonal>
<DurationOfInundation Checked="false"><Days>0</Days><Type>1</Type></DurationOfInundation>
<RateOfChange Checked="false"><Param>Q</Param><Type>-1</Type><Value>0</Value><Days>0</Days></RateOfChange>
<TimeSeriesSpecs Type="0"><WaterYearRange><WaterYearFrom/><WaterYearTo/></WaterYearRange><WaterYearIndividual/>
<ExceedanceFreqPct Checked="false"/><PriorCritID>-1</PriorCritID></TimeSeriesSpecs></StatisticalQueries>
<Options/></Criterion>)";
}

// The written project without its time stamp.
std::string WithoutTimeStamp(const std::string& text) { return ReplaceMatches(text, "<!--Generated [^>]*-->", ""); }

TEST_F(ProjectFileTest, RoundTripKeepsEveryPart) {
  ModelData first;
  // The sample is written twice, the second time from the first written file; equal texts show
  // that reading a written project loses nothing.
  first.ReadFrom(kFullProject);
  first.WriteTo(folder_ / "a.quor");
  ModelData second;
  second.ReadFrom(folder_ / "a.quor");
  second.WriteTo(folder_ / "b.quor");
  const std::string written = FileText(folder_ / "a.quor");
  EXPECT_EQ(WithoutTimeStamp(FileText(folder_ / "b.quor")), WithoutTimeStamp(written));

  // A sample of what must have survived, names with markup characters included.
  EXPECT_EQ(second.Info(0), "Rivière O'Brien & \"Sons\" <study>");
  // The stored line break is a plain "\n" here, not CR LF.
  EXPECT_EQ(second.Info(2), "First line\nsecond line");
  EXPECT_EQ(second.TimeSeriesIdentifier(2), "Plan \"A\" & more");
  EXPECT_STREQ(second.QZData(2).RKVInfo().attribute("BpartStage").value(), "GAGE 2");
  // An attribute absent from the file is not created when the project is read.
  EXPECT_FALSE(second.QZData(2).RKVInfo().attribute("Apart"));
  EXPECT_EQ(second.CriterionByIndex(1)->CriterionName(), "Spawning <Q> in Zoë's reach");
  EXPECT_EQ(second.CriterionByIndex(2)->DurComputeType(0), dcMaximum);
  EXPECT_TRUE(second.CriterionByIndex(2)->OptionsElement().child("Extra"));
  EXPECT_EQ(second.ComboRelByIndex(1)->ConnectedLayerByIndex(2)->Action(), "clip");
  EXPECT_EQ(second.MissingDataIdentifiers()->Count(), 2U);
  EXPECT_EQ(second.ArraysFormat(), afBoth);
  EXPECT_EQ(second.WorkingFolder(), "/tmp/quor work");
  EXPECT_STREQ(second.ConfTrackDesc().last_child().attribute("description").value(), "Literature");
  EXPECT_NE(written.find("<Filename>wetland.shp</Filename><Path>/maps/existing</Path>"), std::string::npos);
  EXPECT_NE(written.find("<Filename>result.shp</Filename>"), std::string::npos);
  EXPECT_NE(written.find("<Filename>primary.shp</Filename>"), std::string::npos);
  EXPECT_NE(written.find("<Map Filename=\"extra.shp\""), std::string::npos);
  // The regime that is gone and the record without a file have no spatial nodes.
  EXPECT_EQ(written.find("Removed regime"), std::string::npos);
  // The record with no chosen file is written without a Relationships block.
  EXPECT_EQ(written.find("<Identifier>Not yet chosen</Identifier><Relationships>"), std::string::npos);
}

// MakeCurrentModelDoc puts a CR LF after each large block and between relationships, and places
// the stylesheet instruction directly before the root element with its xsi namespace.
TEST_F(ProjectFileTest, LineBreaksFollowTheLargerBlocks) {
  ModelData model;
  model.ReadFrom(kFullProject);
  const std::string text = WithoutTimeStamp(model.MakeCurrentModelDoc());
  for (const char* block : {"<Version VersionID=\"0.1\"/>\r\n", "</NextProjectTagID>\r\n", "</FileLocations>\r\n",
                            "</Criterion>\r\n<Criterion"}) {
    EXPECT_NE(text.find(block), std::string::npos) << block;
  }
  EXPECT_NE(text.find("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"), std::string::npos);
  EXPECT_NE(text.find("report.xsl\"?><QuorModel xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\""),
            std::string::npos);
}

// A writer that puts down part of the file and then fails, as a full disk or a crash would.
class FailingWriter : public FileWriter {
 public:
  // Half the content reaches the disk and then error 28 is raised, which imitates a save that
  // stops partway through.
  void WriteAll(const fs::path& path, std::string_view content) override {
    std::ofstream(path, std::ios::binary) << content.substr(0, content.size() / 2);
    RaiseError(28, "No space left on device");
  }
};

TEST_F(ProjectFileTest, FailedWriteLeavesThePreviousFile) {
  ModelData model;
  model.ReadFrom(kFullProject);
  const fs::path target = folder_ / "saved.quor";
  model.WriteTo(target);
  const std::string before = FileText(target);
  model.SetInfo(0, "Changed");
  FailingWriter writer;
  // The failed write must leave the earlier file unchanged, and the entry count of one shows that
  // no partial file remains beside it.
  EXPECT_THROW(model.WriteTo(target, writer), Error);
  EXPECT_EQ(FileText(target), before);
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1);
}

TEST_F(ProjectFileTest, UnparsableFileRaisesTheInvalidFileError) {
  ModelData model;
  try {
    // A mismatched tag is a parse failure: source "Tolv-Quor", and a description that carries the
    // parser's message, the file path, the line and the byte offset.
    model.ReadFrom(Write("bad.quor", "<QuorModel><Title></QuorModel>"));
    ADD_FAILURE();
  } catch (const Error& error) {
    EXPECT_EQ(error.number, 0x80041B59);
    EXPECT_EQ(error.source, "Tolv-Quor");
    EXPECT_EQ(error.description,
              ErrorText(ErrorId::ProjectFileInvalid,
                        "Start-end tags mismatch (" + (folder_ / "bad.quor").string() + " line 1, at byte 20)"));
  }
  // The failed read leaves the model with one record file slot.
  EXPECT_EQ(model.TimeSeriesRecordFileCount(), 1);
}

// A folder named like a project gets the invalid-file error with the detail "Is a folder".
TEST_F(ProjectFileTest, AFolderRaisesTheInvalidFileError) {
  ModelData model;
  fs::create_directories(folder_ / "folder.quor");
  try {
    model.ReadFrom(folder_ / "folder.quor");
    ADD_FAILURE();
  } catch (const Error& error) {
    EXPECT_EQ(error.description, ErrorText(ErrorId::ProjectFileInvalid, "Is a folder"));
  }
}

// Structural problems differ from parse failures: the source is "Warning" and ProjectFileProblem
// wraps a detail naming the missing part and its parent.
TEST_F(ProjectFileTest, MissingPartsRaiseTheProblemErrorNamingThem) {
  struct Case {
    std::string file;
    std::string detail;
  };
  // A missing root is reported against the file name; errors inside a relationship are prefixed
  // with its ID and its name (empty here, since Name is missing); errors in FileLocations are
  // prefixed with the entry's 1-based position. The first relationship has no ID and is accepted;
  // only the second one fails.
  const Case cases[] = {
      {"<QuorModel><Title/></QuorModel>", ErrorText(ErrorId::XmlElementMissing, "Version", "QuorModel")},
      {"<Other/>", ErrorText(ErrorId::XmlElementMissing, "QuorModel", "p.quor")},
      {R"(<QuorModel><Version VersionID="1"/><Title/><Author/><Description/></QuorModel>)",
       ErrorText(ErrorId::XmlElementMissing, "Settings", "QuorModel")},
      {R"(<QuorModel><Version VersionID="1"/><Title/><Author/><Description/><Settings UseSI="x"/></QuorModel>)",
       ErrorText(ErrorId::XmlBooleanInvalid, "x", "Settings/@UseSI")},
      {R"(<QuorModel><Version VersionID="1"/><Title/><Author/><Description/><Criteria>)" + CriterionWithoutId("A") +
           R"(<Criterion ID="2"/></Criteria></QuorModel>)",
       "Criterion 2 \"\": " + ErrorText(ErrorId::XmlAttributeMissing, "Name", "Criterion")},
      {R"(<QuorModel><Version VersionID="1"/><Title/><Author/><Description/><FileLocations><Identifier/></FileLocations></QuorModel>)",
       "FileLocations 1: " + ErrorText(ErrorId::XmlElementMissing, "TimeSeriesRecordFile", "FileLocations")},
  };
  for (const Case& c : cases) {
    ModelData model;
    try {
      model.ReadFrom(Write("p.quor", c.file));
      ADD_FAILURE() << c.file;
    } catch (const Error& error) {
      EXPECT_EQ(error.number, 0x80041B59);
      EXPECT_EQ(error.source, "Warning");
      EXPECT_EQ(error.description, ErrorText(ErrorId::ProjectFileProblem, c.detail));
    }
  }
}

// Numbers of a relationship that no integer or no calendar holds are refused, naming the field.
TEST_F(ProjectFileTest, OutOfRangeNumbersOfARelationshipAreRefused) {
  struct Case {
    std::string from;
    std::string to;
    std::string detail;
  };
  // Each case swaps one field of the minimal relationship: 1e10 overflows the integer prior ID,
  // and both 1e308 and -1e400 are refused as out of range for a percentage.
  const Case cases[] = {
      {"<From/>", "<From>9e9/1</From>", ErrorText(ErrorId::MonthDayRange)},
      {"<PriorCritID>-1</PriorCritID>", "<PriorCritID>1e10</PriorCritID>",
       ErrorText(ErrorId::XmlNumberOverflow, "1e10", "TimeSeriesSpecs/PriorCritID")},
      {"<WaterYearFrom/>", "<WaterYearFrom>99999999999</WaterYearFrom>",
       ErrorText(ErrorId::XmlNumberRange, "99999999999", "WaterYearRange/WaterYearFrom",
                 "a water year from 1 to 9999")},
      {"<WaterYearIndividual/>", "<WaterYearIndividual>0</WaterYearIndividual>",
       ErrorText(ErrorId::XmlNumberRange, "0", "TimeSeriesSpecs/WaterYearIndividual", "a water year from 1 to 9999")},
      {R"(<ExceedanceFreqPct Checked="false"/>)", R"(<ExceedanceFreqPct Checked="true">1e308</ExceedanceFreqPct>)",
       ErrorText(ErrorId::XmlNumberRange, "1e308", "TimeSeriesSpecs/ExceedanceFreqPct", "a percentage from 0 to 100")},
      {R"(<ExceedanceFreqPct Checked="false"/>)", R"(<ExceedanceFreqPct Checked="true">-1e400</ExceedanceFreqPct>)",
       ErrorText(ErrorId::XmlNumberRange, "-1e400", "TimeSeriesSpecs/ExceedanceFreqPct", "a percentage from 0 to 100")},
      {"<Value>0</Value>", "<Value>1e39</Value>", ErrorText(ErrorId::XmlNumberOverflow, "1e39", "RateOfChange/Value")},
      {"<Days>0</Days><Type>1</Type>", "<Days>3e9</Days><Type>1</Type>",
       ErrorText(ErrorId::XmlNumberOverflow, "3e9", "DurationOfInundation/Days")},
      {"<Value>0</Value><Days>0</Days>", "<Value>0</Value><Days>-9e18</Days>",
       ErrorText(ErrorId::XmlNumberOverflow, "-9e18", "RateOfChange/Days")},
  };
  for (const Case& c : cases) {
    // Only the first occurrence is replaced, and the ASSERT stops the case if the text no longer
    // contains the field.
    std::string criterion = CriterionWithoutId("A");
    ASSERT_NE(criterion.find(c.from), std::string::npos) << c.from;
    criterion.replace(criterion.find(c.from), c.from.size(), c.to);
    ModelData model;
    try {
      model.ReadFrom(Project("<Criteria>" + criterion + "</Criteria>"));
      ADD_FAILURE() << c.to << " was accepted";
    } catch (const Error& error) {
      // The relationship is reported as Criterion 1 because relationships without IDs are numbered
      // from one.
      EXPECT_EQ(error.description, ErrorText(ErrorId::ProjectFileProblem, "Criterion 1 \"A\": " + c.detail)) << c.to;
    }
  }
}

// A misspelled element would otherwise be skipped in silence: a project without its flow regimes.
TEST_F(ProjectFileTest, UnknownElementsAreWarnedOfWithTheirLines) {
  ModelData model;
  const fs::path file = Project("\n<FileLocation/>\n<Criteria>\n<Criterion_ Name=\"B\"/></Criteria>");
  model.ReadFrom(file);
  EXPECT_EQ(model.ReadWarnings(),
            (std::vector<std::string>{
                ErrorText(ErrorId::ProjectUnknownElement, file.string(), 2, "FileLocation", "QuorModel"),
                ErrorText(ErrorId::ProjectUnknownElement, file.string(), 4, "Criterion_", "Criteria")}));
  // Reading the sample afterwards leaves no warnings, so each read replaces the earlier list.
  model.ReadFrom(kFullProject);
  EXPECT_TRUE(model.ReadWarnings().empty());
}

// Relationships and combined relationships share one counter: the three relationships get 1 to 3,
// the combination gets 4, and 5 is written as the next ID.
TEST_F(ProjectFileTest, RelationshipsWithoutIdentifiersCountOnFromOne) {
  ModelData model;
  model.ReadFrom(Project("<Criteria>" + CriterionWithoutId("A") + CriterionWithoutId("B") + CriterionWithoutId("C") +
                         R"(</Criteria><ProjectComboRelationships><ProjectComboRelationship Name="K">
                          <ProjectPrimaryLayer Name="A"/></ProjectComboRelationship></ProjectComboRelationships>)"));
  EXPECT_EQ(model.CriterionByIndex(3)->ID(), 3);
  EXPECT_EQ(model.ComboRelByIndex(1)->ID(), 4);
  EXPECT_NE(WithoutTimeStamp(model.MakeCurrentModelDoc()).find("<NextCriterionID>5</NextCriterionID>"),
            std::string::npos);
}

// Info(4) holds the next relationship ID. With IDs 1 and 2 read, it stays "1" until AsXML(false)
// raises it to one past the highest, "3".
TEST_F(ProjectFileTest, RelationshipsWithIdentifiersKeepTheCounterUntilWritten) {
  ModelData model;
  model.ReadFrom(Project(R"(<Criteria><Criterion ID="1" )" + CriterionWithoutId("A").substr(11) +
                         R"(<Criterion ID="2" )" + CriterionWithoutId("B").substr(11) + "</Criteria>"));
  EXPECT_EQ(model.Info(4), "1");
  model.AsXML(false);
  EXPECT_EQ(model.Info(4), "3");
}

// With a counter of 2 behind the taken ID 5, the relationship without ID gets 6 and the counter
// moves to 7.
TEST_F(ProjectFileTest, ACounterBehindTakenIdentifiersSkipsThem) {
  ModelData model;
  model.ReadFrom(Project(R"(<NextCriterionID>2</NextCriterionID><Criteria><Criterion ID="5" )" +
                         CriterionWithoutId("A").substr(11) + CriterionWithoutId("B") + "</Criteria>"));
  EXPECT_EQ(model.CriterionByIndex(2)->ID(), 6);
  EXPECT_EQ(model.Info(4), "7");
}

// In a new project, record 1 gets ID "2" when the project is written, Info(5) moves to "3", and
// record 1 becomes the reference record.
TEST(ModelDataTest, NewProjectFirstRecordGetsTwo) {
  ModelData model;
  model.SetTimeSeriesRecordFile(1, "a.rkv");
  model.AsXML(false);
  EXPECT_EQ(model.TimeSeriesID(1), "2");
  EXPECT_EQ(model.Info(5), "3");
  EXPECT_EQ(model.ReferenceTimeSeriesRecord(), 1);
}

// With NextProjectTagID 5, the tags without IDs get 5 and 6 while ID 2 is kept, and Info(6) ends
// at "7". UseSI="1" is read as true.
TEST_F(ProjectFileTest, TagsWithoutIdentifiersContinueTheTagCounter) {
  ModelData model;
  model.ReadFrom(Write("p.quor", R"(<QuorModel><Version VersionID="1"/><Title/><Author/><Description/>
    <NextProjectTagID>5</NextProjectTagID><Settings UseSI="1" plotpositionFF="0" plotpositionFD="0"/>
    <ProjectTags><ProjectTag Name="a"/><ProjectTag ID="2" Name="b"/><ProjectTag Name="c"/></ProjectTags></QuorModel>)"));
  EXPECT_EQ(model.ProjectTags()[0]->ID(), 5);
  EXPECT_EQ(model.ProjectTags()[2]->ID(), 6);
  EXPECT_EQ(model.Info(6), "7");
  EXPECT_TRUE(model.UseSI());
  // Tag lookup by name is case-sensitive, and an unknown name gives 0.
  EXPECT_EQ(model.FindProjectTagID("c"), 6);
  EXPECT_EQ(model.FindProjectTagID("C"), 0);
}

// The non-numeric value is dropped and the repeated -99 is kept once.
TEST_F(ProjectFileTest, MissingDataIdentifiersKeepNumbersOnce) {
  ModelData model;
  model.ReadFrom(Project("",
                         "<MissingDataIdentifiers><Value>abc</Value><Value>-99</Value><Value>-99</Value>"
                         "</MissingDataIdentifiers>"));
  ASSERT_EQ(model.MissingDataIdentifiers()->Count(), 1U);
  EXPECT_EQ(*model.MissingDataIdentifiers()->Find("-99"), -99.0);
  EXPECT_FALSE(model.CheckMissing());
  // When these settings are absent, CheckMissing is false, the arrays format is afRKV and the
  // working folder is the current directory.
  EXPECT_EQ(model.ArraysFormat(), afRKV);
  EXPECT_EQ(model.WorkingFolder(), fs::current_path().string());
}

// Setting record 3's identifier grows the list to three slots, and reference record 0 is accepted.
TEST(ModelDataTest, ReferenceRecordAndRecordAccess) {
  ModelData model;
  model.SetTimeSeriesIdentifier(3, "third");
  EXPECT_EQ(model.TimeSeriesRecordFileCount(), 3);
  model.SetReferenceTimeSeriesRecord(3);
  EXPECT_EQ(model.ReferenceTimeSeriesRecord(), 3);
  model.SetReferenceTimeSeriesRecord(0);
  EXPECT_EQ(model.ReferenceTimeSeriesRecord(), 0);
  // The setter refuses record 4 without growing the list, but the getter grows it to four and
  // reports false.
  EXPECT_THROW(model.SetTimeSeriesRecordActive(4, true), Error);
  EXPECT_EQ(model.TimeSeriesRecordFileCount(), 3);
  EXPECT_FALSE(model.TimeSeriesRecordActive(4));
  EXPECT_EQ(model.TimeSeriesRecordFileCount(), 4);
  // Deleting record 1 moves the later records down by one.
  model.TimeSeriesDelete(1);
  EXPECT_EQ(model.TimeSeriesIdentifier(2), "third");
}

// A rename has to reach the relationship, the map nodes for each kind and the combined
// relationships' layers; the map files written afterwards show that the spatial nodes followed the
// new name.
TEST(ModelDataTest, RenamingARelationshipKeepsItsMapNodes) {
  ModelData model;
  model.ReadFrom(kFullProject);
  const std::string old_name = "Spawning <Q> in Zoë's reach";
  const std::string new_name = "Spawning 'renamed' & more";
  model.Criterion(old_name)->SetCriterionName(new_name);
  for (const char* kind : {"Relationship", "PrimaryLayer", "ConnectedLayer"}) {
    model.GeoQuorData().RenameElements(kind, old_name, new_name);
  }
  model.ComboRenameLayers(old_name, new_name);
  const std::string text = model.MakeCurrentModelDoc();
  EXPECT_NE(text.find("<Filename>wetland.shp</Filename>"), std::string::npos);
  EXPECT_NE(text.find("<Filename>primary.shp</Filename>"), std::string::npos);
  EXPECT_EQ(model.ComboRelByIndex(1)->PrimaryLayerName(), new_name);
}

// Removing a relationship's tag also removes that tag's map file from the written project.
TEST(ModelDataTest, ARemovedTagLeavesTheSpatialTree) {
  ModelData model;
  model.ReadFrom(kFullProject);
  EXPECT_NE(model.MakeCurrentModelDoc().find("wetland.shp"), std::string::npos);
  model.CriterionByIndex(1)->GeoQueryTags()->RemoveByName("Wetland");
  EXPECT_EQ(model.MakeCurrentModelDoc().find("wetland.shp"), std::string::npos);
}

// After AsXML, a relationship tag without ID takes the ID of the project tag.
TEST(ModelDataTest, RelationshipTagsWithoutIdentifierTakeTheProjectTags) {
  ModelData model;
  model.ReadFrom(kFullProject);
  model.AsXML(false);
  EXPECT_EQ(model.CriterionByIndex(1)->GeoQueryTags()->Item(2)->ID(), 2);
}

// Records the calls a list receives; the stale first item shows whether Clear was called.
class RecordingList : public ListControl {
 public:
  void Clear() override { items.clear(); }
  void AddItem(std::string_view text) override { items.emplace_back(std::string(text), 0); }
  int NewIndex() const override { return static_cast<int>(items.size()) - 1; }
  void SetItemData(int index, std::int32_t data) override { items[static_cast<std::size_t>(index)].second = data; }
  std::vector<std::pair<std::string, std::int32_t>> items{{"stale", 9}};
};

// Filling up to relationship 3 lists only the relationships before it, each with its ID as item
// data. The combination list is cleared first, so the same two slots now hold combinations.
TEST(ModelDataTest, PopulateListsStopsBeforeUpTo) {
  ModelData model;
  model.ReadFrom(kFullProject);
  RecordingList list;
  model.PopulateCombobox(list, model.CriterionByIndex(3).get());
  ASSERT_EQ(list.items.size(), 2U);
  EXPECT_EQ(list.items[1], std::make_pair(std::string("Sustained low"), 2));
  model.PopulateProjComboRelbox(list);
  EXPECT_EQ(list.items.size(), 2U);
  EXPECT_EQ(list.items[0].first, "Habitat & drawdown");
}

// On a document, NewResultOutputElt puts the Quorstats.xsl stylesheet instruction before the new
// root.
TEST(ModelDataTest, ResultDocumentRoots) {
  ModelData model;
  model.SetUseSI(true);
  pugi::xml_document output;
  const pugi::xml_node root = model.NewResultOutputElt(output, "output", true);
  EXPECT_STREQ(root.name(), "output");
  EXPECT_NE(DocumentText(output).find("<?xml-stylesheet type=\"text/xsl\" href=\"Quorstats.xsl\"?><output"),
            std::string::npos);
  // A rawresults element gets a run date as two, two and four digits with hours and minutes, plus
  // SI units because UseSI is set; other names get no children.
  const pugi::xml_node raw = model.NewResultOutputElt(root, "rawresults");
  EXPECT_THAT(raw.child_value("rundate"), testing::MatchesRegex("[0-9]{2}/[0-9]{2}/[0-9]{4} [0-9]{2}:[0-9]{2}"));
  EXPECT_STREQ(raw.child("units").attribute("flow").value(), "cms");
  EXPECT_STREQ(raw.child("units").attribute("stage").value(), "m");
  EXPECT_FALSE(model.NewResultOutputElt(root, "other").first_child());
  // The summary document carries the project name as an attribute and links datasummary.xsl.
  const auto summary = model.NewSummaryDataOutputElt("summary", "Proj 'x'", true);
  EXPECT_STREQ(summary->document_element().attribute("project").value(), "Proj 'x'");
  EXPECT_NE(DocumentText(*summary).find("href=\"datasummary.xsl\""), std::string::npos);
}

// FileProperty gives an empty string for 0 and throws for 1; Refresh always throws.
TEST(ModelDataTest, InterfaceOnlyMembersAndFileProperty) {
  ModelData model;
  EXPECT_EQ(model.FileProperty(0), "");
  EXPECT_THROW(model.FileProperty(1), Error);
  try {
    model.Refresh();
    ADD_FAILURE();
  } catch (const Error& error) {
    EXPECT_EQ(error.number, 0x80040005);
  }
}

}  // namespace
}  // namespace quor
