/*
 * Checks each relationship (Criterion) of a project and the project settings, without computing
 * anything. CheckRelationships walks the relationships by 1-based position, wrapping each in a
 * RelationshipFindings so every message carries its subject. A relationship the compute would skip
 * or refuse gets that one finding and no further checks. Otherwise its duration and rate-of-change
 * queries, water-year selection, exceedance analysis and comparison options are checked in turn.
 * Water years and stage are checked against the RegimeFacts collected by the regime checks.
 */
#include "cli/relationship_check.h"

#include <fmt/format.h>

#include "engine/core/conversions.h"
#include "engine/core/enumerations.h"
#include "engine/core/error.h"
#include "engine/evaluation/settings_check.h"
#include "engine/model/criterion.h"
#include "engine/model/model_data.h"

namespace quor::cli {

namespace {

// Query numbers passed to StatisticalQueryWanted.
constexpr int kDurationOfInundation = 1;
constexpr int kRateOfChange = 2;
constexpr std::int32_t kLongestDuration = 366;
constexpr std::int16_t kMostStars = 5;
// kMeanRequest is the one value outside 0 to 100 that ExceedanceFreqPct accepts; the message calls
// it the request for the mean.
constexpr double kAllPercent = 100.0;
constexpr double kMeanRequest = -50.0;

// Adds the findings of one relationship under its subject.
class RelationshipFindings {
 public:
  // Builds the subject once, so every message for this relationship shares it; the findings list
  // is borrowed and must outlive this object.
  RelationshipFindings(const Criterion& criterion, Findings& findings)
      : subject_(fmt::format("Criterion \"{}\"", criterion.CriterionName())), findings_(findings) {}

  void Add(std::string message) const { findings_.push_back({subject_, std::move(message)}); }

 private:
  std::string subject_;
  Findings& findings_;
};

// Step 0 checks ComputeType and step 1 checks ComputeTypeValues. An empty string means no problem.
// The checks return at the first failure, so only one message is produced per step.
std::string ComputeTypeProblem(const Criterion& criterion, int step) {
  const int type = criterion.DurComputeType(step);
  const char* element = step == 0 ? "ComputeType/Type" : "ComputeTypeValues/Type";
  if (type == dcNone) {
    return fmt::format(
        "{} is -1 (none) while the duration query is on: every regime fails with \"Invalid compute "
        "time\"; choose 0 minimum, 1 median, 2 maximum, 3 percentile or 4 mean",
        element);
  }
  if (type < dcMinimum || type > dcMean) {
    return fmt::format("{} is {}, not a compute type: choose 0 minimum, 1 median, 2 maximum, 3 percentile or 4 mean",
                       element, type);
  }
  if (type == dcUserDefined) {
    // A percentile must lie in (0, 100]. For example, 0 and 101 are rejected, while 100 is
    // accepted.
    const double percent = LeadingNumber(criterion.DurUserDefinedValue(step));
    if (percent <= 0 || percent > kAllPercent) {
      return fmt::format(
          "{} asks for a percentile, but its UserDefinedValue {} is not a percentage above 0 and at "
          "most 100",
          element, criterion.DurUserDefinedValue(step));
    }
  }
  return "";
}

void CheckDuration(const Criterion& criterion, const RelationshipFindings& out) {
  // Nothing here applies unless the duration query is on. The window must be 1 to 366 days, and
  // both compute types are then checked.
  if (!criterion.StatisticalQueryWanted(kDurationOfInundation)) return;
  const std::int32_t days = criterion.DurationOfInundation();
  if (days < 1 || days > kLongestDuration) {
    out.Add(fmt::format("DurationOfInundation/Days is {}: give a window of 1 to 366 days", days));
  }
  for (int step = 0; step <= 1; ++step) {
    if (auto problem = ComputeTypeProblem(criterion, step); !problem.empty()) out.Add(std::move(problem));
  }
}

std::vector<std::string> RegimesWithoutStage(const std::vector<RegimeFacts>& regimes) {
  std::vector<std::string> names;
  for (const auto& regime : regimes) {
    if (!regime.has_stage) names.push_back(fmt::format("\"{}\"", regime.name));
  }
  return names;
}

void CheckRateOfChange(const Criterion& criterion, const std::vector<RegimeFacts>& regimes,
                       const RelationshipFindings& out) {
  if (!criterion.StatisticalQueryWanted(kRateOfChange)) return;
  const int type = criterion.RateOfChangeCalcType();
  if (type != rtRising && type != rtFalling && type != rtAbsoluteValue) {
    out.Add(fmt::format("RateOfChange/Type is {}: choose -1 falling, 1 rising or 0 either way", type));
  }
  const double days = LeadingNumber(criterion.RateofChangeDays());
  // The minimum number of days depends on the duration query: 1 when it is also on, 2 otherwise.
  const double fewest = criterion.StatisticalQueryWanted(kDurationOfInundation) ? 1 : 2;
  if (days < fewest) {
    out.Add(
        fmt::format("RateOfChange/Days is {}: the change is measured over at least {} days; every regime would "
                    "fail",
                    criterion.RateofChangeDays(), fewest));
  }
  if (criterion.RateofChangeValue() < 0) {
    out.Add(fmt::format("RateOfChange/Value is {}: the threshold cannot be negative; every regime would fail",
                        criterion.RateofChangeValue()));
  }
  // Stage is required only when the rate is measured on something other than flow. The finding
  // then names every regime without a stage, agreeing "has" or "have" with their number.
  if (criterion.RateOfChangeParam() == psUseFlow) return;
  const auto without_stage = RegimesWithoutStage(regimes);
  if (without_stage.empty()) return;
  out.Add(
      fmt::format("the rate of change is measured on stage (Param Z), but {} {} no stage: no change is measured "
                  "there and the value means nothing; use Param Q or give the regime its stage series",
                  fmt::join(without_stage, ", "), without_stage.size() == 1 ? "has" : "have"));
}

void CheckYearAgainstRegimes(std::int32_t year, const std::vector<RegimeFacts>& regimes,
                             const RelationshipFindings& out) {
  for (const auto& regime : regimes) {
    // A regime with either water year unknown cannot be compared and is skipped silently.
    if (!regime.first_water_year || !regime.last_water_year) continue;
    if (year >= *regime.first_water_year && year <= *regime.last_water_year) continue;
    out.Add(
        fmt::format("water year {} lies outside the period of \"{}\" (water years {} to {}): it will be missing "
                    "there",
                    year, regime.name, *regime.first_water_year, *regime.last_water_year));
  }
}

std::optional<std::int32_t> YearOf(const std::string& text, const char* element, const RelationshipFindings& out) {
  // A numeric text is cut to its leading number and narrowed to int32. For example, "2005.7"
  // becomes 2005.
  if (IsNumeric(text)) return static_cast<std::int32_t>(LeadingNumber(text));
  out.Add(fmt::format("{} is \"{}\": give a water year (water year N runs from 1 October of N-1 to 30 September of N)",
                      element, text));
  return std::nullopt;
}

void CheckWaterYears(const Criterion& criterion, std::int32_t position, const std::vector<RegimeFacts>& regimes,
                     const RelationshipFindings& out) {
  const TimeSeriesSpec& spec = criterion.TimeSeriesSpec();
  switch (spec.SpecType()) {
    case tsEntireRecord:
      return;
    case tsRange: {
      const auto from = YearOf(spec.WaterYearFrom(), "WaterYearFrom", out);
      const auto to = YearOf(spec.WaterYearTo(), "WaterYearTo", out);
      // A reversed range is reported, but each year is still checked against the regimes.
      if (from && to && *from > *to)
        out.Add(fmt::format("the water years run from {} back to {}: swap them", *from, *to));
      if (from) CheckYearAgainstRegimes(*from, regimes, out);
      // Comparing the optionals means a range of one year (from equal to to) is checked once, so
      // no finding is duplicated.
      if (to && to != from) CheckYearAgainstRegimes(*to, regimes, out);
      return;
    }
    case tsIndividual:
      if (const auto year = YearOf(spec.WaterYearIndividual(), "WaterYearIndividual", out)) {
        CheckYearAgainstRegimes(*year, regimes, out);
      }
      return;
    case tsCritDefined:
      // The prior relationship must come before this one. At position 3, only 1 or 2 pass, so the
      // first relationship always fails this rule.
      if (spec.PriorCriterionNumber() < 1 || spec.PriorCriterionNumber() >= position) {
        out.Add(
            fmt::format("PriorCritID is {}: give the position (1 = first) of a relationship before this one, whose "
                        "result's water year is used",
                        spec.PriorCriterionNumber()));
      }
      return;
  }
  // Reached only when the type matches none of the four cases, since each case returns.
  out.Add(
      fmt::format("TimeSeriesSpecs Type is {}: choose 0 whole record, 1 range, 2 one water year or 3 the year of "
                  "another relationship",
                  static_cast<int>(spec.SpecType())));
}

void CheckAnalysis(const Criterion& criterion, const RelationshipFindings& out) {
  const TimeSeriesSpec& spec = criterion.TimeSeriesSpec();
  if (!spec.UseExceedanceFreqPct()) return;
  // In lookup mode only LookupValue is checked, and the exceedance percentage is ignored.
  if (spec.mblnLookup()) {
    if (!IsNumeric(spec.LookupValue())) {
      out.Add(fmt::format("LookupValue is \"{}\": give the flow whose chance of exceedance is looked up",
                          spec.LookupValue()));
    }
    return;
  }
  const std::string& text = spec.ExceedanceFreqPct();
  const double percent = LeadingNumber(text);
  if (!IsNumeric(text)) {
    out.Add(
        fmt::format("ExceedanceFreqPct is \"{}\": every regime fails with \"Insufficient frequency criteria "
                    "specified\"; give a percent chance of exceedance",
                    text));
  } else if ((percent <= 0 || percent >= kAllPercent) && percent != kMeanRequest) {
    out.Add(
        fmt::format("ExceedanceFreqPct is {}: give a percent chance of exceedance above 0 and below 100 (or -50 "
                    "for the mean)",
                    text));
  }
}

void CheckComparison(const Criterion& criterion, const RelationshipFindings& out) {
  // Reading Confidence can raise Error; the catch turns that into its own finding and the option
  // checks still run.
  try {
    const std::int16_t stars = criterion.Confidence();
    if (stars < 1 || stars > kMostStars) out.Add(fmt::format("Confidence is {}: give 1 to 5 stars", stars));
  } catch (const Error&) {
    out.Add("Confidence is not a number: give 1 to 5 stars");
  }
  // The hypothesis options are checked only when Options(1) is on.
  if (!criterion.Options(1)) return;
  const int option = criterion.EcoHealthOption();
  if (option == ecoHealthNoChange) {
    out.Add(
        "EcoHealthOption is 0 (no direction) while hypotheses are tracked: every alternative reads \"no change\" "
        "whatever its change; if that is meant, set TrackHypotheses=\"false\", otherwise choose 1 (more flow is "
        "better), -1 (more flow is worse) or 2 (the hypothesis curve)");
  } else if (option != ecoHealthEnhance && option != ecoHealthDegrade && option != ecoHealthUseCurve) {
    out.Add(
        fmt::format("EcoHealthOption is {}: choose 1 (more flow is better), -1 (more flow is worse) or 2 (the "
                    "hypothesis curve)",
                    option));
  } else if (option == ecoHealthUseCurve) {
    const pugi::xml_node curve = criterion.OptionsElement().child("HypoCurve");
    // Counts the "item" children of HypoCurve; fewer than two, including a missing HypoCurve, is
    // reported.
    if (std::distance(curve.children("item").begin(), curve.children("item").end()) < 2) {
      out.Add(
          "EcoHealthOption 2 follows the hypothesis curve, but HypoCurve has fewer than two items: no alternative "
          "can be compared");
    }
  }
}

// A relationship is skipped only when it has no seasonal window and neither statistical query is
// on.
bool Skipped(const Criterion& criterion, const RelationshipFindings& out) {
  if (criterion.SeasonalLimitWanted() || criterion.StatisticalQueryWanted(kDurationOfInundation) ||
      criterion.StatisticalQueryWanted(kRateOfChange)) {
    return false;
  }
  out.Add(
      "will be skipped by the compute (no table in the results): it has no seasonal window and neither query is "
      "on; check Seasonal (10/01 to 09/30 for the whole water year)");
  return true;
}

bool Refused(const Criterion& criterion, const RelationshipFindings& out) {
  auto refusal = ForbiddenSettings(criterion);
  // When the seasonal window's first and second limits are equal and not empty, it covers a single
  // day. In that case the single-day rules are consulted, but only when the general rules allow
  // the settings.
  if (!refusal && criterion.SeasonalLimitWanted() && !criterion.SeasonalLimit(1).empty() &&
      criterion.SeasonalLimit(1) == criterion.SeasonalLimit(2)) {
    refusal = ForbiddenSingleDaySettings(criterion);
  }
  if (!refusal) return false;
  out.Add(
      fmt::format("will fail on every regime with \"{}\": see which analyses each water-year selection allows in "
                  "docs/project-format.md",
                  ErrorText(*refusal)));
  return true;
}

bool IsPlottingPosition(int code) { return code >= ppCalifornia && code <= ppMedian; }

}  // namespace

void CheckRelationships(const ModelData& model, const std::vector<RegimeFacts>& regimes, Findings& findings) {
  for (std::int32_t position = 1; position <= model.CriterionCount(); ++position) {
    const Criterion& criterion = *model.CriterionByIndex(position);
    const RelationshipFindings out(criterion, findings);
    // Refused is tested only when Skipped is false. Either one stops the remaining checks, so such
    // a relationship gets exactly one finding.
    if (Skipped(criterion, out) || Refused(criterion, out)) continue;
    CheckDuration(criterion, out);
    CheckRateOfChange(criterion, regimes, out);
    CheckWaterYears(criterion, position, regimes, out);
    CheckAnalysis(criterion, out);
    CheckComparison(criterion, out);
  }
}

void CheckSettings(const ModelData& model, Findings& findings) {
  // The same rules are applied to both plotting-position settings. ppCunnane is tested first so
  // that it gets its own message rather than the generic out-of-range one.
  const auto check_position = [&findings](int code, const char* name) {
    if (code == ppCunnane) {
      findings.push_back({"Settings", fmt::format("{} is 6 (Cunnane), which has no formula: every exceedance request "
                                                  "fails; choose 0 Weibull or -1 California",
                                                  name)});
    } else if (!IsPlottingPosition(code)) {
      findings.push_back(
          {"Settings", fmt::format("{} is {}, not a plotting position: choose -1 to 5 or 7", name, code)});
    }
  };
  check_position(model.PlottingPositionMethodFF(), "plotpositionFF");
  check_position(model.PlottingPositionMethodFD(), "plotpositionFD");
  const int format = model.ArraysFormat();
  // Any arrays format outside afRKV to afBoth gets a finding.
  if (format < afRKV || format > afBoth) {
    findings.push_back({"Settings", fmt::format("arraysformat is {}: choose 0 (Arrays/arrays.rkv), 1 (XML files) or 2 "
                                                "(both)",
                                                format)});
  }
}

}  // namespace quor::cli
