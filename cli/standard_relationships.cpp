/*
 * Builds a fixed set of five flow criteria from a constant table and appends them to a model.
 * AddStandardRelationships walks kStandard in table order. For each row it asks the model for a
 * new criterion, fills it through Define, then gives it the model's next criterion ID. Define
 * applies the row's name, description, season, optional duration query and exceedance frequency,
 * plus fixed options, confidence and eco-health setting. Rows with zero duration days get no
 * duration query, and rows with an empty frequency get no exceedance analysis.
 */
#include "cli/standard_relationships.h"

#include <string>

#include "engine/core/enumerations.h"
#include "engine/model/criterion.h"
#include "engine/model/model_data.h"

namespace quor::cli {

namespace {

// Index of the statistical query, indices of the two options, and the confidence value that Define
// passes to the criterion.
constexpr int kDurationOfInundation = 1;
constexpr int kWriteCompArray = 0;
constexpr int kTrackHypotheses = 1;
constexpr std::int16_t kMiddleConfidence = 3;

// Days of 0 mean no duration query. For {7, dcMean, dcMinimum} the means of 7-day windows are
// taken, then the minimum of those means.
struct Duration {
  std::int32_t days = 0;
  enuDurCompTypes in_window = dcNone;
  enuDurCompTypes over_windows = dcNone;
};

struct StandardRelationship {
  const char* name;
  const char* description;
  const char* from;  // season, MM/DD
  const char* to;
  Duration duration;      // days 0: no duration query
  const char* frequency;  // percent chance of exceedance of a flow-frequency analysis; "" for the mean
};

// Seasons suit a river of the northern hemisphere with spring high flows; edit them to the river.
const StandardRelationship kStandard[] = {
    {"Spring pulse",
     "The highest daily flow of April to June with a 50 % chance of being exceeded in a water year (the 2-year "
     "spring peak). Spring pulses cue spawning and clean gravel: more is better.",
     "04/01",
     "06/30",
     {},
     "50"},
    {"Summer low flow",
     "The mean daily flow of July to September over every water year of the record. Low summer flow shrinks and "
     "warms habitat: more is better.",
     "07/01",
     "09/30",
     {},
     ""},
    {"7-day low flow at 90 %",
     "The lowest 7-day mean flow of each water year (7-day means, then their minimum), at a 90 % chance of being "
     "exceeded: the 7-day low flow with a 10-year non-exceedance recurrence (7Q10). More is better.",
     "10/01",
     "09/30",
     {7, dcMean, dcMinimum},
     "90"},
    {"Floodplain inundation duration",
     "The flow exceeded on 14 consecutive days of March to July (the lowest flow of each 14-day window, then the "
     "highest of those in a water year), at a 50 % chance of being exceeded (2-year). It tells how high the river "
     "stays for two weeks, long enough to wet the floodplain: more is better.",
     "03/01",
     "07/31",
     {14, dcMinimum, dcMaximum},
     "50"},
    {"Mean annual flow",
     "The mean daily flow of the whole water year (1 October to 30 September) over every water year of the "
     "record. More is better.",
     "10/01",
     "09/30",
     {},
     ""},
};

// Starts from Initialize, then sets every field from the row or from the constants above.
void Define(Criterion& criterion, const StandardRelationship& standard) {
  criterion.Initialize();
  criterion.SetCriterionName(standard.name);
  criterion.SetDescription(standard.description);
  criterion.SetSeasonalLimitWanted(true);
  // Limits 1 and 2 take the row's from and to dates. For the 7-day low flow and the mean annual
  // flow, 10/01 to 09/30 runs across the year end.
  criterion.SetSeasonalLimit(1, standard.from);
  criterion.SetSeasonalLimit(2, standard.to);
  if (standard.duration.days > 0) {
    criterion.SetStatisticalQueryWanted(kDurationOfInundation, true);
    criterion.SetDurationOfInundation(standard.duration.days);
    // Compute type 0 applies within each window of `days`, compute type 1 across the windows.
    criterion.SetDurComputeType(0, standard.duration.in_window);
    criterion.SetDurComputeType(1, standard.duration.over_windows);
  }
  criterion.SetRateOfChangeParam(psUseFlow);
  TimeSeriesSpec& spec = criterion.TimeSeriesSpec();
  spec.SetSpecType(tsEntireRecord);
  // "50" or "90" turn the frequency analysis on; the empty text of the two mean rows turns it off.
  // The text is still passed to SetExceedanceFreqPct in both cases.
  const bool analysis = std::string(standard.frequency) != "";
  spec.SetUseExceedanceFreqPct(analysis);
  spec.SetExceedanceIsFrequency(true);
  spec.SetExceedanceFreqPct(standard.frequency);
  // The comp-array option is on exactly when the frequency analysis is.
  criterion.SetOptions(kWriteCompArray, analysis);
  criterion.SetOptions(kTrackHypotheses, true);
  criterion.SetEcoHealthOption(ecoHealthEnhance);
  criterion.SetConfidence(kMiddleConfidence);
}

}  // namespace

void AddStandardRelationships(ModelData& model) {
  for (const StandardRelationship& standard : kStandard) {
    // The ID is set after Define, so Define's Initialize call runs before the ID is set rather
    // than after it.
    Criterion& criterion = *model.AddNewCriterion();
    Define(criterion, standard);
    criterion.SetID(model.GetNextCritID());
  }
}

}  // namespace quor::cli
