// Filling a flow regime from a host's plan: the record it becomes and the daily series it reads.
#include "editor/compute/regime_fill.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/analysis/qz_data.h"
#include "engine/core/dates.h"
#include "engine/core/error.h"
#include "engine/model/model_data.h"
#include "engine/store/tolv_rkv_file.h"
#include "tests/support/scratch_folder.h"

namespace quor {
namespace {

constexpr double kMinute = 1.0 / 1440.0;
// This is the day number of 1 April 2003, which every series here starts at.
const std::int32_t kStart = DayNumber(2003, 4, 1);

struct StoredSeries {
  std::vector<float> values;
  std::string units;
  std::string type;
};

// The series is written as INST-VAL, and the helper asserts that both the open and the write
// succeed.
void WriteSeries(const std::string& file, const std::string& pathname, SerialDate start,
                 const std::vector<float>& values, const std::string& units) {
  TolvRkvFile store;
  ASSERT_EQ(store.OpenStore(file), 0);
  std::int32_t status = 0;
  store.WriteRegularSeries(pathname, start, values, units, "INST-VAL", 0, status);
  ASSERT_EQ(status, 0);
  store.CloseStore();
}

// count values are read from start into a vector sized beforehand. The read's status is not
// checked, so tests judge by the values, units and type returned.
StoredSeries ReadSeries(const std::string& file, const std::string& pathname, SerialDate start, std::size_t count) {
  TolvRkvFile store;
  EXPECT_EQ(store.OpenStore(file), 0);
  store.SetSuppressErrors(true);
  StoredSeries series{std::vector<float>(count), "", ""};
  std::int32_t offset = 0;
  std::int32_t status = 0;
  store.ReadRegularSeries(pathname, start, series.values, series.units, series.type, offset, status);
  store.CloseStore();
  return series;
}

// Two days of hourly flow from the start day's 00:00: hour h of the period holds h, so that day 1's
// mean is 12.5 and day 2's 36.5; the stage is a tenth of the flow.
void WriteHourlyHostSeries(const std::string& file) {
  // There are 49 values: 48 hours over two days plus 00:00 of the third. Day 1's mean is
  // (1+…+24)/24 = 12.5, which shows the value at index 0 (00:00 of the start) is not part of day
  // 1.
  std::vector<float> flow(49);
  std::vector<float> stage(49);
  for (std::size_t h = 0; h < flow.size(); ++h) {
    flow[h] = static_cast<float>(h);
    stage[h] = static_cast<float>(h) / 10.0F;
  }
  WriteSeries(file, "/RIVER/PLAN/FLOW//1HOUR/ALT1/", kStart, flow, "CFS");
  WriteSeries(file, "/RIVER/PLAN/STAGE//1HOUR/ALT1/", kStart, stage, "FEET");
}

// The 09:30 on the start day is dropped. The end is two days after the start. The flow pathname
// carries a date part and the stage pathname none, yet both are written under pathnames with an
// empty date part.
RegimeFill HourlyFill(const std::string& input) {
  RegimeFill fill;
  fill.start = kStart + 9.5 / 24.0;  // a time of day on the start is dropped
  fill.end_text = FormatShortDate(kStart + 2);
  fill.regime = {"Alternative 1", input, "/RIVER/PLAN/FLOW/01APR2003/1HOUR/ALT1/", "/RIVER/PLAN/STAGE//1HOUR/ALT1/"};
  fill.reference = true;
  return fill;
}

// With separate set, the daily series are written into both the host store and the output store,
// and the loop checks both.
TEST(RegimeFillTest, SubDailyHostSeriesBecomeDailyMeansWithTheStartMarked) {
  ScratchFolder folder;
  const std::string input = (folder.path / "host.rkv").string();
  const std::string output = (folder.path / "out.rkv").string();
  WriteHourlyHostSeries(input);
  ModelData project;
  RegimeFill fill = HourlyFill(input);
  fill.output = output;
  fill.separate = true;
  FillRegime(project, fill);

  for (const std::string& file : {input, output}) {
    const StoredSeries flow = ReadSeries(file, "/RIVER/PLAN/FLOW//1DAY/ALT1/", kStart, 3);
    // The start's value is the mark -902, followed by the two daily means. Means are stored as
    // PER-AVG.
    EXPECT_EQ(flow.values, (std::vector<float>{-902.0F, 12.5F, 36.5F})) << file;
    EXPECT_EQ(flow.units, "CFS");
    EXPECT_EQ(flow.type, "PER-AVG");
    const StoredSeries stage = ReadSeries(file, "/RIVER/PLAN/STAGE//1DAY/ALT1/", kStart, 3);
    // The stage mean is 12.5 / 10 = 1.25.
    EXPECT_FLOAT_EQ(stage.values[1], 1.25F) << file;
    EXPECT_EQ(stage.units, "FEET");
  }

  // The record's data set reads the two whole days, which the marked value stands before.
  FlowRegimeRecord& record = project.QZData(1);
  EXPECT_EQ(record.TSIdentifier(), "Alternative 1");
  EXPECT_TRUE(record.IsReference());
  EXPECT_STREQ(record.RKVInfo().attribute("starting").value(), FormatShortDate(kStart).c_str());
  // The end text kStart + 2 is exclusive, so the last day the record names is kStart + 1.
  EXPECT_STREQ(record.RKVInfo().attribute("ending").value(), FormatShortDate(kStart + 1).c_str());
  QZData data_set(record);
  data_set.ReadSeries();
  data_set.CopyToStores(folder.path.string(), "");
  EXPECT_EQ(data_set.FirstDay(), kStart);
  EXPECT_EQ(data_set.FlowSeries().values, (std::vector<float>{12.5F, 36.5F}));
  // The day 2 stage mean is 36.5 / 10 = 3.65.
  EXPECT_FLOAT_EQ(data_set.StageSeries().values[1], 3.65F);
}

// A daily series is not averaged: the stored four values come back as written, units included.
TEST(RegimeFillTest, DailyHostSeriesIsCopiedUnchanged) {
  ScratchFolder folder;
  const std::string input = (folder.path / "host.rkv").string();
  const std::vector<float> daily{5.0F, -901.0F, 7.25F, 8.0F};
  // Daily values stand at the end of their day: 00:00 of the start names the day before it.
  WriteSeries(input, "/RIVER/PLAN/FLOW//1DAY/ALT1/", kStart, daily, "CMS");
  ModelData project;
  RegimeFill fill = HourlyFill(input);
  // The end moves to three days past the start, so the period covers the three values after the
  // start's 00:00 value.
  fill.end_text = FormatShortDate(kStart + 3);
  fill.regime.flow_pathname = "/RIVER/PLAN/FLOW//1DAY/ALT1/";
  // An empty stage pathname leaves the data set without stage data.
  fill.regime.stage_pathname = "";
  FillRegime(project, fill);

  const StoredSeries flow = ReadSeries(input, "/RIVER/PLAN/FLOW//1DAY/ALT1/", kStart, 4);
  EXPECT_EQ(flow.values, daily);
  EXPECT_EQ(flow.units, "CMS");
  QZData data_set(project.QZData(1));
  EXPECT_FALSE(data_set.HasStageData());
  data_set.SetCheckMissing(true);
  data_set.ReadSeries();
  data_set.CopyToStores(folder.path.string(), "");
  // The first stored value, 5, stands at 00:00 of the start and so belongs to the day before. The
  // read gives the last three values.
  EXPECT_EQ(data_set.FlowSeries().values, (std::vector<float>{-901.0F, 7.25F, 8.0F}));
}

// The start's 18:00 is dropped. A bare end date is exclusive, while an end with a time of day
// counts that day whole, so "4/3/2003 06:00" ends one day later than "4/3/2003". The ISO form is
// accepted as well.
TEST(RegimeFillTest, EndingWithATimeOfDayTakesThatDayWhole) {
  const std::pair<std::string, PlanPeriod> cases[] = {
      {"4/3/2003", {kStart, kStart + 2}},
      {"4/3/2003 06:00", {kStart, kStart + 3}},
      {"2003-04-02", {kStart, kStart + 1}},
  };
  for (const auto& [end_text, expected] : cases) {
    const PlanPeriod period = ResolvePlanPeriod(kStart + 0.75, end_text);
    EXPECT_EQ(period.first_day, expected.first_day) << end_text;
    EXPECT_EQ(period.end_day, expected.end_day) << end_text;
  }
}

// A text record file is only pointed to, not read. Index 2 becomes the record's TSID, the record
// is not reference, its ending is the day before the end text, and no ApartFlow attribute is
// written.
TEST(RegimeFillTest, TextRecordFileGetsOnlyItsPeriod) {
  ModelData project;
  RegimeFill fill;
  fill.index = 2;
  fill.start = kStart;
  fill.end_text = FormatShortDate(kStart + 10);
  fill.regime = {"Text regime", "/nowhere/regime.txt", "", ""};
  FillRegime(project, fill);
  FlowRegimeRecord& record = project.QZData(2);
  EXPECT_EQ(record.TSRecordFile(), "/nowhere/regime.txt");
  EXPECT_FALSE(record.IsReference());
  EXPECT_EQ(record.TSID(), 2);
  pugi::xml_node rkv_info = record.RKVInfo();
  EXPECT_STREQ(rkv_info.attribute("ending").value(), FormatShortDate(kStart + 9).c_str());
  EXPECT_FALSE(rkv_info.attribute("ApartFlow"));
}

TEST(RegimeFillTest, RatingCurveIsCopiedOnlyIntoASeparateStore) {
  ScratchFolder folder;
  const std::string input = (folder.path / "host.rkv").string();
  const std::string output = (folder.path / "out.rkv").string();
  WriteHourlyHostSeries(input);
  {
    TolvRkvFile store;
    ASSERT_EQ(store.OpenStore(input), 0);
    std::int32_t status = 0;
    store.WritePairedData("/RIVER/PLAN/FLOW-STAGE///ALT1/", {2, 1, 1, "CFS", "UNT", "FEET", "UNT", {0, 100, 0, 5}, {}},
                          0, status);
  }
  // Both runs mark the rating curve on the record, but the curve lands in the output store only
  // when separate is set. The read gives 2 in that case and 0 otherwise.
  for (const bool separate : {false, true}) {
    ModelData project;
    RegimeFill fill = HourlyFill(input);
    fill.regime.stage_pathname = "/RIVER/PLAN/FLOW-STAGE///ALT1/";
    fill.output = output;
    fill.separate = separate;
    FillRegime(project, fill);
    EXPECT_STREQ(project.QZData(1).RKVInfo().attribute("RatingCurve").value(), "true");
    TolvRkvFile store;
    ASSERT_EQ(store.OpenStore(output), 0);
    PairedDataRecord curve;
    std::int32_t status = 0;
    EXPECT_EQ(store.ReadPairedData("/RIVER/PLAN/FLOW-STAGE///ALT1/", curve, status), separate ? 2 : 0);
  }
}

TEST(RegimeFillTest, RefusesWhatItCannotRead) {
  ScratchFolder folder;
  const std::string input = (folder.path / "host.rkv").string();
  WriteHourlyHostSeries(input);
  // The lambda returns the thrown Error's number and description, or (0, "no error") when the fill
  // succeeds.
  const auto failure = [&](const std::function<void(RegimeFill&)>& change) {
    ModelData project;
    RegimeFill fill = HourlyFill(input);
    change(fill);
    try {
      FillRegime(project, fill);
    } catch (const Error& error) {
      return std::make_pair(error.number, error.description);
    }
    return std::make_pair(std::int64_t{0}, std::string("no error"));
  };
  EXPECT_EQ(failure([](RegimeFill& fill) { fill.regime.flow_pathname = "/RIVER/PLAN/FLOW//1WEEK/ALT1/"; }),
            std::make_pair(std::int64_t{5}, ErrorText(ErrorId::IntervalNotSupported, "1WEEK")));
  EXPECT_EQ(failure([](RegimeFill& fill) { fill.end_text = "soon"; }),
            std::make_pair(std::int64_t{13}, ErrorText(ErrorId::PlanEndDateInvalid, "soon")));
  // An end equal to the start leaves an empty period, and both dates appear in the message.
  EXPECT_EQ(failure([](RegimeFill& fill) { fill.end_text = FormatShortDate(kStart); }),
            std::make_pair(std::int64_t{5}, ErrorText(ErrorId::PlanPeriodEmpty, "4/1/2003", "4/1/2003")));
  // A stage pathname with too few parts is refused with Error 9032.
  EXPECT_EQ(failure([](RegimeFill& fill) { fill.regime.stage_pathname = "/RIVER/STAGE/"; }),
            std::make_pair(std::int64_t{9032}, ErrorText(ErrorId::PlanPathnameInvalid, "/RIVER/STAGE/")));
  const std::string missing = (folder.path / "missing.RKV").string();
  EXPECT_EQ(failure([&](RegimeFill& fill) { fill.regime.record_file = missing; }),
            std::make_pair(std::int64_t{651}, ErrorText(ErrorId::RecordFileMissing, missing)));
  // A missing record file is reported and is not created by the failed fill.
  EXPECT_FALSE(std::filesystem::exists(missing));
}

}  // namespace
}  // namespace quor
