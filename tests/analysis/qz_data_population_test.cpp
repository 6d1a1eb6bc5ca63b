// Populating data sets from text files and stores, their copies in the stores, and the stored rating curve.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/analysis/qz_data.h"
#include "engine/core/dates.h"
#include "engine/core/error.h"
#include "engine/store/tolv_rkv_file.h"
#include "tests/support/flow_regime_records.h"
#include "tests/support/scratch_folder.h"

namespace quor {
namespace {

// Every series here starts on this day, so position i of a series holds day kFirst + i.
const std::int32_t kFirst = DayNumber(2000, 1, 1);

// Five days of flow and stage; the stage is flow / 10.
const std::vector<float> kFlows{10, 11, 12, 13, 14};
const std::vector<float> kStages{1, 1.1F, 1.2F, 1.3F, 1.4F};

// Builds tab-separated lines of date, flow and stage with CRLF endings. std::to_string prints six
// decimals, so the first line's flow reads "10.000000"; the replace in
// UnchangedInputIsNotCopiedAgain relies on that text.
std::string TextWithStage() {
  std::string text;
  for (std::size_t i = 0; i < kFlows.size(); ++i) {
    text += FormatShortDate(kFirst + static_cast<std::int32_t>(i)) + "\t" + std::to_string(kFlows[i]) + "\t" +
            std::to_string(kStages[i]) + "\r\n";
  }
  return text;
}

// Wraps the file and an RKVinfo element in a FileLocations document with the identifier
// "Existing"; the copies this test expects in the stores are named from that identifier and the
// file name, as in /Existing/flows.txt/FLOW//1DAY/Text Input/.
void SetRecord(QZData& data, const std::string& file, const std::string& rkv_info) {
  pugi::xml_document source;
  source.load_string(("<FileLocations><Identifier>Existing</Identifier><TimeSeriesRecordFile>" + file +
                      "</TimeSeriesRecordFile>" + rkv_info + "</FileLocations>")
                         .c_str());
  data.ReadSpecsFrom(source.document_element());
}

// Reads `days` values of a regular series from a store, starting just after kFirst. Only the open
// is checked: the read's status, units, type and offset are discarded, and callers judge the
// values alone.
std::vector<float> ReadStoredSeries(const std::string& store_file, const std::string& pathname, std::size_t days) {
  TolvRkvFile store;
  EXPECT_EQ(store.OpenStore(store_file), 0);
  std::vector<float> values(days);
  std::string units;
  std::string type;
  std::int32_t offset = 0;
  std::int32_t status = 0;
  store.ReadRegularSeries(pathname, kFirst + 1.0 / 1440.0, values, units, type, offset, status);
  store.CloseStore();
  return values;
}

// Imports daily values into a store with the command-line tool, as users bring their records in.
void ImportSeries(const ScratchFolder& folder, const std::string& store_file, const std::string& pathname,
                  const std::vector<float>& values) {
  // One "date,value" line per day from kFirst, written to a scratch CSV for the tool to import.
  std::string csv;
  for (std::size_t i = 0; i < values.size(); ++i) {
    csv += FormatShortDate(kFirst + static_cast<std::int32_t>(i)) + "," + std::to_string(values[i]) + "\n";
  }
  const std::string input = folder.Write("import.csv", csv);
  const std::string command =
      std::string(QUOR_CLI) + " rkv import '" + store_file + "' '" + input + "' --path '" + pathname + "' > /dev/null";
  // ASSERT_EQ in a void helper returns only from the helper, so the calling test carries on and
  // fails on its later expectations.
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

// Imports flow and stage under the OBS path names and can add a paired-data curve at FLOW-STAGE.
// The values list both flows and then both stages, so flow 0 maps to stage 0 and flow 100 to stage
// 5; flow 10 then gives 10 * 5 / 100 = 0.5, as StoreStageComesFromItsRatingCurveWhenThereIsOne
// expects.
void WriteInputStore(const ScratchFolder& folder, const std::string& file, bool with_curve) {
  ImportSeries(folder, file, "/RIVER/GAUGE/FLOW//1DAY/OBS/", kFlows);
  ImportSeries(folder, file, "/RIVER/GAUGE/STAGE//1DAY/OBS/", kStages);
  if (!with_curve) return;
  TolvRkvFile store;
  ASSERT_EQ(store.OpenStore(file), 0);
  std::int32_t status = 0;
  PairedDataRecord curve{2, 1, 1, "CFS", "UNT", "FEET", "UNT", {0, 100, 0, 5}, {}};
  store.WritePairedData("/RIVER/GAUGE/FLOW-STAGE///OBS/", curve, 0, status);
  ASSERT_EQ(status, 0);
  store.CloseStore();
}

// The five days 1..5 Jan 2000 that kFlows and kStages cover.
constexpr const char* kPeriod = " starting=\"1/1/2000\" ending=\"1/5/2000\"";

TEST(QZDataPopulationTest, TextAndStoreInputGiveTheSameSeriesAndLandInTheArraysStore) {
  ScratchFolder folder;
  const std::string text_file = folder.Write("flows.txt", TextWithStage());
  const std::string input_store = (folder.path / "input.rkv").string();
  const std::string output_store = (folder.path / "output.rkv").string();
  WriteInputStore(folder, input_store, false);

  QZData from_text;
  SetRecord(from_text, text_file, std::string("<RKVinfo") + kPeriod + "/>");
  from_text.ReadSeries();
  // Only this run names an output store, so only the text input's flow is expected there.
  from_text.CopyToStores(folder.path.string(), output_store);
  QZData from_store;
  SetRecord(from_store, input_store,
            std::string("<RKVinfo ApartFlow=\"RIVER\" BpartFlow=\"GAUGE\" CpartFlow=\"FLOW\" FpartFlow=\"OBS\" "
                        "ApartStage=\"RIVER\" BpartStage=\"GAUGE\" CpartStage=\"STAGE\" FpartStage=\"OBS\" "
                        "RatingCurve=\"false\"") +
                kPeriod + "/>");
  from_store.ReadSeries();
  from_store.CopyToStores(folder.path.string(), "");

  // Both inputs must yield the same first day and series, with values compared exactly.
  for (const QZData* data : {&from_text, &from_store}) {
    EXPECT_EQ(data->FirstDay(), kFirst);
    EXPECT_EQ(data->FlowSeries().values, kFlows);
    EXPECT_EQ(data->StageSeries().values, kStages);
  }
  // The arrays store under the work folder gets the text copy under its /Existing path names and
  // the store series under its own path names.
  const std::string arrays = (folder.path / "Arrays" / "Arrays.rkv").string();
  ASSERT_TRUE(std::filesystem::exists(arrays));
  EXPECT_EQ(ReadStoredSeries(arrays, "/Existing/flows.txt/FLOW//1DAY/Text Input/", 5), kFlows);
  EXPECT_EQ(ReadStoredSeries(arrays, "/Existing/flows.txt/STAGE//1DAY/Text Input/", 5), kStages);
  EXPECT_EQ(ReadStoredSeries(output_store, "/Existing/flows.txt/FLOW//1DAY/Text Input/", 5), kFlows);
  EXPECT_EQ(ReadStoredSeries(arrays, "/RIVER/GAUGE/FLOW//1DAY/OBS/", 5), kFlows);
  EXPECT_EQ(ReadStoredSeries(arrays, "/RIVER/GAUGE/STAGE//1DAY/OBS/", 5), kStages);
}

// Reads the whole file in binary so the comparison covers every byte, header included.
std::string FileBytes(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A repeated compute of unchanged inputs leaves the arrays store byte for byte as it was (every commit
// would change the file's header); a changed input is copied again.
TEST(QZDataPopulationTest, UnchangedInputIsNotCopiedAgain) {
  ScratchFolder folder;
  const std::string text_file = folder.Write("flows.txt", TextWithStage());
  const std::string arrays = (folder.path / "Arrays" / "Arrays.rkv").string();
  const auto populate = [&] {
    QZData data;
    SetRecord(data, text_file, std::string("<RKVinfo") + kPeriod + "/>");
    data.ReadSeries();
    data.CopyToStores(folder.path.string(), "");
  };
  populate();
  const std::string first = FileBytes(arrays);
  populate();
  EXPECT_TRUE(FileBytes(arrays) == first);

  // The first "10." is the first day's flow, so the file's first flow becomes 20, as the read-back
  // below confirms.
  folder.Write("flows.txt", TextWithStage().replace(TextWithStage().find("10."), 3, "20."));
  populate();
  EXPECT_FALSE(FileBytes(arrays) == first);
  EXPECT_EQ(ReadStoredSeries(arrays, "/Existing/flows.txt/FLOW//1DAY/Text Input/", 5),
            (std::vector<float>{20, 11, 12, 13, 14}));
}

// The record is read for 2..3 Jan only, yet copying into its own store must leave all five stored
// days as they were.
TEST(QZDataPopulationTest, ItsOwnStoreAsOutputStoreKeepsTheRecordWhole) {
  ScratchFolder folder;
  const std::string input_store = (folder.path / "input.rkv").string();
  WriteInputStore(folder, input_store, false);
  QZData data;
  data.SetCheckMissing(true);
  SetRecord(data, input_store,
            "<RKVinfo ApartFlow=\"RIVER\" BpartFlow=\"GAUGE\" CpartFlow=\"FLOW\" FpartFlow=\"OBS\" "
            "starting=\"1/2/2000\" ending=\"1/3/2000\"/>");
  data.ReadSeries();
  data.CopyToStores(folder.path.string(), input_store);
  // The data set itself holds just the two days of its period.
  EXPECT_EQ(data.FlowSeries().values, std::vector<float>({11, 12}));
  EXPECT_EQ(ReadStoredSeries(input_store, "/RIVER/GAUGE/FLOW//1DAY/OBS/", 5), kFlows);
}

TEST(QZDataPopulationTest, StoreStageComesFromItsRatingCurveWhenThereIsOne) {
  ScratchFolder folder;
  const std::string input_store = (folder.path / "input.rkv").string();
  const std::string parts =
      "ApartFlow=\"RIVER\" BpartFlow=\"GAUGE\" CpartFlow=\"FLOW\" FpartFlow=\"OBS\" ApartStage=\"RIVER\" "
      "BpartStage=\"GAUGE\" FpartStage=\"OBS\"";
  struct Case {
    bool curve_stored;
    std::string stage_part;
    bool has_stage;
    bool has_curve;
    std::vector<float> stages;
  };
  // Each case gives whether a curve is stored, the stage C part asked for, and the stage and curve
  // the read must end with.
  const Case cases[] = {
      {true, "FLOW-STAGE", true, true, {0.5F, 0.55F, 0.6F, 0.65F, 0.7F}},
      // No curve at the stage parts: the stage series there is read, else there is no stage.
      {false, "STAGE", true, false, kStages},
      {false, "FLOW-STAGE", false, false, {}},
  };
  // The store is removed first so that a curve written for an earlier case cannot be read in a
  // later one.
  for (const Case& c : cases) {
    std::filesystem::remove(input_store);
    WriteInputStore(folder, input_store, c.curve_stored);
    QZData data;
    SetRecord(data, input_store,
              "<RKVinfo " + parts + " CpartStage=\"" + c.stage_part + "\" RatingCurve=\"true\"" + kPeriod + "/>");
    data.ReadSeries();
    data.CopyToStores(folder.path.string(), "");
    EXPECT_EQ(data.HasStageData(), c.has_stage) << c.stage_part;
    EXPECT_EQ(data.HasRatingCurve(), c.has_curve) << c.stage_part;
    EXPECT_THAT(data.StageSeries().values, ::testing::Pointwise(::testing::FloatEq(), c.stages)) << c.stage_part;
  }
}

// A text input keeps the days of its period, whichever end of the file the period cuts.
TEST(QZDataPopulationTest, ATextInputKeepsTheDaysOfItsPeriod) {
  ScratchFolder folder;
  const std::string text_file = folder.Write("flows.txt", TextWithStage());
  // `first` is the position in kFlows of the period's first day and `days` its length; the last
  // case keeps only the file's final line.
  const struct Case {
    const char* period;
    std::size_t first;
    std::size_t days;
  } cases[] = {
      {"starting=\"1/1/2000\" ending=\"1/5/2000\"", 0, 5},
      {"starting=\"1/1/2000\" ending=\"1/2/2000\"", 0, 2},
      {"starting=\"1/2/2000\" ending=\"1/4/2000\"", 1, 3},
      {"starting=\"1/5/2000\" ending=\"1/5/2000\"", 4, 1},
  };
  for (const Case& c : cases) {
    QZData data;
    SetRecord(data, text_file, std::string("<RKVinfo ") + c.period + "/>");
    data.ReadSeries();
    const auto first = kFlows.begin() + static_cast<std::ptrdiff_t>(c.first);
    const auto stage_first = kStages.begin() + static_cast<std::ptrdiff_t>(c.first);
    const auto days = static_cast<std::ptrdiff_t>(c.days);
    EXPECT_EQ(data.FlowSeries().first_day, kFirst + static_cast<std::int32_t>(c.first)) << c.period;
    EXPECT_EQ(data.FlowSeries().values, std::vector<float>(first, first + days)) << c.period;
    EXPECT_EQ(data.StageSeries().values, std::vector<float>(stage_first, stage_first + days)) << c.period;
  }
}

TEST(QZDataPopulationTest, APeriodBeyondTheTextIsMissingData) {
  ScratchFolder folder;
  const std::string text_file = folder.Write("flows.txt", TextWithStage());
  QZData data;
  // The period starts a day before the text's first line, so the read must fail and name both the
  // file's span and the asked period.
  SetRecord(data, text_file, "<RKVinfo starting=\"12/31/1999\" ending=\"1/5/2000\"/>");
  try {
    data.ReadSeries();
    ADD_FAILURE() << "no error";
  } catch (const Error& error) {
    EXPECT_EQ(error.number, 7200);
    EXPECT_EQ(error.description, ErrorText(ErrorId::AsciiDataMissing, text_file, FormatShortDate(kFirst),
                                           FormatShortDate(kFirst + static_cast<std::int32_t>(kFlows.size()) - 1),
                                           "12/31/1999", "1/5/2000"));
  }
  EXPECT_EQ(data.FlowSeries().values.size(), 1U);
  EXPECT_EQ(data.StageSeries().values.size(), 1U);
}

// A store that does not exist must raise an error that names its path.
TEST(QZDataPopulationTest, NamesAMissingStoreFile) {
  ScratchFolder folder;
  const std::string missing = (folder.path / "absent.rkv").string();
  QZData data;
  SetRecord(data, missing, std::string("<RKVinfo CpartFlow=\"FLOW\"") + kPeriod + "/>");
  try {
    data.ReadSeries();
    ADD_FAILURE() << "no error";
  } catch (const Error& error) {
    EXPECT_EQ(error.number, 651);
    EXPECT_EQ(error.description, ErrorText(ErrorId::RecordFileMissing, missing));
  }
}

// The stored curve follows the series: a second compute over the same period with other values (an
// input corrected since) works its table out again and replaces the record; without any usable day the
// stale record goes.
TEST(QZDataPopulationTest, TheStoredCurveFollowsTheSeriesOfEachCompute) {
  ScratchFolder folder;
  // Forty days with flow i and stage i / 10. Forty days from 1 Jan run to 9 Feb (31 + 9), which is
  // why the curve's path names 01JAN2000 TO 09FEB2000.
  std::vector<float> flows(40);
  std::vector<float> stages(40);
  for (std::size_t i = 0; i < flows.size(); ++i) {
    flows[i] = static_cast<float>(i);
    stages[i] = static_cast<float>(i) / 10.0F;
  }
  const std::string path = "/Existing/RATING CURVE/FLOW-STAGE///01JAN2000 TO 09FEB2000/";
  // Reads the curve record back from the arrays store at that path; it is called after each
  // compute.
  const auto stored = [&] {
    TolvRkvFile store;
    EXPECT_EQ(store.OpenStore((folder.path / "Arrays" / "Arrays.rkv").string()), 0);
    PairedDataRecord curve;
    std::int32_t status = 0;
    store.ReadPairedData(path, curve, status);
    return curve;
  };
  QZData data(RecordNamed("Existing"));
  data.SetSeries(DailySeries{kFirst, flows}, DailySeries{kFirst, stages});
  data.WorkOutRatingTable();
  data.CopyToStores(folder.path.string(), "");
  const RatingTable first = data.Rating();
  ASSERT_EQ(first.Rows(), kRatingRows);
  // The table's last flow is the largest in the series, day 39's 39.
  EXPECT_EQ(first.flows.back(), 39.0F);
  PairedDataRecord curve = stored();
  EXPECT_EQ(curve.ordinates, static_cast<std::int32_t>(kRatingRows));
  EXPECT_EQ(curve.unit1, "CFS");
  EXPECT_EQ(curve.unit2, "FEET");
  ASSERT_EQ(curve.labels.size(), 1U);
  EXPECT_EQ(curve.labels[0], "Rating Curve");

  // Doubling the flows while keeping the stages moves the last table flow from 39 to 78 and leaves
  // the table's stages unchanged.
  for (float& flow : flows) flow *= 2.0F;
  data.SetSeries(DailySeries{kFirst, flows}, DailySeries{kFirst, stages});
  data.WorkOutRatingTable();
  data.CopyToStores(folder.path.string(), "");
  EXPECT_EQ(data.Rating().flows.back(), 78.0F);
  EXPECT_EQ(data.Rating().stages, first.stages);
  curve = stored();
  // The stored values hold all flows first and then all stages, so index kRatingRows - 1 is the
  // last flow.
  ASSERT_EQ(curve.values.size(), 2 * kRatingRows);
  EXPECT_EQ(curve.values[kRatingRows - 1], 78.0F);

  // With checking on, every flow of -901 counts as missing, so no day is usable: the table is
  // empty and the stored record is expected to have no ordinates.
  data.SetCheckMissing(true);
  data.SetSeries(DailySeries{kFirst, std::vector<float>(40, -901.0F)}, DailySeries{kFirst, stages});
  data.WorkOutRatingTable();
  data.CopyToStores(folder.path.string(), "");
  EXPECT_TRUE(data.Rating().Empty());
  EXPECT_EQ(stored().ordinates, 0);
}

// Without stage no table is worked out, StageOfFlow answers -901, and the copy creates no Arrays
// folder.
TEST(QZDataPopulationTest, NoStageNoRatingTable) {
  ScratchFolder folder;
  QZData data;
  data.SetSeries(DailySeries{kFirst, kFlows}, {});
  data.WorkOutRatingTable();
  data.CopyToStores(folder.path.string(), "");
  EXPECT_TRUE(data.Rating().Empty());
  EXPECT_EQ(data.StageOfFlow(12.0F), -901.0F);
  EXPECT_FALSE(std::filesystem::exists(folder.path / "Arrays"));
}

}  // namespace
}  // namespace quor
