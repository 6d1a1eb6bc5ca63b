/*
 * Tests the relationship type Criterion by parsing element text with Read and writing it back with
 * ElementText, so most checks compare what a parsed element exposes with what it writes.
 * CriterionElement builds a full element around a swappable duration block and tag list, and
 * kCurrentDuration is the duration block in its current form. The tests cover reading the current
 * and older duration forms, round trips, tag filtering, error texts that name the bad place,
 * defaults after Initialize, cloning, the result shell's element name, and the return period of
 * TimeSeriesSpec.
 */
#include "engine/model/criterion.h"

#include <gtest/gtest.h>

#include "engine/core/error.h"
#include "engine/model/xml_fields.h"

namespace quor {
namespace {

// A relationship element in the current form; `queries` replaces the statistical queries when given.
std::string CriterionElement(const std::string& queries_extra, const std::string& tags = "") {
  // The Description holds a bare line break between a and b, the lookup is on while exceedance is
  // unchecked, and PriorCritID is fractional; ReadsTheCurrentForm checks how each of these is
  // normalised on reading.
  return R"(<Criterion ID="8" Name="Peak"><Description>a
b</Description><StatisticalQueries>
<Seasonal Checked="true"><From>11/01</From><To>3/31</To></Seasonal>)" +
         queries_extra +
         R"(<RateOfChange Checked="true"><Param>z</Param><Type>1</Type><Value>2.5</Value><Days>3</Days></RateOfChange>
<TimeSeriesSpecs Type="2" Lookup="true"><WaterYearRange><WaterYearFrom>1950</WaterYearFrom><WaterYearTo>1960</WaterYearTo></WaterYearRange>
<WaterYearIndividual>1955</WaterYearIndividual><ExceedanceFreqPct Checked="false">1</ExceedanceFreqPct><PriorCritID>2.5</PriorCritID></TimeSeriesSpecs>
</StatisticalQueries><GeographicalQueriesTags>)" +
         tags + R"(</GeographicalQueriesTags><Options WriteCompArray="true"><EcoHealthOption>2</EcoHealthOption>
<HypoCurve><item flow="1" value="0.5"/></HypoCurve><Confidence>3</Confidence><IndexesSelected>A B</IndexesSelected><Mine/></Options></Criterion>)";
}

// In the current form each of the two compute steps has its own Type and UserDefinedValue; Type 3
// is read as dcUserDefined and Type 4 as dcMean.
const std::string kCurrentDuration =
    R"(<DurationOfInundation Checked="true"><Days>7</Days><ComputeType><Type>3</Type><UserDefinedValue>0.25</UserDefinedValue></ComputeType>
<ComputeTypeValues><Type>4</Type><UserDefinedValue>0</UserDefinedValue></ComputeTypeValues></DurationOfInundation>)";

// Parsing uses the same options as project files, so line breaks and entities are treated as they
// would be in a project; errors from SetFromXML leave this helper as Error exceptions that the
// tests catch.
std::shared_ptr<Criterion> Read(const std::string& text) {
  pugi::xml_document document;
  EXPECT_TRUE(document.load_string(text.c_str(), kProjectParseOptions));
  auto criterion = std::make_shared<Criterion>();
  criterion->SetFromXML(document.document_element());
  return criterion;
}

// The text is built from a fresh document each time, so tests can search it for exact sequences
// such as CR LF separators.
std::string ElementText(const Criterion& criterion) {
  pugi::xml_document document;
  criterion.AsXML(document);
  return DocumentText(document);
}

TEST(CriterionTest, ReadsTheCurrentForm) {
  const auto criterion = Read(CriterionElement(kCurrentDuration));
  EXPECT_EQ(criterion->ID(), 8);
  // The bare line break in the source comes back as CR LF.
  EXPECT_EQ(criterion->Description(), "a\r\nb");
  // Index 2 gives the To limit, read from "3/31" and returned zero-padded.
  EXPECT_EQ(criterion->SeasonalLimit(2), "03/31");
  EXPECT_EQ(criterion->DurationOfInundation(), 7);
  EXPECT_EQ(criterion->DurComputeType(0), dcUserDefined);
  EXPECT_EQ(criterion->DurUserDefinedValue(0), "0.25");
  EXPECT_EQ(criterion->DurComputeType(1), dcMean);
  // The Param text "z" is read as psUseStage.
  EXPECT_EQ(criterion->RateOfChangeParam(), psUseStage);
  EXPECT_EQ(criterion->RateofChangeValue(), 2.5F);
  const TimeSeriesSpec& spec = criterion->TimeSeriesSpec();
  // TimeSeriesSpecs Type="2" is read as tsIndividual.
  EXPECT_EQ(spec.SpecType(), tsIndividual);
  EXPECT_TRUE(spec.ExceedanceIsFrequency());
  // A lookup without an exceedance analysis cannot stand.
  EXPECT_FALSE(spec.mblnLookup());
  // PriorCritID 2.5 is truncated to 2.
  EXPECT_EQ(spec.PriorCriterionNumber(), 2);
  // The element has no lookup value, so the default "0" is reported.
  EXPECT_EQ(spec.LookupValue(), "0");
  EXPECT_TRUE(criterion->Options(0));
  EXPECT_FALSE(criterion->Options(1));
  EXPECT_EQ(criterion->EcoHealthOption(), ecoHealthUseCurve);
  EXPECT_EQ(criterion->Confidence(), 3);
  EXPECT_EQ(criterion->IndexesSelected(), "A B");
  // The unknown Mine child is kept inside the options element, so elements the reader does not
  // know are not lost.
  EXPECT_TRUE(criterion->OptionsElement().child("Mine"));
}

// The older form has a single Type code that expands into both compute steps, while DurCalcType
// keeps the original code.
TEST(CriterionTest, OlderDurationTypeGivesBothComputeTypes) {
  struct Case {
    int type;
    enuDurCompTypes step0;
    enuDurCompTypes step1;
  };
  // 256 gives mean then minimum, 259 gives minimum then maximum, and an unlisted code such as 300
  // gives dcNone for both steps.
  const Case cases[] = {
      {256, dcMean, dcMinimum},    {257, dcMean, dcMaximum}, {258, dcMaximum, dcMinimum},
      {259, dcMinimum, dcMaximum}, {300, dcNone, dcNone},
  };
  for (const Case& c : cases) {
    const std::string older = R"(<DurationOfInundation Checked="true"><Days>5</Days><Type>)" + std::to_string(c.type) +
                              "</Type></DurationOfInundation>";
    const auto criterion = Read(CriterionElement(older));
    EXPECT_EQ(criterion->DurCalcType(), c.type);
    EXPECT_EQ(criterion->DurComputeType(0), c.step0) << c.type;
    EXPECT_EQ(criterion->DurComputeType(1), c.step1) << c.type;
    const std::string written = ElementText(*criterion);
    // Whatever the input form, the element is written in the current form, with ComputeType
    // directly after Days.
    EXPECT_NE(written.find("<Days>5</Days><ComputeType><Type>"), std::string::npos) << written;
  }
}

TEST(CriterionTest, WritesBackWhatItRead) {
  const auto criterion = Read(CriterionElement(
      kCurrentDuration,
      R"(<GeographicalQueriesTag ID="2" Name="W"><TagDescription>d</TagDescription></GeographicalQueriesTag>)"));
  const std::string written = ElementText(*criterion);
  // Reading the written text and writing it again gives the same text, so one write settles the
  // form.
  EXPECT_EQ(ElementText(*Read(written)), written);
  // A CR LF separates the statistical queries from the tag list.
  EXPECT_NE(written.find("</StatisticalQueries>\r\n<GeographicalQueriesTags>"), std::string::npos);
  EXPECT_NE(written.find("<Description>a\r\nb</Description>"), std::string::npos);
}

// A freshly initialised relationship has psUseNone, but writing and reading it back gives
// psUseStage, whereas psUseFlow survives the round trip unchanged.
TEST(CriterionTest, RateOfChangeOnNeitherSeriesIsWrittenAsStage) {
  Criterion criterion;
  criterion.SetCriterionName("x");
  criterion.Initialize();
  ASSERT_EQ(criterion.RateOfChangeParam(), psUseNone);
  EXPECT_EQ(Read(ElementText(criterion))->RateOfChangeParam(), psUseStage);
  criterion.SetRateOfChangeParam(psUseFlow);
  EXPECT_EQ(Read(ElementText(criterion))->RateOfChangeParam(), psUseFlow);
}

// A tag without ID is kept with ID 0, a tag with an empty Name is dropped, and entity references
// in names are decoded.
TEST(CriterionTest, TagsWithoutIdentifierOrName) {
  const auto criterion = Read(CriterionElement(kCurrentDuration, R"(
    <GeographicalQueriesTag Name="Only name"><TagDescription>kept</TagDescription></GeographicalQueriesTag>
    <GeographicalQueriesTag ID="4" Name=""><TagDescription>dropped</TagDescription></GeographicalQueriesTag>
    <GeographicalQueriesTag ID="5" Name="O'Neil &amp; &lt;co&gt; é"><TagDescription/></GeographicalQueriesTag>)"));
  const auto& tags = criterion->GeoQueryTags();
  // Items are numbered from 1, so the two kept tags are Item(1) and Item(2).
  ASSERT_EQ(tags->Count(), 2);
  EXPECT_EQ(tags->Item(1)->ID(), 0);
  EXPECT_EQ(tags->Item(1)->TagDescription(), "kept");
  EXPECT_EQ(tags->Item(2)->ID(), 5);
  EXPECT_EQ(tags->Item(2)->Name(), "O'Neil & <co> é");
}

// Each error description names the missing or bad value and the path of its parent.
TEST(CriterionTest, MissingPartsNameTheirPlace) {
  struct Case {
    std::string text;
    std::string description;
  };
  // A duration block without Checked is refused even when its Days are valid, and an empty queries
  // block is reported against StatisticalQueries.
  const Case cases[] = {
      {"<Criterion ID=\"1\"/>", ErrorText(ErrorId::XmlAttributeMissing, "Name", "Criterion")},
      {CriterionElement("<DurationOfInundation Checked=\"true\"><Days>x</Days></DurationOfInundation>"),
       ErrorText(ErrorId::XmlNumberInvalid, "x", "DurationOfInundation/Days")},
      {CriterionElement("<DurationOfInundation><Days>1</Days></DurationOfInundation>"),
       ErrorText(ErrorId::XmlAttributeMissing, "Checked", "DurationOfInundation")},
      {CriterionElement(""), ErrorText(ErrorId::XmlElementMissing, "DurationOfInundation", "StatisticalQueries")},
  };
  for (const Case& c : cases) {
    try {
      Read(c.text);
      ADD_FAILURE() << c.text;
    } catch (const Error& error) {
      EXPECT_EQ(error.description, c.description);
    }
  }
}

// Before Initialize there is no options element, so Confidence throws.
TEST(CriterionTest, InitializeAndOptions) {
  Criterion criterion;
  EXPECT_THROW(criterion.Confidence(), Error);
  criterion.Initialize();
  // After Initialize, confidence is 1, the TrackConfidence attribute is "false", the second
  // compute step is dcNone, the rate of change is rtFalling and there is no prior relationship
  // (-1).
  EXPECT_EQ(criterion.Confidence(), 1);
  EXPECT_FALSE(criterion.Options(2));
  EXPECT_STREQ(criterion.OptionsElement().attribute("TrackConfidence").value(), "false");
  EXPECT_EQ(criterion.DurComputeType(1), dcNone);
  EXPECT_EQ(criterion.RateOfChangeCalcType(), rtFalling);
  EXPECT_EQ(criterion.PriorCriterionNumber(), -1);
  // Selected indexes are stored in upper case.
  criterion.SetIndexesSelected("a b");
  EXPECT_EQ(criterion.IndexesSelected(), "A B");
  criterion.SetEcoHealthOption(ecoHealthDegrade);
  try {
    // ecoHealthNoChange is refused with error 5, and the earlier value stays in place.
    criterion.SetEcoHealthOption(ecoHealthNoChange);
    ADD_FAILURE();
  } catch (const Error& error) {
    EXPECT_EQ(error.number, 5);
    EXPECT_EQ(error.description, ErrorText(ErrorId::InvalidArgument));
  }
  EXPECT_EQ(criterion.EcoHealthOption(), ecoHealthDegrade);
  try {
    criterion.SetOptions(3, true);
    ADD_FAILURE();
  } catch (const Error& error) {
    EXPECT_EQ(error.number, 0x80040005);
  }
  // Confidence text that is empty fails with error 13 when it is read, not when it is written.
  SetElementText(criterion.OptionsElement().child("Confidence"), "");
  try {
    criterion.Confidence();
    ADD_FAILURE();
  } catch (const Error& error) {
    EXPECT_EQ(error.number, 13);
    EXPECT_EQ(error.description, ErrorText(ErrorId::TypeMismatch));
  }
}

// A clone gets ID 0 and an empty name, new tag objects and an empty QueryESRI, but the rest of its
// definition is the same.
TEST(CriterionTest, CloneHasNoNameOrIdentifierButTheSameDefinition) {
  auto original = Read(CriterionElement(
      kCurrentDuration,
      R"(<GeographicalQueriesTag ID="2" Name="W"><TagDescription>d</TagDescription></GeographicalQueriesTag>)"));
  original->GeoQueryTags()->Item(1)->SetQueryESRI("q");
  const auto copy = original->Clone();
  EXPECT_EQ(copy->ID(), 0);
  EXPECT_EQ(copy->CriterionName(), "");
  EXPECT_NE(copy->GeoQueryTags()->Item(1), original->GeoQueryTags()->Item(1));
  EXPECT_EQ(copy->GeoQueryTags()->Item(1)->QueryESRI(), "");
  copy->SetID(original->ID());
  copy->SetCriterionName(original->CriterionName());
  // Once the ID and name are restored, the written text matches, so everything else was copied.
  EXPECT_EQ(ElementText(*copy), ElementText(*original));
  // The copy's options are its own.
  copy->HypoCurve().remove_children();
  EXPECT_TRUE(original->HypoCurve().child("item"));
}

// The shell's element name follows the time-series spec: TSrelationship by default, FQrelationship
// with lookup on and exceedance as frequency, and FDrelationship with lookup on and exceedance not
// as frequency.
TEST(CriterionTest, ResultShellIsNamedByTheAnalysis) {
  Criterion criterion;
  criterion.SetCriterionName("R");
  pugi::xml_document document;
  EXPECT_STREQ(criterion.OutputShellXML(document).name(), "TSrelationship");
  criterion.TimeSeriesSpec().SetmblnLookup(true);
  EXPECT_STREQ(criterion.OutputShellXML(document).name(), "FQrelationship");
  criterion.TimeSeriesSpec().SetExceedanceIsFrequency(false);
  const pugi::xml_node shell = criterion.OutputShellXML(document);
  EXPECT_STREQ(shell.name(), "FDrelationship");
  EXPECT_STREQ(shell.child_value("name"), "R");
  EXPECT_TRUE(shell.child("Options"));
  // The shell ends with a CR LF text node.
  EXPECT_STREQ(shell.last_child().value(), "\r\n");
}

// The return period is 100 divided by the percentage: "1" gives 100 and "50" gives 2, while an
// empty, zero or negative percentage gives 0.
TEST(TimeSeriesSpecTest, ExceedenceYearIsTheReturnPeriod) {
  const std::pair<const char*, float> cases[] = {{"1", 100.0F}, {"", 0.0F}, {"0", 0.0F}, {"50", 2.0F}, {"-5", 0.0F}};
  for (const auto& [percent, years] : cases) {
    TimeSeriesSpec spec;
    spec.SetExceedanceFreqPct(percent);
    EXPECT_EQ(spec.ExceedenceYear(), years) << percent;
  }
}

}  // namespace
}  // namespace quor
