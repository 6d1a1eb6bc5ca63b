/*
 * Implements the data set's label reading, series replacement, missing-value scans, season bounds,
 * missing-water-year counting, summary XML and number helpers. SetSeries empties the cached
 * totals, the series copy and the rating flag, so they are rebuilt from the new series. The season
 * memo is filled by LookUpSeasonWaterYear and emptied whenever the season bounds change.
 * missing_wy_ is filled by SetMissingWYFromQZIn and then read by GetAllMissingWY and the summary
 * dump. Each scan takes one MissingValueTest snapshot for its whole loop.
 */
#include "engine/analysis/qz_data.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <vector>

#include "engine/core/checked_integer.h"
#include "engine/core/conversions.h"
#include "engine/core/dates.h"
#include "engine/core/number_format.h"
#include "engine/model/water_year_calendar.h"
#include "engine/model/xml_fields.h"

namespace quor {

namespace {

// None when the attribute is absent, so the caller chooses the default; a present value goes
// through BoolFromText.
std::optional<bool> AttributeBool(pugi::xml_node element, const char* name) {
  const pugi::xml_attribute attribute = element.attribute(name);
  if (!attribute) return std::nullopt;
  return BoolFromText(attribute.value());
}

}  // namespace

// --- Flow regime record ---

QZData::QZData(FlowRegimeRecord record) : record_(std::move(record)) { TakeLabelsFromRecord(); }

void QZData::ReadSpecsFrom(pugi::xml_node file_location) {
  record_.ReadSpecsFrom(file_location);
  TakeLabelsFromRecord();
}

void QZData::TakeLabelsFromRecord() {
  // Without RKV info, the labels and flags keep their earlier values.
  if (!record_.HasRKVInfo()) return;
  const pugi::xml_node rkv_info = record_.RKVInfo();
  if (const pugi::xml_attribute label = rkv_info.attribute("CpartFlow")) data_label1_ = label.value();
  if (const pugi::xml_attribute label = rkv_info.attribute("CpartStage")) data_label2_ = label.value();
  // The stage flag is only ever set here, never cleared; SetSeries later decides it from the
  // series itself.
  if (!data_label2_.empty()) has_stage_data_ = true;
  has_rating_curve_ = AttributeBool(rkv_info, "RatingCurve").value_or(false);
}

void QZData::ReadFromFile(std::string_view /*input_pathname*/) { Fail(ErrorId::ObsoleteEntry); }

void QZData::ReadFromRKV(std::string_view /*rkv_file_name*/, std::string_view /*a_part*/, std::string_view /*b_part*/,
                         std::string_view /*f_part*/, SerialDate /*start_date*/, SerialDate /*end_date*/) {
  Fail(ErrorId::ObsoleteEntry);
}

// --- Series ---

void QZData::SetSeries(DailySeries flow, DailySeries stage) {
  // An empty stage series is accepted whatever its span; otherwise the check raises before
  // anything is replaced, so the old series stay.
  if (!stage.Empty() && (stage.first_day != flow.first_day || stage.values.size() != flow.values.size())) {
    Raise(ErrorId::SeriesSpansDiffer);
  }
  flow_ = std::move(flow);
  stage_ = std::move(stage);
  has_stage_data_ = !stage_.Empty();
  // The next Totals() rebuilds the totals, CopyToStores has no read series to copy, and the rating
  // table must be worked out again.
  totals_.reset();
  series_copy_.reset();
  rating_worked_out_ = false;
}

std::shared_ptr<const SeriesTotals> QZData::Totals() const {
  // Built lazily on first use; a caller holding the shared pointer keeps these totals even after
  // they are reset.
  if (!totals_) totals_ = std::make_shared<const SeriesTotals>(*this);
  return totals_;
}

// --- Missing values ---

void QZData::MarkIdentifiers(DailySeries& series, std::int32_t from, std::int32_t to) const {
  const MissingValueTest test = MissingTest();
  for (std::int32_t day = from; day <= to; ++day) {
    // Days outside the series are skipped; a value whose text is an identifier becomes
    // kMissingValue.
    if (series.Contains(day) && test.IsIdentifier(series.At(day))) series.At(day) = kMissingValue;
  }
}

MissingFlags QZData::ScanMissing(std::int32_t from, std::int32_t to) const {
  MissingFlags flags;
  // Without missing-data checking, the flags are returned as default-constructed.
  if (!check_missing_) return flags;
  const MissingValueTest test = MissingTest();
  const auto missing_in = [&test](const DailySeries& series, std::int32_t day) {
    // A day outside the series counts as missing.
    return !series.Contains(day) || test.IsMissingValue(series.At(day));
  };
  for (std::int32_t day = from; day <= to; ++day) {
    if (!flags.flow && missing_in(flow_, day)) flags.flow = true;
    if (has_stage_data_ && !flags.stage && missing_in(stage_, day)) flags.stage = true;
    // Stops once every flag that can be set is set: without stage data, the first missing flow
    // ends the loop.
    if (flags.flow && (flags.stage || !has_stage_data_)) break;
  }
  return flags;
}

bool QZData::AnyMissingInRange(const DailySeries& series, std::int32_t from, std::int32_t to) const {
  const MissingValueTest test = MissingTest();
  for (std::int32_t day = from; day <= to; ++day) {
    if (!series.Contains(day) || test.IsMissingValue(series.At(day))) return true;
  }
  return false;
}

// --- Bounds ---

void QZData::ClearBounds() {
  // Bounds go back to the water years of the series' first and last days, and the season to the
  // whole water year; the memo held the old season start.
  first_wy_ = WaterYearOf(FirstDay());
  last_wy_ = WaterYearOf(LastDay());
  SetWholeWaterYear(season_from_, season_to_);
  season_year_memo_ = {};
  single_day_season_ = false;
}

void QZData::SetSeasonBounds(MonthDay& season_from, MonthDay& season_to) {
  // AssociateSeason may change the caller's objects; the clones keep later edits by the caller
  // from reaching this data set.
  single_day_season_ = AssociateSeason(season_from, season_to);
  season_from_ = season_from.Clone();
  season_to_ = season_to.Clone();
  season_year_memo_ = {};
}

void QZData::SetWaterYearBounds(std::string_view first_year, std::string_view last_year, std::int32_t look_back,
                                std::int32_t look_forward) {
  // A non-numeric text leaves the earlier bound in place.
  if (IsNumeric(first_year)) first_wy_ = WholeOfField<std::int32_t>(first_year, "the first water year");
  if (IsNumeric(last_year)) last_wy_ = WholeOfField<std::int32_t>(last_year, "the last water year");
  // Example: season end 1000, last day 1010; look_back 5 gives 1005 < 1010, and look_forward 20
  // gives 1020 > 1010, so the last water year rises by 2.
  const std::int32_t season_end = SeasonEndDay(last_wy_);
  int raise = 0;
  if (look_back > 0 && season_end + look_back < LastDay()) ++raise;
  if (look_forward > 0 && season_end + look_forward > LastDay()) ++raise;
  last_wy_ += raise;
}

int QZData::LookUpSeasonWaterYear(const QZ& record) const {
  if (!record.DateMeaningful()) return SeasonStartDay(0) > record.DayNumber() ? -1 : 0;
  const std::int32_t day = record.DayNumber();
  // Caches the water year's days, from 1 October before it up to 1 October of it, so later days of
  // the same year are answered inline.
  SeasonYearMemo& memo = season_year_memo_;
  memo.water_year = WaterYearOf(day);
  memo.first_day = DayNumber(memo.water_year - 1, 10, 1);
  memo.end_day = DayNumber(memo.water_year, 10, 1);
  memo.season_start = SeasonStartDay(memo.water_year);
  // A day before this year's season start belongs to the season of the previous water year.
  return day < memo.season_start ? memo.water_year - 1 : memo.water_year;
}

std::int32_t QZData::SeasonStartDay(int water_year) const {
  return DayNumberOf(season_from_.AsCalendarDate(water_year));
}

std::int32_t QZData::SeasonEndDay(int water_year) const { return DayNumberOf(season_to_.AsCalendarDate(water_year)); }

// --- Missing water years ---

std::string QZData::GetAllMissingWY() const {
  std::string joined;
  // The ordered dictionary keeps the years in the order they were found.
  for (const auto& [water_year, unused] : missing_wy_) {
    if (!joined.empty()) joined += ", ";
    joined += std::to_string(water_year);
  }
  return joined;
}

std::int32_t QZData::SetMissingWYFromQZIn(const QZArray& records, bool exceedance_is_freq) {
  if (!check_missing_) {
    // Nothing is marked here: the count is the record count, or the water years in the bounds, for
    // example 2000..2009 gives 10.
    return exceedance_is_freq ? static_cast<std::int32_t>(records.size()) : last_wy_ - first_wy_ + 1;
  }
  const MissingValueTest test = MissingTest();
  // Stage counts only when it is selected and present.
  const bool stage_selected = parm_selection_ == psUseStage && has_stage_data_;
  const auto mark = [this](int water_year) {
    if (!missing_wy_.Exists(water_year)) missing_wy_.Add(water_year, {});
  };
  // Records come season by season: the water years of their runs are counted once every record is marked.
  std::vector<int> run_water_years;
  for (const QZ& record : records) {
    const int water_year = SeasonWaterYear(record);
    // Consecutive records of one year collapse into one entry; a year that reappears later is
    // removed again by the set below.
    if (run_water_years.empty() || run_water_years.back() != water_year) run_water_years.push_back(water_year);
    const bool flow_missing = test.IsMissingValue(record.Q());
    const bool stage_missing = test.IsMissingValue(record.Z());
    if (flow_missing || (stage_selected && stage_missing)) mark(water_year);
    // For a lookup frequency, a missing stage marks the year even when stage is not selected.
    if (freq_calc_type_ == frqLookup && stage_missing) mark(water_year);
  }
  // Counting waits until marking is done, so a year marked by any one of its records is left out
  // entirely.
  std::set<int> counted;
  for (const int water_year : run_water_years) {
    if (!missing_wy_.Exists(water_year)) counted.insert(water_year);
  }
  return static_cast<std::int32_t>(counted.size());
}

// --- Result elements ---

pugi::xml_node QZData::NewOutputTSElt(pugi::xml_node parent, bool is_ref) const {
  pugi::xml_node element = parent.append_child("dataset");
  element.append_attribute("id").set_value(TSIdentifier().c_str());
  element.append_attribute("reference").set_value(is_ref ? -1 : 0);
  return element;
}

pugi::xml_node QZData::GetDataSetSummaryDump(pugi::xml_node parent, enuTsSpecType spec_type, std::string_view crit_name,
                                             std::int32_t valid_wy, const WaterYearSelection& selection) const {
  pugi::xml_node data_set = parent.append_child("DataSet");
  // A null parent gives a null child, and the caller then gets an empty node.
  if (!data_set) return {};
  data_set.append_attribute("qzdata").set_value(SourceName().c_str());
  data_set.append_attribute("starting").set_value(record_.RkvInfoAttribute("starting").c_str());
  data_set.append_attribute("ending").set_value(record_.RkvInfoAttribute("ending").c_str());
  AppendLineBreak(data_set);
  pugi::xml_node relationship = data_set.append_child("Relationship");
  relationship.append_attribute("name").set_value(std::string(crit_name).c_str());
  // A negative valid count is written as 0.
  relationship.append_attribute("validwy").set_value(valid_wy >= 0 ? valid_wy : 0);
  relationship.append_attribute("missingwy").set_value(GetAllMissingWY().c_str());
  AppendLineBreak(relationship);
  pugi::xml_node year;
  switch (spec_type) {
    // Only first_wy_ is shown; the individual and range cases write the caller's texts as given,
    // and the default case writes the series' span.
    case tsCritDefined:
      year = relationship.append_child("RelationshipDefWaterYear");
      year.append_attribute("wy").set_value(first_wy_);
      break;
    case tsIndividual:
      year = relationship.append_child("IndividualWaterYear");
      year.append_attribute("wy").set_value(selection.individual.c_str());
      break;
    case tsRange:
      year = relationship.append_child("WaterYearRange");
      year.append_attribute("wystart").set_value(selection.from.c_str());
      year.append_attribute("wyend").set_value(selection.to.c_str());
      break;
    default:
      year = relationship.append_child("WaterYearRange");
      year.append_attribute("wystart").set_value(WaterYearOf(FirstDay()));
      year.append_attribute("wyend").set_value(WaterYearOf(LastDay()));
      break;
  }
  AppendLineBreak(year);
  AppendLineBreak(relationship);
  AppendLineBreak(data_set);
  return data_set;
}

// --- Numbers ---

float QZData::RoundIt(float number, int decimal_places) {
  // NaN and infinities pass through unrounded.
  if (!std::isfinite(number)) return number;
  return RoundDecimalHalfUp(number, decimal_places);
}

float QZData::LinearInterpolate(float x0, float x1, float y0, float y1, float x) {
  // A vertical segment is allowed only when both y values are equal; otherwise Fail drops the
  // arrays document and raises.
  if (x0 == x1) {
    if (y0 == y1) return y0;
    Fail(ErrorId::InterpolationRange);
  }
  // x must lie between x0 and x1, in either order, so there is no extrapolation. Example: (10,1)
  // and (20,3) at x = 15 give 1 + 5·2/10 = 2.
  if (x < std::min(x0, x1) || x > std::max(x0, x1)) Fail(ErrorId::InterpolationArgument);
  return y0 + (x - x0) * (y1 - y0) / (x1 - x0);
}

}  // namespace quor
