// The record writers of the store output writer: one kind of arrays content each.
#include <algorithm>
#include <optional>

#include "engine/core/checked_integer.h"
#include "engine/core/conversions.h"
#include "engine/core/enumerations.h"
#include "engine/store/arrays_element_reading.h"
#include "engine/store/cls_dom2rkv.h"

namespace quor {

namespace {

// Every regular series written here carries this data type, and every record, series or paired, is
// written under plan 0.
constexpr const char* kSeriesType = "PER-AVER";
constexpr std::int32_t kPlan = 0;

// The water years of an exceedance curve start from these and narrow to the rows' own.
constexpr int kNoFirstWaterYear = 9999;
// Starting from these, the minimum and maximum narrow to the ranked rows' own water years; with no
// ranked rows, D stays "9999-0".
constexpr int kNoLastWaterYear = 0;

// Any table not named "freqanalysis" is labelled as a duration curve.
const char* ExceedanceLabel(pugi::xml_node table) {
  return std::string_view(table.name()) == "freqanalysis" ? "EXCEED_FREQ" : "EXCEED_DUR";
}

}  // namespace

// The store reports through `status`, so it starts at 0 and a successful write leaves it there;
// the units follow the C part through UnitsOf.
std::int32_t clsDom2Rkv::WriteSeries(typPathname parts, std::int32_t first_day, const std::vector<float>& values) {
  std::int32_t status = 0;
  const std::string path = store_->FormPathname(parts);
  // A daily value is stamped at the end of its day.
  store_->WriteRegularSeries(path, first_day + 1.0, values, UnitsOf(parts.c), kSeriesType, kPlan, status);
  return status;
}

// A single-curve paired record: `values` holds the `ordinates` horizontal values first, then as
// many curve values, so it has twice `ordinates` entries.
std::int32_t clsDom2Rkv::WritePoint(typPathname parts, const std::vector<float>& values, std::int32_t ordinates,
                                    std::string_view label) {
  PairedDataRecord record;
  record.ordinates = ordinates;
  record.curves = 1;
  record.horizontal = 1;
  record.unit1 = " ";
  record.type1 = "UNT";
  record.unit2 = UnitsOf(parts.c);
  record.type2 = "UNT";
  record.values = values;
  record.labels = {std::string(label)};
  std::int32_t status = 0;
  const std::string path = store_->FormPathname(parts);
  store_->WritePairedData(path, record, kPlan, status);
  return status;
}

// PurgeTSData ignores its dates, so zeros are passed; what gets deleted depends only on the
// catalog rows for parts' A and B.
void clsDom2Rkv::Purge(typPathname parts) { PurgeTSData(parts, 0.0, 0.0); }

std::int32_t clsDom2Rkv::WriteSeasonExtracts(const std::vector<Season>& seasons, typPathname parts, Parameter parameter,
                                             bool swap) {
  // Older copies are deleted at every D before the seasons are written, so no stale season
  // survives a shorter rerun.
  Purge(parts);
  // An exclusive-or: kZ without swap, or kQ with swap, picks the stage numbers ("value2"); the
  // other two cases pick "value".
  const bool stage = (parameter == Parameter::kZ) != swap;
  const SeasonElement kind = stage ? SeasonElement::kValue2 : SeasonElement::kValue;
  return WriteSeasonSeries(seasons, kind, parts);
}

std::int32_t clsDom2Rkv::WriteConstantResult(pugi::xml_node result, const std::vector<Season>& seasons,
                                             typPathname parts, Parameter parameter) {
  // Nothing is purged here; with no "value" days in any season, or a reversed range, nothing is
  // written. For example, first day 100 and last day 102 give three copies of the number starting
  // at day 100.
  const std::optional<DayRange> range = RangeOf(seasons, SeasonElement::kValue);
  if (!range || range->last < range->first) return 0;
  const pugi::xml_node value = result.child(parameter == Parameter::kQ ? "q" : "z");
  // A missing "q" or "z" child makes the constant 0.
  const float number = value ? NumberOf(value.text()) : 0.0F;
  return WriteSeries(parts, range->first, std::vector<float>(range->last - range->first + 1, number));
}

std::int32_t clsDom2Rkv::WritePeaks(const std::vector<Season>& seasons, typPathname parts, Parameter parameter) {
  Purge(parts);
  const std::optional<DayRange> range = RangeOf(seasons, SeasonElement::kValue);
  // Each season writes one value: its peak on the peak's day, or a missing value at the first
  // "value" day when the peak has no readable date; with neither, the season writes nothing.
  for (const Season& season : seasons) {
    const pugi::xml_node peak = season.peak;
    const std::optional<std::int32_t> peak_day = DayOf(peak.attribute("date"));
    std::int32_t status = 0;
    if (peak_day) {
      status = WriteSeries(parts, *peak_day, {NumberOf(peak.child(parameter == Parameter::kQ ? "q" : "z").text())});
    } else if (range) {
      status = WriteSeries(parts, range->first, {kMissingValue});
    }
    if (status != 0) return status;
  }
  return 0;
}

std::int32_t clsDom2Rkv::WriteAnnual(pugi::xml_node annual, typPathname parts) {
  // The lambda changes C on the local copy of `parts`, so the stage pass overwrites the flow
  // label; values without a readable date are skipped.
  const auto write_each = [&](const char* name, std::string label) -> std::int32_t {
    parts.c = std::move(label);
    for (const pugi::xml_node value : ChildrenNamed(annual, name)) {
      const std::optional<std::int32_t> day = DayOf(value.attribute("date"));
      if (!day) continue;
      if (const std::int32_t status = WriteSeries(parts, *day, {NumberOf(value.text())}); status != 0) return status;
    }
    return 0;
  };
  if (const std::int32_t status = write_each("value", Label1(kPartLabelLength)); status != 0) return status;
  // Without stage data only the flow values are written, and nothing here purges older annual
  // records.
  return has_stage_data_ ? write_each("value2", Label2(kPartLabelLength)) : 0;
}

std::int32_t clsDom2Rkv::WriteSeasonSeries(const std::vector<Season>& seasons, SeasonElement kind,
                                           const typPathname& parts) {
  // A season with no values of `kind`, or no day for the first of them, is skipped; the first
  // failing write ends the loop.
  for (const Season& season : seasons) {
    const SeasonSeries& series = season.Of(kind);
    if (series.values.empty() || !series.first_day) continue;
    if (const std::int32_t status = WriteSeries(parts, *series.first_day, series.values); status != 0) return status;
  }
  return 0;
}

std::int32_t clsDom2Rkv::WriteDifferences(pugi::xml_node criterion, const std::vector<Season>& seasons,
                                          typPathname parts) {
  // Labels are cut to 60 characters so that "-DIF" still fits the C part; both the flow and stage
  // difference records are purged whatever is then written.
  for (std::string label : {Label1(kSuffixedLabelLength), Label2(kSuffixedLabelLength)}) {
    typPathname purged = parts;
    purged.c = label + std::string(kDifferenceSuffix);
    Purge(purged);
  }
  // The write itself goes under `parts` as given, with its C part unchanged.
  if (ParmSelectionOf(criterion) != "Q" && !has_stage_data_) return 0;
  return WriteSeasonSeries(seasons, SeasonElement::kDelta, parts);
}

std::int32_t clsDom2Rkv::WriteDurationTrials(pugi::xml_node criterion, const std::vector<Season>& seasons,
                                             typPathname parts) {
  // All 20 combinations of the two labels and ten statistics are purged, because the statistic
  // written by an earlier run is not known here.
  for (std::string label : {Label1(kPartLabelLength), Label2(kPartLabelLength)}) {
    for (std::string_view statistic : kTrialStatistics) {
      typPathname purged = parts;
      purged.c = label;
      purged.f += statistic;
      Purge(purged);
    }
  }
  const pugi::xml_node options = FirstElementChild(criterion);
  // Only a change query's options carry "parmselection"; every other duration query picks its
  // statistic by "calctype".
  if (options.attribute("parmselection")) {
    // Trials of a change query are the moving averages whose changes were measured.
    if (ParmSelectionOf(criterion) != "Q" && !has_stage_data_) return 0;
    parts.f += kMovingAverageStatistic;
  } else {
    // "calctype" is read as the whole part of its leading number, truncated toward zero.
    parts.f += TrialStatisticOf(WholeOfLeadingNumber<std::int32_t>(options.attribute("calctype").value(),
                                                                   "options/@calctype", Rounding::kTowardZero));
  }
  return WriteSeasonSeries(seasons, SeasonElement::kTrial, parts);
}

std::int32_t clsDom2Rkv::WriteSingleResult(pugi::xml_node criterion, typPathname parts) {
  const pugi::xml_node result = criterion.child("result");
  if (!result) return 0;
  // The first annual value's date is used only when the result has no "date" attribute at all; a
  // present but unreadable date writes nothing.
  std::optional<std::int32_t> day = DayOf(result.attribute("date"));
  if (!result.attribute("date")) day = DayOf(criterion.child("annual").child("value").attribute("date"));
  if (!day) return 0;
  return WriteSeries(parts, *day, {NumberOf(result.child("q").text())});
}

std::int32_t clsDom2Rkv::WriteQueryResults(const std::vector<Season>& seasons, typPathname parts, Parameter parameter) {
  Purge(parts);
  for (const Season& season : seasons) {
    // A season whose chosen result value has no readable date is skipped.
    const pugi::xml_node value = season.result.child(parameter == Parameter::kQ ? "val1" : "val2");
    const std::optional<std::int32_t> day = DayOf(value.attribute("date"));
    if (!day) continue;
    if (const std::int32_t status = WriteSeries(parts, *day, {NumberOf(value.text())}); status != 0) return status;
  }
  return 0;
}

std::int32_t clsDom2Rkv::WriteStatisticalPoint(pugi::xml_node table, typPathname parts, Parameter parameter) {
  // A statistical point is not a series, so its D and E parts are emptied before purging and
  // writing.
  parts.d.clear();
  parts.e.clear();
  Purge(parts);
  for (const pugi::xml_node row : ChildrenNamed(table, "value")) {
    // Only the first selected row is written; with none selected, the purge is all that happens.
    if (!IsSelected(row)) continue;
    const float parameter_value = NumberOf(row.child(parameter == Parameter::kQ ? "q" : "z").text());
    // The one ordinate pairs the row's frequency, or a missing value when that does not parse,
    // with its flow or stage.
    return WritePoint(parts, {NumberOrMissing(row.attribute("freq").value()), parameter_value}, 1,
                      ExceedanceLabel(table));
  }
  return 0;
}

std::int32_t clsDom2Rkv::WriteCurve(pugi::xml_node table, typPathname parts, Parameter parameter) {
  std::vector<pugi::xml_node> ranked;
  for (const pugi::xml_node row : ChildrenNamed(table, "value")) {
    // Only rows with a non-empty "rank" attribute form the curve, in document order.
    if (!std::string_view(row.attribute("rank").value()).empty()) ranked.push_back(row);
  }
  int first_wy = kNoFirstWaterYear;
  int last_wy = kNoLastWaterYear;
  for (const pugi::xml_node row : ranked) {
    const auto wy = WholeOfLeadingNumber<std::int32_t>(row.attribute("wy").value(), "row/@wy", Rounding::kTowardZero);
    first_wy = std::min(first_wy, wy);
    last_wy = std::max(last_wy, wy);
  }
  // For example, ranked rows of water years 1990, 1985 and 2001 give D "1985-2001".
  parts.d = std::to_string(first_wy) + "-" + std::to_string(last_wy);
  parts.e.clear();
  Purge(parts);
  // The purge runs even with no ranked rows, then nothing is written.
  if (ranked.empty()) return 0;
  std::vector<float> values;
  // All frequencies go first, then all flow or stage values in the same row order: n ranked rows
  // give 2n values.
  for (const pugi::xml_node row : ranked) values.push_back(NumberOrMissing(row.attribute("freq").value()));
  for (const pugi::xml_node row : ranked) {
    values.push_back(NumberOf(row.child(parameter == Parameter::kQ ? "q" : "z").text()));
  }
  return WritePoint(parts, values, static_cast<std::int32_t>(ranked.size()), ExceedanceLabel(table));
}

}  // namespace quor
