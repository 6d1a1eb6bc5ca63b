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

std::optional<std::int32_t> DayOfText(std::string_view text) {
  const std::optional<SerialDate> date = ParseDateText(text);
  if (!date) return std::nullopt;
  return DayNumberOf(*date);
}

// A value that is there: numeric and not the missing value.
std::optional<float> PresentNumber(pugi::xml_attribute attribute) {
  const float value = NumberOrMissing(attribute.value());
  if (value == kMissingValue) return std::nullopt;
  return value;
}

// Writes records until the first store failure, whose status it keeps.
class EcoSeriesWriter {
 public:
  EcoSeriesWriter(TolvRkvFile& store, typPathname base, QZData& data)
      : store_(store), base_(std::move(base)), data_(data) {}

  std::int32_t Status() const { return status_; }

  // One value, dated the day after `day`.
  void Series(const EcoSeries& kind, std::int32_t day, float value) {
    if (status_ != 0) return;
    typPathname parts = PartsOf(kind);
    store_.WriteRegularSeries(store_.FormPathname(parts), day + 1.0, {value}, kind.units, kSeriesType, kPlan, status_);
  }

  // The exceedance curve of the points, largest value first; nothing without points.
  void Curve(const EcoSeries& kind, const CurvePoints& points) {
    if (status_ != 0 || points.values.empty()) return;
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
    typPathname parts = PartsOf(kind);
    parts.d = fmt::format("{}-{}", points.first_year, points.last_year);
    store_.WritePairedData(store_.FormPathname(parts), record, kPlan, status_);
  }

 private:
  typPathname PartsOf(const EcoSeries& kind) const {
    typPathname parts = base_;
    parts.c = kind.c;
    parts.e = kind.e;
    parts.f = kind.f;
    return parts;
  }

  TolvRkvFile& store_;
  typPathname base_;
  QZData& data_;
  std::int32_t status_ = 0;
};

// Without a frequency table there is one eco value, dated from the first day shown.
void WriteResultSeries(EcoSeriesWriter& writer, pugi::xml_node current, bool alternative) {
  // Seasons are the dump's children; a walk of their children finds the first value without an XPath
  // scan of every day.
  const pugi::xml_node first_value =
      current.child("season").find_node([](pugi::xml_node node) { return std::string_view(node.name()) == "value"; });
  const std::optional<std::int32_t> day = DayOfText(first_value.attribute("date").value());
  if (!day) return;
  const pugi::xml_node result = current.child("result");
  writer.Series(kEcoValue, *day, NumberOrMissing(result.attribute("ecovalue").value()));
  if (const std::optional<float> percent = PresentNumber(result.attribute("percent")); alternative && percent) {
    writer.Series(kEcoValueShift, *day, *percent);
  }
}

// One eco value (and shift) per season with a value of its own, and their exceedance curves.
void WriteSeasonSeries(EcoSeriesWriter& writer, pugi::xml_node current, bool alternative) {
  CurvePoints eco_values;
  CurvePoints days;
  CurvePoints percents;
  CurvePoints time_shifts;
  for (const pugi::xml_node season : current.children("season")) {
    const pugi::xml_node value = season.child("result").child("val1");
    const std::optional<std::int32_t> day = DayOfText(value.attribute("date").value());
    const std::optional<float> eco_value = PresentNumber(season.attribute("ecovalue"));
    if (!value || !day || !eco_value) continue;
    const float day_of_year = NumberOrMissing(season.attribute("days").value());
    writer.Series(kEcoValue, *day, *eco_value);
    writer.Series(kDate, *day, day_of_year);
    eco_values.Add(*eco_value, *day);
    days.Add(day_of_year, *day);
    if (!alternative) continue;
    if (const std::optional<float> percent = PresentNumber(season.attribute("percent"))) {
      writer.Series(kEcoValueShift, *day, *percent);
      percents.Add(*percent, *day);
    }
    if (const std::optional<float> time_shift = PresentNumber(season.attribute("timeshift"))) {
      writer.Series(kDateShift, *day, *time_shift);
      time_shifts.Add(*time_shift, *day);
    }
  }
  writer.Curve(kFreqEcoValue, eco_values);
  writer.Curve(kFreqDate, days);
  writer.Curve(kFreqEcoValueShift, percents);
  writer.Curve(kFreqDateShift, time_shifts);
}

// Deletes every earlier eco-value record of the relationship on the regime, whatever its D part.
void PurgeEcoValueSeries(TolvRkvFile& store, const std::string& path, const typPathname& base,
                         const std::string& working_folder) {
  clsDom2Rkv catalog;
  catalog.SetTolvRkvFile(&store);
  catalog.SetWorkingFolder(working_folder);
  catalog.FillRKVCatRS(path);
  for (const EcoSeries& kind : kAllSeries) {
    typPathname parts = base;
    parts.c = kind.c;
    parts.e = kind.e;
    parts.f = kind.f;
    catalog.PurgeTSData(parts, 0.0, 0.0);
  }
}

}  // namespace

void WriteEcoValueSeries(const Criterion& criterion, pugi::xml_node current, QZData& data,
                         const std::string& working_folder, Notifier& notifier, ArraysStoreWrites* relationship_store) {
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
  TolvRkvFile& store = writes.Store();
  const typPathname base{NamePart(data.TSIdentifier()), NamePart(criterion.CriterionName()), "", "", "", ""};
  PurgeEcoValueSeries(store, path, base, working_folder);
  EcoSeriesWriter writer(store, base, data);
  const bool alternative = !data.IsReference();
  if (current.child("freqanalysis")) {
    WriteSeasonSeries(writer, current, alternative);
  } else {
    WriteResultSeries(writer, current, alternative);
  }
  writes.Check(writer.Status());
  if (own_store) own_store->Commit();
}

}  // namespace quor
