// The eco values of each season of an arrays dump and the eco-value series in the arrays store.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/analysis/arrays_store_path.h"
#include "engine/core/conversions.h"
#include "engine/core/dates.h"
#include "engine/evaluation/criterion_evaluation.h"
#include "engine/evaluation/eco_health.h"
#include "engine/store/cls_dom2rkv.h"
#include "tests/evaluation/evaluation_fixture.h"
#include "tests/support/expecting_notifier.h"
#include "tests/support/flow_regime_records.h"
#include "tests/support/scratch_folder.h"

namespace quor {
namespace {

constexpr int kWriteCompArray = 0;
constexpr int kTrackHypotheses = 1;

constexpr const char* kStoreQuestion =
    "Tolv-RKV output file cannot be opened.  It may be necessary to restart the application.";

float NumberOf(pugi::xml_node element, const char* attribute) {
  EXPECT_TRUE(IsNumeric(element.attribute(attribute).value())) << attribute;
  return static_cast<float>(LeadingNumber(element.attribute(attribute).value()));
}

pugi::xml_node SeasonOf(pugi::xml_node dump, const char* water_year) {
  return dump.find_child_by_attribute("season", "wy", water_year);
}

// A dump of the frequency form: one season per value ("" for a season without a value).
pugi::xml_node FrequencyDump(pugi::xml_document& document, const std::vector<std::vector<std::string>>& seasons) {
  pugi::xml_node criterion = document.append_child("criterion");
  criterion.append_child("freqanalysis");
  for (const std::vector<std::string>& season : seasons) {
    pugi::xml_node element = criterion.append_child("season");
    element.append_attribute("wy") = season[0].c_str();
    pugi::xml_node value = element.append_child("result").append_child("val1");
    value.append_attribute("date") = season[1].c_str();
    value.text() = season[2].c_str();
  }
  return criterion;
}

struct SeasonAttributes {
  const char* water_year;
  float eco_value;
  float percent;
  float time_shift;
  float days;
};

void ExpectSeasons(pugi::xml_node dump, const std::vector<SeasonAttributes>& expected) {
  for (const SeasonAttributes& row : expected) {
    SCOPED_TRACE(row.water_year);
    const pugi::xml_node season = SeasonOf(dump, row.water_year);
    EXPECT_NEAR(NumberOf(season, "ecovalue"), row.eco_value, kHandTolerance);
    EXPECT_NEAR(NumberOf(season, "percent"), row.percent, kHandTolerance);
    EXPECT_EQ(NumberOf(season, "timeshift"), row.time_shift);
    EXPECT_EQ(NumberOf(season, "days"), row.days);
  }
}

// A working folder of its own for each test, removed afterwards.
class EcoValueSeriesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    document_.SetWorkingFolder(folder_.string());
    criterion_ = SeasonRelationship("Rel 1");
    criterion_->SetEcoHealthOption(ecoHealthDegrade);
  }
  ScratchFolder scratch_;
  const std::filesystem::path folder_ = scratch_.path;
  ModelData document_;
  std::shared_ptr<Criterion> criterion_;
};

TEST_F(EcoValueSeriesTest, SeasonsAreComparedWithTheReferenceSeasonOfTheirYear) {
  // More flow degrades: eco values are the negated values.
  pugi::xml_document current_document;
  pugi::xml_node current = FrequencyDump(
      current_document, {{"2001", "1/11/2001", "6"}, {"2002", "1/10/2002", "8"}, {"2003", "1/10/2003", ""}});
  pugi::xml_document reference_document;
  pugi::xml_node reference = FrequencyDump(
      reference_document, {{"2003", "1/12/2003", "5"}, {"2001", "1/9/2001", "4"}, {"2002", "1/10/2002", ""}});
  const auto alternative = ThreeYearData(false);
  ExpectingNotifier notifier;
  ComputeTSEcoValue(*criterion_, current, reference, alternative->data, document_, notifier);
  ExpectSeasons(current, {
                             // -6 against -4: (-6 + 4) / 4 = -50 percent, two days later, day 11 of 2001.
                             {"2001", -6.0F, -50.0F, 2.0F, 11.0F},
                             // No reference value: no percentage and no shift.
                             {"2002", -8.0F, kMissingValue, kMissingValue, 10.0F},
                             // No value of its own: nothing taken from elsewhere.
                             {"2003", kMissingValue, kMissingValue, kMissingValue, kMissingValue},
                         });
  EXPECT_TRUE(notifier.Messages().empty());

  // The reference itself gets its eco values and days but no comparison.
  const auto existing = ThreeYearData(false, RecordNamed("Alt 1", true));
  ComputeTSEcoValue(*criterion_, reference, reference, existing->data, document_, notifier);
  ExpectSeasons(reference, {{"2001", -4.0F, kMissingValue, kMissingValue, 9.0F},
                            {"2003", -5.0F, kMissingValue, kMissingValue, 12.0F},
                            {"2002", kMissingValue, kMissingValue, kMissingValue, kMissingValue}});
}

TEST_F(EcoValueSeriesTest, ResultPercentWithoutFrequencyTable) {
  struct Case {
    const char* own;
    const char* reference;
    bool is_reference;
    float percent;
  };
  // (12 - 10) / 10; from a reference of 0 the negated value; -901 for anything missing.
  const std::vector<Case> cases = {{"12", "10", false, 20.0F},        {"12", "-10", false, 220.0F},
                                   {"12", "0", false, -12.0F},        {"", "10", false, kMissingValue},
                                   {"12", "x", false, kMissingValue}, {"12", "10", true, kMissingValue}};
  for (const Case& row : cases) {
    SCOPED_TRACE(std::string(row.own) + " against " + row.reference);
    pugi::xml_document current;
    current.append_child("criterion").append_child("result").append_attribute("ecovalue") = row.own;
    pugi::xml_document reference;
    reference.append_child("criterion").append_child("result").append_attribute("ecovalue") = row.reference;
    const auto data = ThreeYearData(false, RecordNamed("Alt 1", row.is_reference));
    ExpectingNotifier notifier;
    ComputeTSEcoValue(*criterion_, current.document_element(), reference.document_element(), data->data, document_,
                      notifier);
    EXPECT_NEAR(NumberOf(current.document_element().child("result"), "percent"), row.percent, kHandTolerance);
  }
}

// Evaluates the relationship with its computation arrays on a data set, as the compute does, and
// keeps a copy of the arrays dump.
pugi::xml_node EvaluateWithArrays(Criterion& criterion, QZData& data, const std::string& folder,
                                  pugi::xml_document& dump, Notifier& notifier) {
  data.StartArrayDump(false, folder, criterion.CriterionName(), "");
  CriterionOutcome outcome;
  Evaluate(criterion, data, outcome);
  dump.reset();
  dump.append_copy(data.XMLDump());
  data.CloseArrayDump(folder, outcome.analysis_code, afRKV, "", notifier);
  return dump.document_element();
}

// The eco-value records of a regime in the arrays store as "C/D/E/F", D left out of daily series.
std::set<std::string> EcoValueFamilies(const std::string& folder, const std::string& regime) {
  const std::string path = ArraysStorePath(folder);
  TolvRkvFile store;
  EXPECT_EQ(store.OpenStore(path), 0);
  clsDom2Rkv reader;
  reader.SetTolvRkvFile(&store);
  reader.FillRKVCatRS(path);
  std::set<std::string> families;
  for (const CatalogRow& row : reader.CatalogRows()) {
    if (row.pathname.a != regime || row.pathname.f.rfind("E", 0) != 0) continue;
    EXPECT_EQ(row.pathname.b, "Rel 1");
    families.insert(row.pathname.c + "/" + (row.pathname.e == "1DAY" ? "" : row.pathname.d) + "/" + row.pathname.e +
                    "/" + row.pathname.f);
  }
  store.CloseStore();
  return families;
}

const std::set<std::string> kReferenceFamilies = {"ECOVALUE//1DAY/E - ECOVALUE", "DATE//1DAY/E - DATE",
                                                  "FREQ-ECOVALUE/2001-2003//EX - ECOVALUE",
                                                  "FREQ-DATE/2001-2003//EX - DATE"};

TEST_F(EcoValueSeriesTest, ArraysStoreHoldsTheSeriesAndCurvesOfEachRegime) {
  // Largest 3-day means of the seasons, as for the frequency analysis of the duration query.
  criterion_->SetCriterionName("Rel 1");
  criterion_->SetStatisticalQueryWanted(1, true);
  criterion_->SetDurationOfInundation(3);
  criterion_->TimeSeriesSpec().SetUseExceedanceFreqPct(true);
  criterion_->SetOptions(kWriteCompArray, true);
  criterion_->SetOptions(kTrackHypotheses, true);
  const std::string folder = folder_.string();
  ExpectingNotifier notifier;
  const auto alternative = ThreeYearData(false);
  const auto existing = ThreeYearData(false, RecordNamed("Existing", true));
  pugi::xml_document reference_dump;
  pugi::xml_document alternative_dump;
  const pugi::xml_node reference = EvaluateWithArrays(*criterion_, existing->data, folder, reference_dump, notifier);
  const pugi::xml_node current = EvaluateWithArrays(*criterion_, alternative->data, folder, alternative_dump, notifier);
  ComputeTSEcoValue(*criterion_, current, reference, alternative->data, document_, notifier);
  ComputeTSEcoValue(*criterion_, reference, reference, existing->data, document_, notifier);
  EXPECT_TRUE(notifier.Messages().empty());

  std::set<std::string> alternative_families = kReferenceFamilies;
  alternative_families.insert({"ECOVALUE SHIFT//1DAY/E - ECOVALUE SHIFT", "DATE SHIFT//1DAY/E - DATE SHIFT",
                               "FREQ-ECOVALUE SHIFT/2001-2003//EX - ECOVALUE SHIFT",
                               "FREQ-DATE SHIFT/2001-2003//EX - DATE SHIFT"});
  EXPECT_EQ(EcoValueFamilies(folder, "Alt 1"), alternative_families);
  EXPECT_EQ(EcoValueFamilies(folder, "Existing"), kReferenceFamilies);

  // Eco values -13/3, -19/3, -16/3 listed from the largest, at Weibull exceedances 1/4, 2/4, 3/4.
  TolvRkvFile store;
  ASSERT_EQ(store.OpenStore(ArraysStorePath(folder)), 0);
  PairedDataRecord curve;
  std::int32_t status = 0;
  ASSERT_EQ(store.ReadPairedData("/Alt 1/Rel 1/FREQ-ECOVALUE/2001-2003//EX - ECOVALUE/", curve, status), 3);
  const std::vector<float> expected = {0.25F, 0.5F, 0.75F, -13.0F / 3.0F, -16.0F / 3.0F, -19.0F / 3.0F};
  ASSERT_EQ(curve.values.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(curve.values[i], expected[i], kHandTolerance);
  EXPECT_EQ(curve.unit2, "ECOVALUE");
  EXPECT_EQ(curve.labels, std::vector<std::string>{"EXCEED_FREQ"});
  store.CloseStore();

  // A later evaluation over fewer years replaces the records, curves of other years included.
  criterion_->TimeSeriesSpec().SetSpecType(tsRange);
  criterion_->TimeSeriesSpec().SetWaterYearFrom("2002");
  criterion_->TimeSeriesSpec().SetWaterYearTo("2003");
  const pugi::xml_node narrower = EvaluateWithArrays(*criterion_, existing->data, folder, reference_dump, notifier);
  ComputeTSEcoValue(*criterion_, narrower, narrower, existing->data, document_, notifier);
  EXPECT_EQ(EcoValueFamilies(folder, "Existing"),
            (std::set<std::string>{"ECOVALUE//1DAY/E - ECOVALUE", "DATE//1DAY/E - DATE",
                                   "FREQ-ECOVALUE/2002-2003//EX - ECOVALUE", "FREQ-DATE/2002-2003//EX - DATE"}));
}

// Without a frequency table the one eco value is dated from the first day shown: read from the dump's
// days, or from the seasons recorded for a dump that lists none (arrays for the store alone).
TEST_F(EcoValueSeriesTest, AResultSeriesIsDatedFromTheFirstDayListedOrRecorded) {
  criterion_->SetOptions(kWriteCompArray, true);
  criterion_->SetOptions(kTrackHypotheses, true);
  std::vector<std::vector<float>> read;
  for (const bool lists_days : {true, false}) {
    const std::string folder = (folder_ / (lists_days ? "listed" : "recorded")).string();
    document_.SetWorkingFolder(folder);
    const auto existing = ThreeYearData(false, RecordNamed("Existing", true));
    existing->data.StartArrayDump(false, folder, criterion_->CriterionName(), "", lists_days);
    CriterionOutcome outcome;
    Evaluate(*criterion_, existing->data, outcome);
    ExpectingNotifier notifier;
    ClosedArrays closed = existing->data.CloseArrayDump(folder, outcome.analysis_code, afRKV, "", notifier);
    const pugi::xml_node dump = closed.document->document_element().child("criterion");
    dump.child("result").append_attribute("ecovalue") = "7";
    ComputeTSEcoValue(*criterion_, dump, dump, existing->data, document_, notifier, nullptr,
                      lists_days ? nullptr : closed.seasons.get());

    TolvRkvFile store;
    ASSERT_EQ(store.OpenStore(ArraysStorePath(folder)), 0);
    // One value in a year of missing ones is what is read.
    store.SetSuppressErrors(true);
    std::vector<float> values(365);
    std::string units;
    std::string type;
    std::int32_t offset = 0;
    std::int32_t status = 0;
    store.ReadRegularSeries("/Existing/Rel 1/ECOVALUE//1DAY/E - ECOVALUE/", DayNumber(2001, 1, 1) + 1.0, values, units,
                            type, offset, status);
    EXPECT_EQ(std::count(values.begin(), values.end(), 7.0F), 1);
    read.push_back(values);
    store.CloseStore();
  }
  EXPECT_EQ(read[0], read[1]);
}

TEST_F(EcoValueSeriesTest, StoreThatCannotBeOpenedIsAskedAbout) {
  // A folder where the store should be cannot be opened as one.
  std::filesystem::create_directories(folder_ / "Arrays" / "Arrays.rkv");
  pugi::xml_document current;
  current.append_child("criterion").append_child("result").append_attribute("ecovalue") = "12";
  const auto data = ThreeYearData(false);

  ExpectingNotifier retry_then_ignore;
  retry_then_ignore.Expect(kStoreQuestion, NotifierAnswer::kRetry)
      .Expect(kStoreQuestion, NotifierAnswer::kIgnore)
      .Expect(ErrorText(ErrorId::EcoValueSeriesNotWritten, "Rel 1", "Alt 1", ArraysStorePath(folder_.string())));
  ComputeTSEcoValue(*criterion_, current.document_element(), current.document_element(), data->data, document_,
                    retry_then_ignore);

  ExpectingNotifier abort;
  abort.Expect(kStoreQuestion, NotifierAnswer::kAbort);
  ComputeTSEcoValue(*criterion_, current.document_element(), current.document_element(), data->data, document_, abort);
  // The attributes are written whatever became of the store.
  EXPECT_TRUE(current.document_element().child("result").attribute("percent"));
}

}  // namespace
}  // namespace quor
