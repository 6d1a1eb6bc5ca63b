/*
 * Evaluates one relationship on one data set as a fixed sequence. Evaluate resets the outcome and
 * the data set's bounds and checks the settings. It then lays the season and the water years over
 * the data, runs the one query the relationship's switches choose, and marks the missing water
 * years. Finally it reduces the query's values to a single result, which joins the data set's dump
 * before the summary is kept. Settings or data that allow no result are reported through
 * data.Fail. EvaluateCaught turns such raises into failure text, and KeepWholeYearSeason
 * afterwards hands a whole-year season back to the relationship.
 */
#include "engine/evaluation/criterion_evaluation.h"

#include <exception>
#include <string>

#include "engine/core/conversions.h"
#include "engine/core/error.h"
#include "engine/evaluation/settings_check.h"
#include "engine/model/water_year_calendar.h"

namespace quor {

namespace {

// The query numbers that StatisticalQueryWanted is asked about.
constexpr int kDurationOfInundation = 1;
constexpr int kRateOfChange = 2;

// The seasonal window on copies of the limits, as the data set gives them their water-year association;
// the whole water year when either limit is unset.
void SetSeason(const Criterion& criterion, QZData& data, CriterionOutcome& outcome) {
  MonthDay from = criterion.SeasonalLimitMonthDay(1);
  MonthDay to = criterion.SeasonalLimitMonthDay(2);
  // Recorded so that KeepWholeYearSeason can later give the relationship the 10/01 and 09/30
  // limits used here.
  outcome.whole_year_season = EvaluationMayChange(criterion);
  if (outcome.whole_year_season) SetWholeWaterYear(from, to);
  data.SetSeasonBounds(from, to);
  // Only a season whose two limits format alike, a single day, is checked for the settings a
  // one-day window forbids.
  if (from.Formatted() != to.Formatted()) return;
  if (const std::optional<ErrorId> forbidden = ForbiddenSingleDaySettings(criterion)) data.Fail(*forbidden);
}

// The cast drops any fraction of the parsed number, truncating toward zero.
std::int32_t RateOfChangeDays(const Criterion& criterion) {
  return static_cast<std::int32_t>(LeadingNumber(criterion.RateofChangeDays()));
}

void SelectWaterYears(const Criterion& criterion, QZData& data, std::int32_t prior_result_water_year) {
  const TimeSeriesSpec& spec = criterion.TimeSeriesSpec();
  switch (spec.SpecType()) {
    case tsEntireRecord: {
      // The change windows reach back before a season, the duration windows beyond it.
      const std::int32_t look_back = criterion.StatisticalQueryWanted(kRateOfChange) ? RateOfChangeDays(criterion) : 0;
      const std::int32_t look_forward =
          criterion.StatisticalQueryWanted(kDurationOfInundation) ? criterion.DurationOfInundation() : 0;
      // Empty limits select the whole record, widened by the two windows: a 3-day change and a
      // 5-day duration give 3 and 5.
      data.SetWaterYearBounds("", "", look_back, look_forward);
      break;
    }
    case tsRange:
      data.SetWaterYearBounds(spec.WaterYearFrom(), spec.WaterYearTo(), 0, 0);
      break;
    case tsIndividual:
      if (spec.WaterYearIndividual().empty()) data.Fail(ErrorId::WaterYearIndividualUnavailable);
      data.SetWaterYearBounds(spec.WaterYearIndividual(), spec.WaterYearIndividual(), 0, 0);
      break;
    case tsCritDefined: {
      // 0 means there is no prior result, so this selection cannot proceed; otherwise a year such
      // as 1998 becomes the bounds "1998" to "1998".
      if (prior_result_water_year == 0) data.Fail(ErrorId::PriorCritResultWaterYearUnavailable);
      const std::string year = std::to_string(prior_result_water_year);
      data.SetWaterYearBounds(year, year, 0, 0);
      break;
    }
  }
}

// The parameter part of a change code: stage only when there is stage to measure the change on.
std::string ParameterCode(const Criterion& criterion, const QZData& data) {
  // Stage data with a flow parameter still gives "PQ".
  return data.HasStageData() && criterion.RateOfChangeParam() != psUseFlow ? "PZ" : "PQ";
}

// Runs the query the relationship's switches choose and gives the outcome its analysis code.
QZArray RunQuery(const Criterion& criterion, QZData& data, CriterionOutcome& outcome) {
  const TimeSeriesSpec& spec = criterion.TimeSeriesSpec();
  const bool duration = criterion.StatisticalQueryWanted(kDurationOfInundation);
  const bool change = criterion.StatisticalQueryWanted(kRateOfChange);
  const bool analysis = spec.UseExceedanceFreqPct();
  const bool frequency = spec.ExceedanceIsFrequency();
  const std::int32_t duration_days = criterion.DurationOfInundation();
  if (change) {
    // A change code has three parts: QB with a duration window or QC without one, EF or EN by the
    // exceedance switch, then PZ or PQ. A duration with no exceedance on stage gives "QBENPZ".
    outcome.analysis_code =
        (duration ? "QB" : "QC") + std::string(analysis ? "EF" : "EN") + ParameterCode(criterion, data);
    const float threshold = criterion.RateofChangeValue();
    const std::int32_t days = RateOfChangeDays(criterion);
    if (duration) {
      return data.QueryByDurationAndChange(duration_days, threshold, days, criterion.RateOfChangeCalcType(),
                                           criterion.RateOfChangeParam());
    }
    return data.QueryByChange(threshold, days, criterion.RateOfChangeCalcType(), criterion.RateOfChangeParam());
  }
  // Without a change query the code is QD or QP followed by EN, EF or ED. Only ED returns at once,
  // with a by-days duration query; EN and EF fall through to the duration or plain query below.
  const std::string query = duration ? "QD" : "QP";
  if (!analysis) {
    outcome.analysis_code = query + "EN";
  } else if (frequency) {
    outcome.analysis_code = query + "EF";
  } else {
    outcome.analysis_code = query + "ED";
    return data.QueryByDurationDays(duration_days, criterion.DurCalcType());
  }
  if (duration) {
    // The relationship's own duration record is not changed by the query.
    typDurationSpec doi = criterion.DurationSpec();
    return data.QueryByDuration(doi);
  }
  // Here analysis is true only in the EF case, since ED has already returned.
  return data.QueryPlain(analysis);
}

float SingleOf(const std::string& text, QZData& data) {
  // Non-numeric text fails as a type mismatch rather than being parsed.
  if (!IsNumeric(text)) data.Fail(ErrorId::TypeMismatch);
  return static_cast<float>(LeadingNumber(text));
}

// The exceedance statistic the relationship asks for, or the mean of the values.
QZ Reduce(const Criterion& criterion, QZData& data, const QZArray& values) {
  const TimeSeriesSpec& spec = criterion.TimeSeriesSpec();
  // A lookup takes this path even when the exceedance switch is off.
  if (spec.UseExceedanceFreqPct() || spec.mblnLookup()) {
    data.SetFreqLookup(spec.mblnLookup());
    const bool percent_given = IsNumeric(spec.ExceedanceFreqPct());
    if (spec.mblnLookup()) {
      data.SetFlowLookupValue(SingleOf(spec.LookupValue(), data));
    } else if (!percent_given) {
      data.Fail(ErrorId::InsufficientFrequencyCriteria);
    }
    if (percent_given) data.SetPercentChanceExceedance(SingleOf(spec.ExceedanceFreqPct(), data));
    // The statistic is taken by frequency or by duration, as the spec's switch says.
    return data.ExceedanceQuery(values, spec.ExceedanceIsFrequency() ? ppsUseFrequency : ppsUseDuration);
  }
  // Every value may lie in a missing water year: then there is no mean to give.
  const std::optional<QZ> mean = data.AverageOf(values);
  if (!mean) data.Fail(ErrorId::NoDataSatisfyingCriteria);
  return *mean;
}

void KeepSummary(const Criterion& criterion, const QZData& data, CriterionOutcome& outcome) {
  const TimeSeriesSpec& spec = criterion.TimeSeriesSpec();
  // Cleared before the data set writes this relationship's summary into it.
  outcome.summary_data_dump.reset();
  const WaterYearSelection selection{spec.WaterYearFrom(), spec.WaterYearTo(), spec.WaterYearIndividual()};
  data.GetDataSetSummaryDump(outcome.summary_data_dump, spec.SpecType(), criterion.CriterionName(),
                             outcome.valid_water_years, selection);
}

}  // namespace

QZ Evaluate(const Criterion& criterion, QZData& data, CriterionOutcome& outcome, std::int32_t prior_result_water_year) {
  // The missing years, the valid-year count and the season flag are reset first; each later step
  // writes to the outcome only when it is reached.
  data.MissingWY().Clear();
  outcome.valid_water_years = 0;
  outcome.whole_year_season = false;
  if (const std::optional<ErrorId> forbidden = ForbiddenSettings(criterion)) data.Fail(*forbidden);
  outcome.analysis_code.clear();
  data.ClearBounds();
  // Without a wanted season the bounds cleared above stay cleared, and the query spans the
  // selected water years whole.
  if (criterion.SeasonalLimitWanted()) SetSeason(criterion, data, outcome);
  SelectWaterYears(criterion, data, prior_result_water_year);
  const QZArray values = RunQuery(criterion, data, outcome);
  // An empty query fails before any water years are counted.
  if (values.empty()) data.Fail(ErrorId::NoDataSatisfyingCriteria);
  // Marks the water years the values lack as missing, and its count becomes the outcome's valid
  // water years. With the frequency switch, a 30-year selection with values in 28 years would
  // count 28.
  outcome.valid_water_years = data.SetMissingWYFromQZIn(values, criterion.TimeSeriesSpec().ExceedanceIsFrequency());
  const QZ result = Reduce(criterion, data, values);
  // The result joins the dump before the summary is taken from the data set.
  data.InsertResultsInDump({result});
  KeepSummary(criterion, data, outcome);
  return result;
}

std::optional<QZ> EvaluateCaught(const Criterion& criterion, QZData& data, CriterionOutcome& outcome,
                                 std::int32_t prior_result_water_year, std::string& failure) {
  // quor::Error gives its description and other standard exceptions give what(); any other thrown
  // type still propagates.
  try {
    return Evaluate(criterion, data, outcome, prior_result_water_year);
  } catch (const Error& error) {
    failure = error.description;
  } catch (const std::exception& error) {
    failure = error.what();
  }
  return std::nullopt;
}

// A season wanted with from 03/01 and to unset gives true; with no season wanted it gives false,
// whatever the limits hold.
bool EvaluationMayChange(const Criterion& criterion) {
  return criterion.SeasonalLimitWanted() &&
         (criterion.SeasonalLimitMonthDay(1).IsUnset() || criterion.SeasonalLimitMonthDay(2).IsUnset());
}

void KeepWholeYearSeason(Criterion& criterion, const CriterionOutcome& outcome) {
  // The flag is set only by SetSeason and reset at the start of each evaluation, so the outcome
  // must come from this relationship's own latest evaluation.
  if (!outcome.whole_year_season) return;
  criterion.SetSeasonalLimit(1, "10/01");
  criterion.SetSeasonalLimit(2, "09/30");
}

}  // namespace quor
