#include "engine/evaluation/settings_check.h"

namespace quor {

namespace {

constexpr int kDurationOfInundation = 1;
constexpr int kRateOfChange = 2;

// A whole record or a range of years has enough seasons for an analysis, and needs one to reduce
// the window statistics of several years.
std::optional<ErrorId> ForbiddenOverManyYears(bool change, bool duration, bool analysis, bool frequency) {
  if (change) {
    if (!analysis) return ErrorId::InsufficientAnalysisCriteria;
    if (!frequency) return ErrorId::NoDurationAnalysisAllowed;
    return std::nullopt;
  }
  if (duration && !analysis) return ErrorId::InsufficientAnalysisCriteria;
  return std::nullopt;
}

// One year gives one value per season: no frequency analysis, and no analysis of a change at all.
std::optional<ErrorId> ForbiddenInOneYear(bool change, bool analysis, bool frequency) {
  if (change) return analysis ? std::optional(ErrorId::NoFrequencyOrDurationAnalysisAllowed) : std::nullopt;
  if (analysis && frequency) return ErrorId::NoFrequencyAnalysisAllowed;
  return std::nullopt;
}

bool OneYearSelection(enuTsSpecType type) { return type == tsIndividual || type == tsCritDefined; }

}  // namespace

std::optional<ErrorId> ForbiddenSettings(const Criterion& criterion) {
  const TimeSeriesSpec& spec = criterion.TimeSeriesSpec();
  const bool change = criterion.StatisticalQueryWanted(kRateOfChange);
  const bool duration = criterion.StatisticalQueryWanted(kDurationOfInundation);
  const bool analysis = spec.UseExceedanceFreqPct();
  const bool frequency = spec.ExceedanceIsFrequency();
  switch (spec.SpecType()) {
    case tsEntireRecord:
    case tsRange:
      return ForbiddenOverManyYears(change, duration, analysis, frequency);
    case tsIndividual:
    case tsCritDefined:
      return ForbiddenInOneYear(change, analysis, frequency);
  }
  return std::nullopt;
}

std::optional<ErrorId> ForbiddenSingleDaySettings(const Criterion& criterion) {
  const TimeSeriesSpec& spec = criterion.TimeSeriesSpec();
  const bool duration_analysis = spec.UseExceedanceFreqPct() && !spec.ExceedanceIsFrequency();
  if (OneYearSelection(spec.SpecType()) && !criterion.StatisticalQueryWanted(kRateOfChange) && duration_analysis) {
    return ErrorId::NoFrequencyAnalysisAllowed;
  }
  return std::nullopt;
}

}  // namespace quor
