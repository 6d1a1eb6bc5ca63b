// Each query and analysis on a 100-year daily record with a 30-day duration.
#include <benchmark/benchmark.h>

#include <cmath>
#include <utility>
#include <vector>

#include "engine/analysis/qz_data.h"
#include "engine/analysis/rating_table.h"
#include "engine/core/dates.h"

namespace quor {
namespace {

// Window length in days shared by the duration, change and exceedance benchmarks below.
constexpr std::int32_t kDuration = 30;

// Water years 1901..2000 of a seasonal flow with day-to-day noise, and a stage that follows it.
struct FlowAndStage {
  DailySeries flow;
  DailySeries stage;
};

// Builds both series day by day from 01OCT1900 to 30SEP2000: a sine of period 365.25 days around
// 100 with amplitude 80, plus noise whose top byte divided by 8 adds 0 to 31.875; stage is the
// square root of flow, so it rises with it.
FlowAndStage SeasonalSeries() {
  const std::int32_t first = DayNumber(1900, 10, 1);
  const std::int32_t last = DayNumber(2000, 9, 30);
  std::vector<float> flows;
  std::vector<float> stages;
  // The fixed seed makes every call build identical series.
  std::uint32_t state = 7;
  for (std::int32_t day = first; day <= last; ++day) {
    // Unsigned arithmetic wraps modulo 2^32, which serves as the generator's modulus.
    state = state * 1664525U + 1013904223U;
    const double season = 100.0 + 80.0 * std::sin(2.0 * 3.14159265 * (day - first) / 365.25);
    const auto flow = static_cast<float>(season + static_cast<double>(state >> 24) / 8.0);
    flows.push_back(flow);
    stages.push_back(std::sqrt(flow));
  }
  // Both series start on the same day with one value per day, so flow and stage line up index by
  // index.
  return {DailySeries{first, flows}, DailySeries{first, stages}};
}

// Built once, on first use, and shared by every QZData benchmark: series set, SetPPGenConst called
// and both plotting-position options set to ppWeibull before any query runs.
QZData& Record() {
  static QZData data = [] {
    QZData built;
    FlowAndStage series = SeasonalSeries();
    built.SetSeries(std::move(series.flow), std::move(series.stage));
    built.SetPPGenConst();
    built.SetPlotPostionOptions(ppWeibull, ppWeibull);
    return built;
  }();
  return data;
}

// Whole water years over the record, less the last year so that windows after the season fit.
QZData& Prepared() {
  // Each call clears the missing water years and the bounds before setting water years 1901 to
  // 1999, so earlier settings do not carry over; since the query benchmarks call Prepared() inside
  // their loops, this setup is timed with each query.
  QZData& data = Record();
  data.MissingWY().Clear();
  data.ClearBounds();
  data.SetWaterYearBounds("1901", "1999", 0, 0);
  return data;
}

void BM_QueryPlainMean(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(Prepared().QueryPlain(false));
}
BENCHMARK(BM_QueryPlainMean)->Unit(benchmark::kMillisecond);

void BM_QueryPlainPeak(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(Prepared().QueryPlain(true));
}
BENCHMARK(BM_QueryPlainPeak)->Unit(benchmark::kMillisecond);

void BM_QueryPlainDays(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(Prepared().QueryPlainDays(false));
}
BENCHMARK(BM_QueryPlainDays)->Unit(benchmark::kMillisecond);

// Window statistic (argument 0) then selection over the windows (argument 1).
void BM_QueryByDuration(benchmark::State& state) {
  // The two compute types come from the benchmark arguments, cast back from the enum values
  // registered below.
  typDurationSpec doi;
  doi.DurationOfInundation = kDuration;
  doi.DurComputeType = {static_cast<enuDurCompTypes>(state.range(0)), static_cast<enuDurCompTypes>(state.range(1))};
  doi.DurUserDefine = {75.0F, 50.0F};
  for (auto _ : state) benchmark::DoNotOptimize(Prepared().QueryByDuration(doi));
}
// Five pairs of window statistic and selection, passed as integer arguments.
BENCHMARK(BM_QueryByDuration)
    ->Args({dcMean, dcMaximum})
    ->Args({dcMinimum, dcMinimum})
    ->Args({dcMaximum, dcMean})
    ->Args({dcmedian, dcmedian})
    ->Args({dcUserDefined, dcUserDefined})
    ->Unit(benchmark::kMillisecond);

void BM_QueryByDurationDays(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(Prepared().QueryByDurationDays(kDuration, dtAverageLow));
}
BENCHMARK(BM_QueryByDurationDays)->Unit(benchmark::kMillisecond);

void BM_QueryByChange(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(Prepared().QueryByChange(5.0F, kDuration, rtFalling, psUseFlow));
}
BENCHMARK(BM_QueryByChange)->Unit(benchmark::kMillisecond);

void BM_QueryByDurationAndChange(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(Prepared().QueryByDurationAndChange(kDuration, 5.0F, 7, rtFalling, psUseFlow));
  }
}
BENCHMARK(BM_QueryByDurationAndChange)->Unit(benchmark::kMillisecond);

// Flow-duration percentile over every day of the record (one value per day).
void BM_ExceedanceQueryDuration(benchmark::State& state) {
  QZData& data = Prepared();
  // The day set is computed once before the loop, so only ExceedanceQuery is timed.
  const QZArray days = data.QueryByDurationDays(kDuration, dtAverageLow);
  // Lookup off with a 90 percent chance of exceedance; the companion below switches lookup on
  // against a flow of 120.
  data.SetFreqLookup(false);
  data.SetPercentChanceExceedance(90.0F);
  for (auto _ : state) benchmark::DoNotOptimize(data.ExceedanceQuery(days, ppsUseDuration));
}
BENCHMARK(BM_ExceedanceQueryDuration)->Unit(benchmark::kMillisecond);

void BM_ExceedanceQueryLookup(benchmark::State& state) {
  QZData& data = Prepared();
  const QZArray days = data.QueryByDurationDays(kDuration, dtAverageLow);
  data.SetFreqLookup(true);
  data.SetFlowLookupValue(120.0F);
  for (auto _ : state) benchmark::DoNotOptimize(data.ExceedanceQuery(days, ppsUseDuration));
}
BENCHMARK(BM_ExceedanceQueryLookup)->Unit(benchmark::kMillisecond);

void BM_AverageOf(benchmark::State& state) {
  QZData& data = Prepared();
  // Days from the plain non-peak query are found before the loop; only their averaging is timed.
  const QZArray days = data.QueryPlainDays(false);
  for (auto _ : state) benchmark::DoNotOptimize(data.AverageOf(days));
}
BENCHMARK(BM_AverageOf)->Unit(benchmark::kMillisecond);

void BM_RatingTable(benchmark::State& state) {
  // Fresh series from SeasonalSeries rather than Record(), so the QZData settings play no part;
  // the build stays outside the loop.
  const FlowAndStage series = SeasonalSeries();
  for (auto _ : state) benchmark::DoNotOptimize(ComputeRatingTable(series.flow, series.stage, nullptr));
}
BENCHMARK(BM_RatingTable)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quor

BENCHMARK_MAIN();
