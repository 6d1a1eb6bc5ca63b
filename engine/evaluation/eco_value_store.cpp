#include "engine/evaluation/eco_value_store.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "engine/analysis/array_dump.h"
#include "engine/analysis/arrays_store_path.h"
#include "engine/analysis/arrays_store_writes.h"
#include "engine/core/conversions.h"
#include "engine/core/dates.h"
#include "engine/core/enumerations.h"
#include "engine/core/error.h"
#include "engine/evaluation/eco_value_attributes.h"
#include "engine/store/arrays_element_reading.h"
#include "engine/store/cls_dom2rkv.h"

namespace quor {

namespace {

// One kind of eco-value record: its C, E and F parts and the units of its values.
struct EcoSeries {
  const char* c;
  const char* e;
  const char* f;
  const char* units;
};

constexpr EcoSeries kEcoValue{"ECOVALUE", "1DAY", "E - ECOVALUE", "ECOVALUE"};
constexpr EcoSeries kDate{"DATE", "1DAY", "E - DATE", "DAYS"};
constexpr EcoSeries kEcoValueShift{"ECOVALUE SHIFT", "1DAY", "E - ECOVALUE SHIFT", "PERCENT"};
constexpr EcoSeries kDateShift{"DATE SHIFT", "1DAY", "E - DATE SHIFT", "DAYS"};
constexpr EcoSeries kFreqEcoValue{"FREQ-ECOVALUE", "", "EX - ECOVALUE", "ECOVALUE"};
constexpr EcoSeries kFreqDate{"FREQ-DATE", "", "EX - DATE", "DAYS"};
constexpr EcoSeries kFreqEcoValueShift{"FREQ-ECOVALUE SHIFT", "", "EX - ECOVALUE SHIFT", "PERCENT"};
constexpr EcoSeries kFreqDateShift{"FREQ-DATE SHIFT", "", "EX - DATE SHIFT", "DAYS"};
constexpr EcoSeries kAllSeries[] = {kEcoValue,     kDate,     kEcoValueShift,     kDateShift,
                                    kFreqEcoValue, kFreqDate, kFreqEcoValueShift, kFreqDateShift};

constexpr const char* kSeriesType = "PER-AVER";
constexpr const char* kCurveLabel = "EXCEED_FREQ";
constexpr std::int32_t kPlan = 0;

// The values of one curve with the calendar years their dates span.
struct CurvePoints {
  std::vector<float> values;
  int first_year = 0;
  int last_year = 0;

  void Add(float value, std::int32_t day) {
    const int year = CivilFromDayNumber(day).year;
    if (values.empty()) first_year = year;
    last_year = year;
    values.push_back(value);
  }
};

// A value that is there: numeric and not the missing value.
std::optional<float> PresentNumber(pugi::xml_attribute attribute) {
  const float value = NumberOrMissing(attribute.value());
  if (value == kMissingValue) return std::nullopt;
  return value;
}

// One eco value, dated the day after `day`.
struct EcoSeriesValue {
  const EcoSeries* kind;
  std::int32_t day;
  float value;
};

// An exceedance curve, largest value first, whose D part names the years its points span.
struct EcoCurve {
  const EcoSeries* kind;
  std::string d;
  PairedDataRecord record;
};

// The records of one relationship on one regime, gathered from its dump so that they can be written
// on another thread while the dump changes.
struct EcoRecords {
  std::vector<EcoSeriesValue> values;
  std::vector<EcoCurve> curves;
};

typPathname PartsOf(const typPathname& base, const EcoSeries& kind) {
  typPathname parts = base;
  parts.c = kind.c;
  parts.e = kind.e;
  parts.f = kind.f;
  return parts;
}

// Gathers the records; curves are ranked with the data set's plotting positions.
class EcoRecordsGatherer {
 public:
  explicit EcoRecordsGatherer(QZData& data) : data_(data) {}

  EcoRecords& Records() { return records_; }

  void Series(const EcoSeries& kind, std::int32_t day, float value) { records_.values.push_back({&kind, day, value}); }

  // Nothing without points.
  void Curve(const EcoSeries& kind, const CurvePoints& points) {
    if (points.values.empty()) return;
    std::vector<float> freq;
    std::vector<std::int32_t> ranked;
    data_.ComputeEcovaluePP(points.values, freq, ranked);
    PairedDataRecord record;
    record.ordinates = static_cast<std::int32_t>(points.values.size());
    record.curves = 1;
    record.horizontal = 1;
    record.unit1 = " ";
    record.type1 = "UNT";
    record.unit2 = kind.units;
    record.type2 = "UNT";
    record.labels = {kCurveLabel};
    for (auto rank = ranked.rbegin(); rank != ranked.rend(); ++rank) record.values.push_back(freq[*rank]);
    for (auto rank = ranked.rbegin(); rank != ranked.rend(); ++rank) record.values.push_back(points.values[*rank]);
    records_.curves.push_back({&kind, fmt::format("{}-{}", points.first_year, points.last_year), std::move(record)});
  }

 private:
  QZData& data_;
  EcoRecords records_;
};

// The first day the dump shows: of the first season, as recorded or as its first "value".
std::optional<std::int32_t> FirstDayShown(pugi::xml_node current, const std::vector<Season>* recorded_seasons) {
  if (recorded_seasons != nullptr) {
    if (recorded_seasons->empty()) return std::nullopt;
    return recorded_seasons->front().Of(SeasonElement::kValue).first_day;
  }
  return FirstDayListed(current.child("season"));
}

// Without a frequency table there is one eco value, dated from the first day shown.
void GatherResultSeries(EcoRecordsGatherer& records, pugi::xml_node current, bool alternative,
                        const std::vector<Season>* recorded_seasons) {
  const std::optional<std::int32_t> day = FirstDayShown(current, recorded_seasons);
  if (!day) return;
  const pugi::xml_node result = current.child("result");
  records.Series(kEcoValue, *day, NumberOrMissing(result.attribute("ecovalue").value()));
  if (const std::optional<float> percent = PresentNumber(result.attribute("percent")); alternative && percent) {
    records.Series(kEcoValueShift, *day, *percent);
  }
}

// One eco value (and shift) per season with a value of its own, and their exceedance curves.
void GatherSeasonSeries(EcoRecordsGatherer& records, pugi::xml_node current, bool alternative) {
  CurvePoints eco_values;
  CurvePoints days;
  CurvePoints percents;
  CurvePoints time_shifts;
  for (const pugi::xml_node season : current.children("season")) {
    const pugi::xml_node value = SeasonLeadingChild(season, "result").child("val1");
    const std::optional<std::int32_t> day = DayOfText(value.attribute("date").value());
    const std::optional<float> eco_value = PresentNumber(season.attribute("ecovalue"));
    if (!value || !day || !eco_value) continue;
    const float day_of_year = NumberOrMissing(season.attribute("days").value());
    records.Series(kEcoValue, *day, *eco_value);
    records.Series(kDate, *day, day_of_year);
    eco_values.Add(*eco_value, *day);
    days.Add(day_of_year, *day);
    if (!alternative) continue;
    if (const std::optional<float> percent = PresentNumber(season.attribute("percent"))) {
      records.Series(kEcoValueShift, *day, *percent);
      percents.Add(*percent, *day);
    }
    if (const std::optional<float> time_shift = PresentNumber(season.attribute("timeshift"))) {
      records.Series(kDateShift, *day, *time_shift);
      time_shifts.Add(*time_shift, *day);
    }
  }
  records.Curve(kFreqEcoValue, eco_values);
  records.Curve(kFreqDate, days);
  records.Curve(kFreqEcoValueShift, percents);
  records.Curve(kFreqDateShift, time_shifts);
}

// Deletes every earlier eco-value record of the relationship on the regime, whatever its D part.
void PurgeEcoValueSeries(TolvRkvFile& store, const std::string& path, const typPathname& base,
                         const std::string& working_folder) {
  clsDom2Rkv catalog;
  catalog.SetTolvRkvFile(&store);
  catalog.SetWorkingFolder(working_folder);
  catalog.FillRKVCatRS(path);
  for (const EcoSeries& kind : kAllSeries) catalog.PurgeTSData(PartsOf(base, kind), 0.0, 0.0);
}

// Purges the older records, then writes the new ones until the first store failure, whose status it gives.
std::int32_t WriteEcoRecords(TolvRkvFile& store, const std::string& path, const typPathname& base,
                             const std::string& working_folder, const EcoRecords& records) {
  PurgeEcoValueSeries(store, path, base, working_folder);
  std::int32_t status = 0;
  for (const EcoSeriesValue& value : records.values) {
    typPathname parts = PartsOf(base, *value.kind);
    store.WriteRegularSeries(store.FormPathname(parts), value.day + 1.0, {value.value}, value.kind->units, kSeriesType,
                             kPlan, status);
    if (status != 0) return status;
  }
  for (const EcoCurve& curve : records.curves) {
    typPathname parts = PartsOf(base, *curve.kind);
    parts.d = curve.d;
    store.WritePairedData(store.FormPathname(parts), curve.record, kPlan, status);
    if (status != 0) return status;
  }
  return 0;
}

}  // namespace

void WriteEcoValueSeries(const Criterion& criterion, pugi::xml_node current, QZData& data,
                         const std::string& working_folder, Notifier& notifier, ArraysStoreWrites* relationship_store,
                         const std::vector<Season>* recorded_seasons) {
  const std::string path = ArraysStorePath(working_folder);
  std::optional<ArraysStoreWrites> own_store;
  ArraysStoreWrites& writes = relationship_store != nullptr ? *relationship_store : own_store.emplace(path, notifier);
  switch (writes.Open()) {
    case ArraysStoreWrites::Access::kOpen:
      break;
    case ArraysStoreWrites::Access::kIgnored:
      notifier.Show(NoticeLevel::kWarning,
                    ErrorText(ErrorId::EcoValueSeriesNotWritten, criterion.CriterionName(), data.TSIdentifier(), path),
                    kArraysStoreQuestionTitle);
      return;
    default:
      return;
  }
  EcoRecordsGatherer gatherer(data);
  const bool alternative = !data.IsReference();
  if (current.child("freqanalysis")) {
    GatherSeasonSeries(gatherer, current, alternative);
  } else {
    GatherResultSeries(gatherer, current, alternative, recorded_seasons);
  }
  const typPathname base{NamePart(data.TSIdentifier()), NamePart(criterion.CriterionName()), "", "", "", ""};
  auto write = [path, base, working_folder, records = std::move(gatherer.Records())](TolvRkvFile& store,
                                                                                     Notifier& /*notices*/) {
    return WriteEcoRecords(store, path, base, working_folder, records);
  };
  // The relationship's own transaction takes them on its second thread, while the next regime's eco
  // values are worked out.
  if (own_store) {
    own_store->Check(write(own_store->Store(), notifier));
    own_store->Commit();
  } else {
    writes.WriteInBackground(std::move(write));
  }
}

}  // namespace quor
