// The records that the store output writer makes of an arrays document, by analysis code.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/error.h"
#include "engine/store/cls_dom2rkv.h"
#include "tests/store/arrays_fixture.h"
#include "tests/store/scratch_store.h"
#include "tests/support/expecting_notifier.h"

namespace quor {
namespace {

// A writer on the scratch store with the settings of a data set whose labels are FLOW and STAGE.
clsDom2Rkv WriterFor(ScratchStore& scratch, const std::string& code, bool stage) {
  clsDom2Rkv writer;
  writer.SetTolvRkvFile(&scratch.file);
  writer.SetHasStageData(stage);
  writer.SetDataLabel1("FLOW");
  if (stage) writer.SetDataLabel2("STAGE");
  writer.SetAnalysisCode(code);
  // FillRKVCatRS loads the store's catalog before output. The purge test below shows that older
  // copies are removed only once it has been called.
  writer.FillRKVCatRS(scratch.path);
  return writer;
}

// The records of the store as "C/D/E/F", D left out of daily series (it only names their yearly blocks).
std::set<std::string> RecordFamilies(ScratchStore& scratch) {
  clsDom2Rkv reader;
  reader.SetTolvRkvFile(&scratch.file);
  reader.FillRKVCatRS(scratch.path);
  std::set<std::string> families;
  for (const CatalogRow& row : reader.CatalogRows()) {
    EXPECT_EQ(row.pathname.a, "ALT 1");
    EXPECT_EQ(row.pathname.b, "REL 1");
    // Daily series are stored in yearly blocks whose D part is a start date such as 01JAN1990, so
    // dropping D folds every block of one series into a single family. Paired data keep D, such as
    // 1990-1991 for curves.
    families.insert(row.pathname.c + "/" + (row.pathname.e == "1DAY" ? "" : row.pathname.d) + "/" + row.pathname.e +
                    "/" + row.pathname.f);
  }
  return families;
}

// One analysis code, whether its data set has stage, and the exact set of record families the
// writer must leave.
struct CodeCase {
  std::string code;
  bool stage;
  std::set<std::string> families;
};

// Families are written C/D/E/F as RecordFamilies builds them. The empty E of curves and points
// shows they are not daily series.
const char* const kFlowExtracts = "FLOW//1DAY/T1 - SEASONAL EXTRACTS";
const char* const kStageExtracts = "STAGE//1DAY/T1 - SEASONAL EXTRACTS";
const char* const kFrequencyCurve = "FREQ-FLOW/1990-1991//X1 - FREQUENCY CURVE";
const char* const kFrequencyPoint = "FREQ-FLOW///X2 - STATISTICAL RESULT";
const char* const kStageFrequencyCurve = "FREQ-STAGE/1990-1991//X1 - FREQUENCY CURVE";
const char* const kStageFrequencyPoint = "FREQ-STAGE///X2 - STATISTICAL RESULT";
const char* const kDurationCurve = "DUR-FLOW/1990-1991//X1 - DURATION CURVE";
const char* const kDurationPoint = "DUR-FLOW///X2 - STATISTICAL RESULT";

// Across the cases, T1 is always the extracts and later T numbers follow the code's steps. For
// example, QPEN gives T2 results, QDEN gives T2 minimums and then T3 results, and QBEN gives T2
// average, T3 difference and T4 results. Duration codes write no seasonal results at all, and
// STAGE seasonal results appear for P, C and B codes but never for D codes.
const std::vector<CodeCase> kCodeCases = {
    {"QPEN", false, {kFlowExtracts, "FLOW//1DAY/T2 - SEASONAL RESULTS"}},
    {"QPEN",
     true,
     {kFlowExtracts, kStageExtracts, "FLOW//1DAY/T2 - SEASONAL RESULTS", "STAGE//1DAY/T2 - SEASONAL RESULTS"}},
    {"QPEF", false, {kFlowExtracts, "FLOW//1DAY/T2 - SEASONAL RESULTS", kFrequencyCurve, kFrequencyPoint}},
    {"QPEF",
     true,
     {kFlowExtracts, kStageExtracts, "FLOW//1DAY/T2 - SEASONAL RESULTS", "STAGE//1DAY/T2 - SEASONAL RESULTS",
      kFrequencyCurve, kFrequencyPoint}},
    {"QPED", false, {kFlowExtracts, kDurationCurve, kDurationPoint}},
    {"QPED", true, {kFlowExtracts, kStageExtracts, kDurationCurve, kDurationPoint}},
    {"QDEN", false, {kFlowExtracts, "FLOW//1DAY/T2 - MINIMUMS", "FLOW//1DAY/T3 - SEASONAL RESULTS"}},
    {"QDEN", true, {kFlowExtracts, kStageExtracts, "FLOW//1DAY/T2 - MINIMUMS", "FLOW//1DAY/T3 - SEASONAL RESULTS"}},
    {"QDEF",
     false,
     {kFlowExtracts, "FLOW//1DAY/T2 - MINIMUMS", "FLOW//1DAY/T3 - SEASONAL RESULTS", kFrequencyCurve, kFrequencyPoint}},
    {"QDEF",
     true,
     {kFlowExtracts, kStageExtracts, "FLOW//1DAY/T2 - MINIMUMS", "FLOW//1DAY/T3 - SEASONAL RESULTS", kFrequencyCurve,
      kFrequencyPoint}},
    {"QDED", false, {kFlowExtracts, "FLOW//1DAY/T2 - MINIMUMS", kDurationCurve, kDurationPoint}},
    {"QDED", true, {kFlowExtracts, kStageExtracts, "FLOW//1DAY/T2 - MINIMUMS", kDurationCurve, kDurationPoint}},
    {"QCENPQ", false, {kFlowExtracts, "FLOW-DIF//1DAY/T2 - DIFFERENCE", "FLOW//1DAY/T3 - SEASONAL RESULTS"}},
    {"QCENPQ",
     true,
     {kFlowExtracts, kStageExtracts, "FLOW-DIF//1DAY/T2 - DIFFERENCE", "FLOW//1DAY/T3 - SEASONAL RESULTS",
      "STAGE//1DAY/T3 - SEASONAL RESULTS"}},
    {"QCENPZ",
     true,
     {kFlowExtracts, kStageExtracts, "STAGE-DIF//1DAY/T2 - DIFFERENCE", "FLOW//1DAY/T3 - SEASONAL RESULTS",
      "STAGE//1DAY/T3 - SEASONAL RESULTS"}},
    {"QCEFPQ",
     false,
     {kFlowExtracts, "FLOW-DIF//1DAY/T2 - DIFFERENCE", "FLOW//1DAY/T3 - SEASONAL RESULTS", kFrequencyCurve,
      kFrequencyPoint}},
    {"QCEFPQ",
     true,
     {kFlowExtracts, kStageExtracts, "FLOW-DIF//1DAY/T2 - DIFFERENCE", "FLOW//1DAY/T3 - SEASONAL RESULTS",
      "STAGE//1DAY/T3 - SEASONAL RESULTS", kFrequencyCurve, kFrequencyPoint}},
    {"QCEFPZ",
     true,
     {kFlowExtracts, kStageExtracts, "STAGE-DIF//1DAY/T2 - DIFFERENCE", "FLOW//1DAY/T3 - SEASONAL RESULTS",
      "STAGE//1DAY/T3 - SEASONAL RESULTS", kStageFrequencyCurve, kStageFrequencyPoint}},
    {"QBENPQ",
     false,
     {kFlowExtracts, "FLOW//1DAY/T2 - FORWARD MOVING AVERAGE", "FLOW-DIF//1DAY/T3 - DIFFERENCE",
      "FLOW//1DAY/T4 - SEASONAL RESULTS"}},
    {"QBENPQ",
     true,
     {kFlowExtracts, kStageExtracts, "FLOW//1DAY/T2 - FORWARD MOVING AVERAGE", "FLOW-DIF//1DAY/T3 - DIFFERENCE",
      "FLOW//1DAY/T4 - SEASONAL RESULTS", "STAGE//1DAY/T4 - SEASONAL RESULTS"}},
    {"QBENPZ",
     true,
     {kFlowExtracts, kStageExtracts, "STAGE//1DAY/T2 - FORWARD MOVING AVERAGE", "STAGE-DIF//1DAY/T3 - DIFFERENCE",
      "FLOW//1DAY/T4 - SEASONAL RESULTS", "STAGE//1DAY/T4 - SEASONAL RESULTS"}},
    {"QBEFPQ",
     false,
     {kFlowExtracts, "FLOW//1DAY/T2 - FORWARD MOVING AVERAGE", "FLOW-DIF//1DAY/T3 - DIFFERENCE",
      "FLOW//1DAY/T4 - SEASONAL RESULTS", kFrequencyCurve, kFrequencyPoint}},
    {"QBEFPQ",
     true,
     {kFlowExtracts, kStageExtracts, "FLOW//1DAY/T2 - FORWARD MOVING AVERAGE", "FLOW-DIF//1DAY/T3 - DIFFERENCE",
      "FLOW//1DAY/T4 - SEASONAL RESULTS", "STAGE//1DAY/T4 - SEASONAL RESULTS", kFrequencyCurve, kFrequencyPoint}},
    {"QBEFPZ",
     true,
     {kFlowExtracts, kStageExtracts, "STAGE//1DAY/T2 - FORWARD MOVING AVERAGE", "STAGE-DIF//1DAY/T3 - DIFFERENCE",
      "FLOW//1DAY/T4 - SEASONAL RESULTS", "STAGE//1DAY/T4 - SEASONAL RESULTS", kStageFrequencyCurve,
      kStageFrequencyPoint}},
};

// Codes ending in "PZ" arise only for data sets with stage data, so they have no case without it.
TEST(ClsDom2RkvOutputTest, EachAnalysisCodeWritesItsRecordFamilies) {
  // Each case gets its own scratch store and document, so records from one code cannot leak into
  // the next case's families.
  for (const CodeCase& code_case : kCodeCases) {
    SCOPED_TRACE(code_case.code + (code_case.stage ? " with stage" : " without stage"));
    ScratchStore scratch;
    pugi::xml_document document;
    ArraysFixture fixture;
    fixture.code = code_case.code;
    fixture.stage = code_case.stage;
    const pugi::xml_node arrays = fixture.Build(document);
    clsDom2Rkv writer = WriterFor(scratch, code_case.code, code_case.stage);
    // Starting at -1 makes a writer that never sets status fail the check.
    std::int32_t status = -1;
    writer.SetOutputCodes(arrays, status);
    // The store's last error text is shown only when the check fails, to name what the store
    // rejected.
    EXPECT_EQ(status, 0) << scratch.file.LastErrorText();
    EXPECT_EQ(RecordFamilies(scratch), code_case.families);
  }
}

TEST(ClsDom2RkvOutputTest, TrialSeriesAreNamedByTheWindowStatistic) {
  // The calctype attribute in options picks the statistic named in F. Here -1 gives FORWARD MOVING
  // AVERAGE even for a D code.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"0", "T2 - MINIMUMS"}, {"1", "T2 - MEDIANS"},
      {"2", "T2 - MAXIMUMS"}, {"3", "T2 - USER SPECIFIED PERCENTAGES"},
      {"4", "T2 - MEANS"},    {"-1", "T2 - FORWARD MOVING AVERAGE"}};
  for (const auto& [calctype, f_part] : cases) {
    SCOPED_TRACE(calctype);
    ScratchStore scratch;
    pugi::xml_document document;
    ArraysFixture fixture;
    fixture.code = "QDEN";
    const pugi::xml_node arrays = fixture.Build(document);
    // The QDEN fixture writes exactly one options element with calctype 0, which is overwritten
    // here before output.
    arrays.child("criterion").child("options").attribute("calctype") = calctype.c_str();
    clsDom2Rkv writer = WriterFor(scratch, "QDEN", false);
    std::int32_t status = -1;
    writer.SetOutputCodes(arrays, status);
    EXPECT_TRUE(RecordFamilies(scratch).contains("FLOW//1DAY/" + f_part));
  }
}

// Trials of a change query are moving averages, whatever direction of change it looked for.
TEST(ClsDom2RkvOutputTest, TrialsOfAChangeQueryAreMovingAveragesWhateverTheChangeDirection) {
  // Unlike the QDEN cases above, where 0 gives MINIMUMS and 1 gives MEDIANS, a B code names its
  // trials FORWARD MOVING AVERAGE for -1, 0 and 1 alike.
  for (const char* calctype : {"-1", "0", "1"}) {
    SCOPED_TRACE(calctype);
    ScratchStore scratch;
    pugi::xml_document document;
    ArraysFixture fixture;
    fixture.code = "QBENPQ";
    const pugi::xml_node arrays = fixture.Build(document);
    arrays.child("criterion").child("options").attribute("calctype") = calctype;
    clsDom2Rkv writer = WriterFor(scratch, "QBENPQ", false);
    std::int32_t status = -1;
    writer.SetOutputCodes(arrays, status);
    EXPECT_TRUE(RecordFamilies(scratch).contains("FLOW//1DAY/T2 - FORWARD MOVING AVERAGE"));
  }
}

// Reads count daily values starting at first_day and optionally hands back their units. Errors are
// suppressed and status is never checked, so a rejected read shows up only as values that fail the
// test's expectations.
std::vector<float> ReadDays(TolvRkvFile& file, const std::string& path, std::int32_t first_day, std::size_t count,
                            std::string* units = nullptr) {
  std::vector<float> values(count);
  std::string read_units;
  std::string type;
  std::int32_t offset = 0;
  std::int32_t status = 0;
  file.SetSuppressErrors(true);
  // The start time passed is one minute (1/1440 of a day) past the start of first_day.
  file.ReadRegularSeries(path, first_day + 1.0 / 1440.0, values, read_units, type, offset, status);
  if (units != nullptr) *units = read_units;
  return values;
}

using ::testing::ElementsAre;

TEST(ClsDom2RkvOutputTest, SeriesHoldTheDocumentsNumbersFromTheirFirstDate) {
  ScratchStore scratch;
  pugi::xml_document document;
  ArraysFixture fixture;
  fixture.code = "QBEFPZ";
  fixture.stage = true;
  clsDom2Rkv writer = WriterFor(scratch, "QBEFPZ", true);
  // With SI units, flow reads back in CMS and stage in METERS.
  writer.SetUseSI(true);
  std::int32_t status = -1;
  writer.SetOutputCodes(fixture.Build(document), status);
  ASSERT_EQ(status, 0);
  TolvRkvFile& file = scratch.file;
  // Only the 1991 block is read. The fixture's seasons cover 1 to 3 June in both 1990 and 1991.
  const std::int32_t june1 = DayNumber(1991, 6, 1);
  std::string units;
  // Stage came first in the seasons; the flow extract still holds flow, the missing day as -901.
  EXPECT_THAT(ReadDays(file, "/ALT 1/REL 1/FLOW//1DAY/T1 - SEASONAL EXTRACTS/", june1, 3, &units),
              ElementsAre(10.0F, 12.0F, -901.0F));
  EXPECT_EQ(units, "CMS");
  EXPECT_THAT(ReadDays(file, "/ALT 1/REL 1/STAGE//1DAY/T1 - SEASONAL EXTRACTS/", june1, 3, &units),
              ElementsAre(1.0F, 1.2F, -901.0F));
  EXPECT_EQ(units, "METERS");
  // Trials and changes were written latest window first; the series run forward in time.
  EXPECT_THAT(ReadDays(file, "/ALT 1/REL 1/STAGE//1DAY/T2 - FORWARD MOVING AVERAGE/", june1, 3),
              ElementsAre(1.0F, 2.0F, 3.0F));
  // Deltas were given for 2 June (0.5) and then 1 June (-0.25). Forward in time, 1 June holds
  // -0.25 and 2 June holds 0.5.
  EXPECT_THAT(ReadDays(file, "/ALT 1/REL 1/STAGE-DIF//1DAY/T3 - DIFFERENCE/", june1, 2), ElementsAre(-0.25F, 0.5F));
  // Seasonal results come from the season's val1 and val2, dated 2 June, so the read starts at
  // june1 + 1.
  EXPECT_THAT(ReadDays(file, "/ALT 1/REL 1/FLOW//1DAY/T4 - SEASONAL RESULTS/", june1 + 1, 1), ElementsAre(12.0F));
  EXPECT_THAT(ReadDays(file, "/ALT 1/REL 1/STAGE//1DAY/T4 - SEASONAL RESULTS/", june1 + 1, 1), ElementsAre(1.2F));

  PairedDataRecord curve;
  // The count returned is the number of ordinates: the two analysis values give 2.
  ASSERT_EQ(file.ReadPairedData("/ALT 1/REL 1/FREQ-STAGE/1990-1991//X1 - FREQUENCY CURVE/", curve, status), 2);
  // All ordinates of the first curve come first, then the second. That is frequencies .33333 and
  // .66667, then stages 1.2 and 1.1, because a PZ code takes stage rather than flow.
  EXPECT_THAT(curve.values, ElementsAre(0.33333F, 0.66667F, 1.2F, 1.1F));
  EXPECT_EQ(curve.horizontal, 1);
  EXPECT_EQ(curve.type1, "UNT");
  EXPECT_EQ(curve.unit2, "METERS");
  EXPECT_THAT(curve.labels, ElementsAre("EXCEED_FREQ"));
  PairedDataRecord point;
  ASSERT_EQ(file.ReadPairedData("/ALT 1/REL 1/FREQ-STAGE///X2 - STATISTICAL RESULT/", point, status), 1);
  // The statistical result is the record marked sel -1: frequency .66667 with stage 1.1.
  EXPECT_THAT(point.values, ElementsAre(0.66667F, 1.1F));
}

TEST(ClsDom2RkvOutputTest, SeasonalResultsOfPlainQueries) {
  ScratchStore scratch;
  pugi::xml_document document;
  ArraysFixture fixture;
  fixture.code = "QPEN";
  const pugi::xml_node arrays = fixture.Build(document);
  clsDom2Rkv writer = WriterFor(scratch, "QPEN", false);
  std::int32_t status = -1;
  writer.SetOutputCodes(arrays, status);
  // The mean holds over every day from the first season's first day to the last season's last.
  const std::int32_t first = DayNumber(1990, 6, 1);
  const std::int32_t last = DayNumber(1991, 6, 3);
  const std::vector<float> mean =
      ReadDays(scratch.file, "/ALT 1/REL 1/FLOW//1DAY/T2 - SEASONAL RESULTS/", first, last - first + 2);
  EXPECT_EQ(mean.front(), 11.0F);
  EXPECT_EQ(mean[last - first], 11.0F);
  // -901 is the missing-value marker; here it sits just past the range the mean covers.
  EXPECT_EQ(mean.back(), -901.0F);

  // Peaks: one value per season on the peak's day; a season without a peak shows -901 at the start.
  ScratchStore peaks;
  pugi::xml_document peak_document;
  fixture.code = "QPEF";
  const pugi::xml_node peak_arrays = fixture.Build(peak_document);
  // child() finds the first season only, so just the 1990 season loses its peak.
  peak_arrays.child("criterion").child("season").remove_child("peak");
  clsDom2Rkv peak_writer = WriterFor(peaks, "QPEF", false);
  peak_writer.SetOutputCodes(peak_arrays, status);
  // A 1990 block is still written for the season that has no peak.
  EXPECT_TRUE(peaks.file.RecordType("/ALT 1/REL 1/FLOW/01JAN1990/1DAY/T2 - SEASONAL RESULTS/"));
  // Two days are read, so 2 June 1990, where the peak would sit, also shows -901.
  EXPECT_THAT(ReadDays(peaks.file, "/ALT 1/REL 1/FLOW//1DAY/T2 - SEASONAL RESULTS/", first, 2),
              ElementsAre(-901.0F, -901.0F));
  // The 1991 peak of 12 lands on its own date, 2 June.
  EXPECT_THAT(ReadDays(peaks.file, "/ALT 1/REL 1/FLOW//1DAY/T2 - SEASONAL RESULTS/", DayNumber(1991, 6, 2), 1),
              ElementsAre(12.0F));
}

TEST(ClsDom2RkvOutputTest, SingleResultWithoutDateTakesTheFirstAnnualDate) {
  ScratchStore scratch;
  pugi::xml_document document;
  ArraysFixture fixture;
  fixture.code = "QDEN";
  const pugi::xml_node arrays = fixture.Build(document);
  // Without date and wy, QDEN's single result of 11 is placed on the first annual date, 2 June
  // 1990.
  pugi::xml_node result = arrays.child("criterion").child("result");
  result.remove_attribute("date");
  result.remove_attribute("wy");
  clsDom2Rkv writer = WriterFor(scratch, "QDEN", false);
  std::int32_t status = -1;
  writer.SetOutputCodes(arrays, status);
  EXPECT_THAT(ReadDays(scratch.file, "/ALT 1/REL 1/FLOW//1DAY/T3 - SEASONAL RESULTS/", DayNumber(1990, 6, 2), 1),
              ElementsAre(11.0F));
}

TEST(ClsDom2RkvOutputTest, OlderCopiesArePurgedOnlyWhenTheStoreHasACatalog) {
  const std::string old_path = "/ALT 1/REL 1/FLOW//1DAY/T1 - SEASONAL EXTRACTS/";
  for (const bool with_catalog : {false, true}) {
    SCOPED_TRACE(with_catalog);
    ScratchStore scratch;
    std::int32_t status = -1;
    // A 1980 block of the same series is in the store before output runs.
    scratch.file.WriteRegularSeries(old_path, DayNumber(1980, 6, 1) + 1.0, {5.0F}, "CFS", "PER-AVER", 0, status);
    ASSERT_EQ(status, 0);
    pugi::xml_document document;
    ArraysFixture fixture;
    clsDom2Rkv writer;
    writer.SetTolvRkvFile(&scratch.file);
    writer.SetDataLabel1("FLOW");
    writer.SetAnalysisCode("QPEN");
    // Only when the catalog is loaded does the writer know of the 1980 block and purge it.
    if (with_catalog) writer.FillRKVCatRS(scratch.path);
    writer.SetOutputCodes(fixture.Build(document), status);
    // The old block should survive exactly when no catalog was loaded. The new 1990 block is
    // expected in both cases.
    EXPECT_EQ(scratch.file.RecordType("/ALT 1/REL 1/FLOW/01JAN1980/1DAY/T1 - SEASONAL EXTRACTS/"), !with_catalog);
    EXPECT_TRUE(scratch.file.RecordType("/ALT 1/REL 1/FLOW/01JAN1990/1DAY/T1 - SEASONAL EXTRACTS/"));
  }
}

TEST(ClsDom2RkvOutputTest, LongLabelsAndNamesAreCutToFitTheirPrefixesAndSuffixes) {
  // Both the label and the regime are 70 characters, longer than the 64 a part can hold.
  const std::string label = "FLOW" + std::string(66, 'X');
  const std::string regime = std::string(70, 'R');
  for (const char* code : {"QCEFPQ", "QDED"}) {
    SCOPED_TRACE(code);
    ScratchStore scratch;
    pugi::xml_document document;
    ArraysFixture fixture;
    fixture.code = code;
    fixture.regime = regime;
    clsDom2Rkv writer = WriterFor(scratch, code, false);
    writer.SetDataLabel1(label);
    std::int32_t status = -1;
    writer.SetOutputCodes(fixture.Build(document), status);
    // The catalog is reloaded after output, so CatalogRows lists the records just written.
    writer.FillRKVCatRS(scratch.path);
    std::set<std::string> c_parts;
    for (const CatalogRow& row : writer.CatalogRows()) {
      // The A part is cut to its first 64 characters.
      EXPECT_EQ(row.pathname.a, regime.substr(0, 64));
      c_parts.insert(row.pathname.c);
    }
    // Every C part stays within 64 characters. The bare label keeps 64, "-DIF" and "DUR-" take 4
    // so the label is cut to 60, and "FREQ-" takes 5 so it is cut to 59.
    std::set<std::string> expected = {label.substr(0, 64)};
    if (std::string(code) == "QCEFPQ") {
      expected.insert({label.substr(0, 60) + "-DIF", "FREQ-" + label.substr(0, 59)});
    } else {
      expected.insert("DUR-" + label.substr(0, 60));
    }
    EXPECT_EQ(c_parts, expected);
  }
}

TEST(ClsDom2RkvOutputTest, RatingCurveDataSetsLabelTheStageStage) {
  ScratchStore scratch;
  pugi::xml_document document;
  ArraysFixture fixture;
  fixture.stage = true;
  clsDom2Rkv writer = WriterFor(scratch, "QPEN", true);
  writer.SetDataLabel2("ELEV");
  // With a rating curve, the second series is written under C part STAGE rather than the set label
  // ELEV.
  writer.SetHasRatingCurve(true);
  std::int32_t status = -1;
  writer.SetOutputCodes(fixture.Build(document), status);
  EXPECT_TRUE(scratch.file.RecordType("/ALT 1/REL 1/STAGE/01JAN1990/1DAY/T1 - SEASONAL EXTRACTS/"));
}

TEST(ClsDom2RkvOutputTest, AnUnknownCodeIsToldAndItsCriterionSkipped) {
  ScratchStore scratch;
  pugi::xml_document document;
  ArraysFixture fixture;
  const pugi::xml_node arrays = fixture.Build(document);
  ExpectingNotifier notifier;
  // This message is expected exactly once.
  notifier.Expect("RKV output - Analysis type not recognized");
  clsDom2Rkv writer = WriterFor(scratch, "QXEN", false);
  writer.SetNotifier(&notifier);
  std::int32_t status = -1;
  writer.SetOutputCodes(arrays, status);
  // An unknown code leaves status at 0. It yields one message titled Tolv-Quor and no records at
  // all.
  EXPECT_EQ(status, 0);
  ASSERT_EQ(notifier.Messages().size(), 1U);
  EXPECT_EQ(notifier.Messages()[0].title, "Tolv-Quor");
  EXPECT_TRUE(RecordFamilies(scratch).empty());
}

TEST(ClsDom2RkvOutputTest, AFailingWriteEndsTheOutputOfAllRemainingCriteria) {
  ScratchStore scratch;
  pugi::xml_document document;
  ArraysFixture broken;
  broken.regime = "ALT/1";  // a part holding "/" makes no valid pathname
  pugi::xml_node arrays = broken.Build(document);
  ArraysFixture sound;
  pugi::xml_document sound_document;
  // A second, valid criterion follows the broken one inside the same arrays element.
  arrays.append_copy(sound.Build(sound_document).child("criterion"));
  clsDom2Rkv writer = WriterFor(scratch, "QPEN", false);
  std::int32_t status = 0;
  // The whole document is passed here rather than the arrays node.
  writer.SetOutputCodes(document, status);
  EXPECT_NE(status, 0);
  writer.FillRKVCatRS(scratch.path);
  // Even the valid criterion after the failing one left no record: the first failure stops all
  // later output.
  EXPECT_TRUE(writer.CatalogRows().empty());
}

}  // namespace
}  // namespace quor
