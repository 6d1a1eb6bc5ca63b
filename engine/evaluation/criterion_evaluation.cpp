#include "engine/evaluation/criterion_evaluation.h"

#include <string>

#include "engine/core/conversions.h"
#include "engine/evaluation/settings_check.h"

namespace quor {

namespace {

constexpr int kDurationOfInundation = 1;
constexpr int kRateOfChange = 2;

// The seasonal window, both limits of the whole water year when either is unset.
void SetSeason(Criterion& criterion, QZData& data) {
  if (criterion.SeasonalLimit(1).empty() || criterion.SeasonalLimit(2).empty()) {
    criterion.SeasonalLimitMonthDay(1).Init(10, 1, prevYr);
    criterion.SeasonalLimitMonthDay(2).Init(9, 30, currYr);
  }
  data.SetSeasonBounds(criterion.SeasonalLimitMonthDay(1), criterion.SeasonalLimitMonthDay(2));
  if (criterion.SeasonalLimit(1) != criterion.SeasonalLimit(2)) return;
  if (const std::optional<ErrorId> forbidden = ForbiddenSingleDaySettings(criterion)) data.Fail(*forbidden);
}

std::int32_t RateOfChangeDays(const Criterion& criterion) {
  return static_cast<std::int32_t>(LeadingNumber(criterion.RateofChangeDays()));
}

void SelectWaterYears(const Criterion& criterion, QZData& data) {
  const TimeSeriesSpec& spec = criterion.TimeSeriesSpec();
  switch (spec.SpecType()) {
    case tsEntireRecord: {
      // The change windows reach back before a season, the duration windows beyond it.
      const std::int32_t look_back = criterion.StatisticalQueryWanted(kRateOfChange) ? RateOfChangeDays(criterion) : 0;
      const std::int32_t look_forward =
          criterion.StatisticalQueryWanted(kDurationOfInundation) ? criterion.DurationOfInundation() : 0;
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
      if (criterion.PriorCritResultWaterYear() == 0) data.Fail(ErrorId::PriorCritResultWaterYearUnavailable);
      const std::string year = std::to_string(criterion.PriorCritResultWaterYear());
      data.SetWaterYearBounds(year, year, 0, 0);
      break;
    }
  }
}

// The parameter part of a change code: stage only when there is stage to measure the change on.
std::string ParameterCode(const Criterion& criterion, const QZData& data) {
  return data.HasStageData() && criterion.RateOfChangeParam() != psUseFlow ? "PZ" : "PQ";
}

// Runs the query the relationship's switches choose and sets its analysis code.
QZArray RunQuery(Criterion& criterion, QZData& data) {
  const TimeSeriesSpec& spec = criterion.TimeSeriesSpec();
  const bool duration = criterion.StatisticalQueryWanted(kDurationOfInundation);
  const bool change = criterion.StatisticalQueryWanted(kRateOfChange);
  const bool analysis = spec.UseExceedanceFreqPct();
  const bool frequency = spec.ExceedanceIsFrequency();
  const std::int32_t duration_days = criterion.DurationOfInundation();
  if (change) {
    criterion.SetAnalysisCode((duration ? "QB" : "QC") + std::string(analysis ? "EF" : "EN") +
                              ParameterCode(criterion, data));
    const float threshold = criterion.RateofChangeValue();
    const std::int32_t days = RateOfChangeDays(criterion);
    if (duration) {
      return data.QueryByDurationAndChange(duration_days, threshold, days, criterion.RateOfChangeCalcType(),
                                           criterion.RateOfChangeParam());
    }
    return data.QueryByChange(threshold, days, criterion.RateOfChangeCalcType(), criterion.RateOfChangeParam());
  }
  const std::string query = duration ? "QD" : "QP";
  if (!analysis) {
    criterion.SetAnalysisCode(query + "EN");
  } else if (frequency) {
    criterion.SetAnalysisCode(query + "EF");
  } else {
    criterion.SetAnalysisCode(query + "ED");
    return data.QueryByDurationDays(duration_days, criterion.DurCalcType());
  }
  if (duration) {
    // The relationship's own duration record is not changed by the query.
    typDurationSpec doi = criterion.DurationSpec();
    return data.QueryByDuration(doi);
  }
  return data.QueryPlain(analysis);
}

float SingleOf(const std::string& text, QZData& data) {
  if (!IsNumeric(text)) data.Fail(ErrorId::TypeMismatch);
  return static_cast<float>(LeadingNumber(text));
}

// The exceedance statistic the relationship asks for, or the mean of the values.
QZ Reduce(const Criterion& criterion, QZData& data, const QZArray& values) {
  const TimeSeriesSpec& spec = criterion.TimeSeriesSpec();
  if (spec.UseExceedanceFreqPct() || spec.mblnLookup()) {
    data.SetFreqLookup(spec.mblnLookup());
    const bool percent_given = IsNumeric(spec.ExceedanceFreqPct());
    if (spec.mblnLookup()) {
      data.SetFlowLookupValue(SingleOf(spec.LookupValue(), data));
    } else if (!percent_given) {
      data.Fail(ErrorId::InsufficientFrequencyCriteria);
    }
    if (percent_given) data.SetPercentChanceExceedance(SingleOf(spec.ExceedanceFreqPct(), data));
    return data.ExceedanceQuery(values, spec.ExceedanceIsFrequency() ? ppsUseFrequency : ppsUseDuration);
  }
  // Every value may lie in a missing water year: then there is no mean to give.
  const std::optional<QZ> mean = data.AverageOf(values);
  if (!mean) data.Fail(ErrorId::NoDataSatisfyingCriteria);
  return *mean;
}

void KeepSummary(Criterion& criterion, const QZData& data) {
  const TimeSeriesSpec& spec = criterion.TimeSeriesSpec();
  pugi::xml_document& summary = criterion.SummaryDataDump();
  summary.reset();
  const WaterYearSelection selection{spec.WaterYearFrom(), spec.WaterYearTo(), spec.WaterYearIndividual()};
  data.GetDataSetSummaryDump(summary, spec.SpecType(), criterion.CriterionName(), criterion.ValidWaterYears(),
                             selection);
}

}  // namespace

QZ Evaluate(Criterion& criterion, QZData& data, std::string_view /*dummy*/) {
  data.MissingWY().Clear();
  criterion.SetValidWaterYears(0);
  if (const std::optional<ErrorId> forbidden = ForbiddenSettings(criterion)) data.Fail(*forbidden);
  criterion.SetAnalysisCode("");
  data.ClearBounds();
  if (criterion.SeasonalLimitWanted()) SetSeason(criterion, data);
  SelectWaterYears(criterion, data);
  const QZArray values = RunQuery(criterion, data);
  if (values.empty()) data.Fail(ErrorId::NoDataSatisfyingCriteria);
  criterion.SetValidWaterYears(data.SetMissingWYFromQZIn(values, criterion.TimeSeriesSpec().ExceedanceIsFrequency()));
  const QZ result = Reduce(criterion, data, values);
  data.InsertResultsInDump({result});
  KeepSummary(criterion, data);
  return result;
}

pugi::xml_node GetSummaryDataDump(const Criterion& criterion) { return criterion.SummaryDataDump().document_element(); }

}  // namespace quor
