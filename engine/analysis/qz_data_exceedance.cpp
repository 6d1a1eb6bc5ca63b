// Frequency and duration analysis: plotting positions, percentiles, lookups and the ranked table.
#include <cmath>

#include "engine/analysis/index_sort.h"
#include "engine/analysis/qz_data.h"
#include "engine/analysis/ranked_table.h"
#include "engine/core/conversions.h"
#include "engine/core/number_format.h"

namespace quor {

namespace {

// Widens to double, then rounds half-to-even at five decimals. The lookup compares flows at this
// precision, so flows that differ only beyond the fifth decimal count as equal.
double RoundToFiveDecimals(float value) { return RoundHalfEven(static_cast<double>(value), 5); }

// A value as the arrays document writes it, read back.
float ThroughXmlText(float value) { return static_cast<float>(LeadingNumber(FormatXmlNumber(value))); }

// Keeps the input order, so index i of the result is the flow of values[i]. IndexOrder ranks the
// kept records by these indices.
std::vector<float> SampleFlows(const QZArray& values) {
  std::vector<float> flows;
  flows.reserve(values.size());
  for (const QZ& value : values) flows.push_back(value.Q());
  return flows;
}

}  // namespace

// --- Settings ---

void QZData::SetPPGenConst() { pp_gen_const_ = {0.0F, 0.3F, 0.375F, 0.44F, 0.5F, 1.0F}; }

// Slot 0 holds the frequency type and slot 1 holds the duration type. PlotPositionType reads them
// back by selection.
void QZData::SetPlotPostionOptions(enuPlotPosns frequency_type, enuPlotPosns duration_type) {
  pp_types_ = {frequency_type, duration_type};
}

// Any selection other than ppsUseDuration reads the frequency slot.
enuPlotPosns QZData::PlotPositionType(enuPlotPosnSelection choice) const {
  return pp_types_[choice == ppsUseDuration ? 1 : 0];
}

// Indexes pp_gen_const_ by the enumerator's numeric value, so SetPPGenConst must have filled the
// table with one entry per type in enum order. Types outside ppWeibull..ppDiscrete get 0.
float QZData::PPGenConst(enuPlotPosns type) const {
  return type >= ppWeibull && type <= ppDiscrete ? pp_gen_const_[static_cast<std::size_t>(type)] : 0.0F;
}

// Passing false sets percentile even when a mean had been chosen. Call this before
// SetPercentChanceExceedance, because that setter switches to mean only from percentile.
void QZData::SetFreqLookup(bool lookup) { freq_calc_type_ = lookup ? frqLookup : frqPercentile; }

// Values within 0.0001 of zero are stored as exactly 0.
void QZData::SetPercentChanceExceedance(float percent) {
  percent_chance_exceedance_ = std::fabs(percent) < 0.0001F ? 0.0F : percent;
  // -50 percent is how a mean is asked for.
  if (percent_chance_exceedance_ == -50.0F && freq_calc_type_ == frqPercentile) freq_calc_type_ = frqMean;
}

// Flows within 0.01 of zero are stored as exactly 0, so they compare equal to a zero flow.
void QZData::SetFlowLookupValue(float value) { flow_lookup_value_ = std::fabs(value) < 0.01F ? 0.0F : value; }

// --- Plotting positions ---

float QZData::PlottingPosition(std::int32_t m, enuPlotPosnSelection choice, std::int32_t n, float a) {
  // Returns exceedance, which is 1 minus the nonexceedance position of ascending rank m. For
  // California with n=10, m=1 gives 1.0 and m=10 gives 0.1. The general form uses the caller's a.
  // With a=0, n=9 and m=3 it gives 1-3/10=0.7.
  switch (PlotPositionType(choice)) {
    case ppCalifornia:
      return static_cast<float>(1.0 - static_cast<double>(m - 1) / n);
    case ppMedian:
      return 1.0F - ExactMedianPosition(n, m);
    default:
      return static_cast<float>(1.0 - (m - static_cast<double>(a)) / (n + 1 - 2.0 * a));
  }
}

// Positions run linearly from 1-p at rank 1 to p at rank n, where p=0.5^(1/n). For n=2, p≈0.7071,
// so m=1 gives 0.2929 and m=2 gives 0.7071. n==1 returns 0.5 before the division by n-1, which
// would be zero.
float QZData::ExactMedianPosition(std::int32_t n, std::int32_t m) {
  if (n <= 0) Fail(ErrorId::SampleSizeBelowOne);
  if (m <= 0) Fail(ErrorId::RankBelowOne);
  if (m > n) Fail(ErrorId::RankExceedsSampleSize);
  if (n == 1) return 0.5F;
  // Rounded to float and widened again, as in FrequencyPercentile's median case, so both compute p
  // from the same value.
  const auto p = static_cast<double>(static_cast<float>(std::pow(0.5, 1.0 / n)));
  return static_cast<float>(((m - 1) * p + (n - m) * (1.0 - p)) / (n - 1));
}

// Writes each position back at the record's original index, so freq lines up with values. The
// exact median is used only for ppMedAsym. Every other frequency type uses 1-i/(n+1); for n=3 that
// gives 0.75, 0.5 and 0.25. An empty input leaves freq empty.
void QZData::ComputeEcovaluePP(std::span<const float> values, std::vector<float>& freq,
                               std::vector<std::int32_t>& ranked) {
  ranked = IndexSort(values);
  const auto n = static_cast<std::int32_t>(values.size());
  freq.assign(values.size(), 0.0F);
  const bool exact_median = PlotPositionType(ppsUseFrequency) == ppMedAsym;
  for (std::int32_t i = 1; i <= n; ++i) {
    const float position =
        exact_median ? 1.0F - ExactMedianPosition(n, i) : static_cast<float>(1.0 - static_cast<double>(i) / (n + 1));
    freq[static_cast<std::size_t>(ranked[static_cast<std::size_t>(i - 1)])] = position;
  }
}

// --- Percentile ---

ExceedanceResult QZData::FrequencyPercentile(RankedSample& sample, enuPlotPosnSelection choice, float q) {
  // q is the nonexceedance fraction. The method inverts the plotting-position formula to a
  // fractional rank r in the ascending sample, then interpolates between ranks floor(r) and
  // floor(r)+1.
  const std::int32_t n = sample.Count();
  const enuPlotPosns type = PlotPositionType(choice);
  const double a = PPGenConst(type);
  // The smallest or largest value, when the request falls exactly on its plotting position.
  const auto end_value = [&](std::int32_t m) {
    // At an end rank nothing is interpolated: the record is copied, and stage is derived from flow
    // when stage exists. integer_rank is 0 for the smallest value and n for the largest.
    ExceedanceResult result;
    result.record = sample.AtRank(m).Clone();
    if (has_stage_data_) result.record.SetZ(StageOfFlow(result.record.Q()));
    result.reported_rank = n - m + 1;
    result.frequency = 1.0F - q;
    result.integer_rank = m == 1 ? 0 : n;
    result.fractional_rank = m;
    return result;
  };
  double r = 0.0;
  switch (type) {
    case ppCalifornia:
      // r=1+nq. For n=10 and q=0.5, r=6. The checks leave only ranks whose upper neighbour exists,
      // except when n is 1.
      r = 1.0 + n * static_cast<double>(q);
      if ((std::floor(r) >= n && n > 1) || r < 1.0 || r > n) Raise(ErrorId::PercentileOutOfRange);
      break;
    case ppMedian: {
      // One value has no spread of positions to interpolate in.
      if (n == 1) Raise(ErrorId::PercentileOutOfRange);
      const auto p = static_cast<double>(static_cast<float>(std::pow(0.5, 1.0 / n)));
      // Solves q=((r-1)p+(n-r)(1-p))/(n-1) for r. For n=2 and q=0.5, p≈0.7071, so
      // r≈(0.5+2.1213-2)/0.4142=1.5.
      r = ((n - 1) * static_cast<double>(q) + (n + 1) * p - n) / (2.0 * p - 1.0);
      const double k = std::floor(r);
      // floor(r) must lie in 1..n-1 so that both neighbouring ranks exist.
      if (k <= 0.0 || k >= n) Raise(ErrorId::PercentileOutOfRange);
      break;
    }
    case ppWeibull:
    case ppMedAsym:
    case ppNormal:
    case ppGumbel:
    case ppBeard:
    case ppDiscrete: {
      // Inverts q=(r-a)/(n+1-2a). With Weibull a=0, n=9 and q=0.5, r=5.
      r = a + (n + 1 - 2.0 * a) * static_cast<double>(q);
      const double k = std::floor(r);
      if (k < 0.0 || k > n) Raise(ErrorId::PercentileOutOfRange);
      // With floor(r) at 0 or n, one neighbour is missing. The request is accepted only when q
      // equals that end rank's own position exactly, compared as float.
      if (k == 0.0 || k == n) {
        const std::int32_t m = k == 0.0 ? 1 : n;
        const auto position = static_cast<float>((m - a) / (n + 1 - 2.0 * a));
        if (position != q) Raise(ErrorId::PercentileOutOfRange);
        return end_value(m);
      }
      break;
    }
    default:
      Fail(ErrorId::UnrecognizedPlottingPosition);
  }
  // The nearer rank's record is copied so its other fields carry over. For r=5.25 rank 5 is
  // chosen, and Q becomes Q5+0.25·(Q6−Q5).
  const auto k = static_cast<std::int32_t>(std::floor(r));
  // The cap keeps AtRank inside the sample when k equals n. Under California this happens when n
  // is 1 and q is 0.
  const std::int32_t upper = std::min(k + 1, n);
  const std::int32_t chosen = r - k >= 0.5 ? upper : k;
  ExceedanceResult result;
  result.record = sample.AtRank(chosen).Clone();
  const QZ& lower_value = sample.AtRank(k);
  const QZ& upper_value = sample.AtRank(upper);
  const auto rank_k = static_cast<float>(k);
  const auto rank_upper = static_cast<float>(k + 1);
  const auto x = static_cast<float>(r);
  // When stage is selected, stage is interpolated and flow is taken from the rating. Otherwise
  // flow is interpolated and stage is derived from it.
  if (parm_selection_ == psUseStage && has_stage_data_) {
    result.record.SetZ(LinearInterpolate(rank_k, rank_upper, lower_value.Z(), upper_value.Z(), x));
    result.record.SetQ(FlowOfStage(result.record.Z()));
  } else {
    result.record.SetQ(LinearInterpolate(rank_k, rank_upper, lower_value.Q(), upper_value.Q(), x));
    if (has_stage_data_) result.record.SetZ(StageOfFlow(result.record.Q()));
  }
  // Ranks are reported in descending order, so the largest value is rank 1.
  result.reported_rank = n - chosen + 1;
  result.frequency = 1.0F - q;
  result.fractional_rank = r;
  result.integer_rank = k;
  return result;
}

// --- Lookup ---

ExceedanceResult QZData::FrequencyLookup(RankedSample& sample, enuPlotPosnSelection choice) {
  const std::int32_t n = sample.Count();
  // Finds the exceedance frequency of flow_lookup_value_ in the ascending sample. The flow is
  // placed between ranks m-1 and m.
  const float lookup = flow_lookup_value_;
  const float a = PPGenConst(PlotPositionType(choice));
  const auto value = [&](std::int32_t m) { return sample.AtRank(m); };
  // Rank n holds the largest flow. A lookup above its rounded value cannot be placed.
  if (lookup > RoundToFiveDecimals(value(n).Q())) Raise(ErrorId::LookupAboveSample);
  // The first rank whose rounded flow reaches the lookup value.
  const std::int32_t m =
      1 + sample.order.CountBelow([lookup](float flow) { return RoundToFiveDecimals(flow) < lookup; });
  // A lookup below the smallest rounded flow fails, while a lookup above it raises.
  if (m == 1 && lookup < RoundToFiveDecimals(value(1).Q())) Fail(ErrorId::LookupBelowSample);
  if (m == n + 1) Raise(ErrorId::LookupAboveSample);

  ExceedanceResult result;
  result.record = value(m).Clone();
  QZ& record = result.record;
  // Uses the generic constant for the selection's type. PlottingPosition still switches on the
  // type itself.
  const auto position = [&](std::int32_t rank) { return PlottingPosition(rank, choice, n, a); };
  float frequency = 0.0F;
  if (m == 1) {
    frequency = position(m);
    record.SetRank(n - m + 1);
  } else {
    const QZ& lower = value(m - 1);
    const QZ& upper = value(m);
    const float lo = lower.Q();
    const float hi = upper.Q();
    const auto interpolate = [&] {
      frequency = LinearInterpolate(lo, hi, position(m - 1), position(m), lookup);
      // The interpolated stage is passed through the XML number text, so the record holds what the
      // arrays document will show.
      record.SetZ(ThroughXmlText(LinearInterpolate(lo, hi, lower.Z(), upper.Z(), lookup)));
    };
    // A lookup more than 0.005% inside both neighbours interpolates frequency and stage by flow.
    // With lo=100, hi=200 and a lookup of 150, the frequency lies halfway between the positions of
    // ranks m-1 and m. Otherwise a lookup not equal to lo takes rank m's position and rank as they
    // stand. A lookup equal to lo interpolates to rank m-1's position.
    if (lookup > 1.00005 * lo && lookup < 0.99995 * hi) {
      interpolate();
    } else if (lookup != lo) {
      frequency = position(m);
      record.SetRank(n - m + 1);
    } else {
      interpolate();
    }
  }
  // The lookup flow itself, as written to XML, replaces the rank's flow.
  record.SetQ(ThroughXmlText(lookup));
  record.SetFreq(frequency);
  result.reported_rank = n - m + 1;
  result.frequency = frequency;
  return result;
}

// --- The analysis ---

QZ QZData::ExceedanceQuery(const QZArray& records, enuPlotPosnSelection choice) {
  // Records in missing water years are dropped before ranking, so they count in neither n nor the
  // table.
  QZArray kept;
  kept.reserve(records.size());
  for (const QZ& record : records) {
    if (!InMissingWaterYear(record)) kept.push_back(record.Clone());
  }
  if (kept.empty()) Fail(ErrorId::CheckPeriodOfRecord);
  // Ranked by flow whatever the parameter selection.
  const std::vector<float> flows = SampleFlows(kept);
  // The sample owns the kept records together with their ascending flow order.
  RankedSample sample{std::move(kept), IndexOrder(flows)};

  ExceedanceResult result;
  switch (freq_calc_type_) {
    case frqMean:
      // kept is non-empty and holds no record from a missing water year, so AverageOf has
      // something to average.
      result.record = *AverageOf(sample.values);
      break;
    case frqLookup:
      result = FrequencyLookup(sample, choice);
      break;
    default:
      // Converts percent exceedance to nonexceedance: 10% gives q=0.9.
      result = FrequencyPercentile(sample, choice, 1.0F - percent_chance_exceedance_ / 100.0F);
      break;
  }
  // The table is built, and rank and frequency are set on the returned record, only when an arrays
  // document is attached.
  if (ArraysDocumentObserver* document = ArraysDocument()) {
    FrequencyTable table = RankedTableOf(*this, sample, choice, result);
    if (freq_calc_type_ != frqMean) {
      result.record.SetRank(result.reported_rank);
      result.record.SetFreq(result.frequency);
    }
    result.record.SetUseFrequency(choice == ppsUseFrequency);
    // A table that has an extra row shows the finished result there.
    if (table.extra_row) table.extra_row = result.record;
    document->RankedTable(table);
  }
  return result.record;
}

}  // namespace quor
