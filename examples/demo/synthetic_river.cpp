/*
 * Generates a deterministic daily flow series for a snowmelt river, plus two altered versions of
 * it. ExistingConditions steps one day at a time, adding a receding base flow, decaying storm
 * pulses and a yearly snowmelt bell, then applies persistent multiplicative noise. One seeded
 * generator feeds every draw, so the order of the draws fixes the whole series. WithReservoir
 * smooths the series, WithSummerDiversion removes part of the summer flow, and both keep the
 * input's first day. StageOfFlow converts any flow to a stage.
 */
#include "examples/demo/synthetic_river.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

#include "engine/core/dates.h"

namespace quor::demo {

namespace {

// Random numbers from the raw 64-bit generator, so that every platform draws the same series.
class Draws {
 public:
  explicit Draws(std::uint64_t seed) : engine_(seed) {}
  // The top 53 bits scaled by 2^-53 give a value in [0, 1).
  double Uniform() { return static_cast<double>(engine_() >> 11) * 0x1.0p-53; }
  double Normal() {
    // Box–Muller; u1 is kept above zero so the logarithm stays finite.
    const double u1 = std::max(Uniform(), 1e-300);
    return std::sqrt(-2.0 * std::log(u1)) * std::cos(2.0 * std::numbers::pi * Uniform());
  }
  // Uses 1 − U, which lies in (0, 1], so the logarithm never sees zero.
  double Exponential(double mean) { return -mean * std::log(std::max(1.0 - Uniform(), 1e-300)); }

 private:
  std::mt19937_64 engine_;
};

constexpr double kBaseFlow = 40.0;
constexpr double kBaseRecession = 0.985;
constexpr double kStormRecession = 0.72;
constexpr double kPersistence = 0.9;
constexpr double kNoiseScale = 0.08;

// Snowmelt: a bell over the spring, centred on late May, scaled by each winter's snowpack.
double SnowmeltOnDay(int day_of_water_year, double snowpack) {
  constexpr double kPeakDay = 240.0;
  constexpr double kSpread = 28.0;
  const double z = (day_of_water_year - kPeakDay) / kSpread;
  return snowpack * std::exp(-0.5 * z * z);
}

// Storms come more often in late autumn and spring than in summer.
double StormChance(int month) {
  switch (month) {
    case 11:
    case 12:
    case 3:
    case 4:
      return 0.07;
    case 7:
    case 8:
    case 9:
      return 0.025;
    default:
      return 0.045;
  }
}

}  // namespace

DailyFlows ExistingConditions(int first_water_year, int water_years, std::uint64_t seed) {
  Draws draws(seed);
  DailyFlows result;
  result.first_day = DayNumber(first_water_year - 1, 10, 1);
  const std::int32_t end_day = DayNumber(first_water_year + water_years - 1, 9, 30);
  double base = kBaseFlow;
  double storm = 0.0;
  double noise = 0.0;
  double snowpack = 0.0;
  for (std::int32_t day = result.first_day; day <= end_day; ++day) {
    const CivilDate date = CivilFromDayNumber(day);
    // Counts from 30 September, so 1 October is day 1 and late May falls near day 240.
    const int day_of_water_year = day - DayNumber(date.month >= 10 ? date.year : date.year - 1, 9, 30);
    // A new snowpack is drawn each water year, lognormal around 600.
    if (day_of_water_year == 1) snowpack = 600.0 * std::exp(0.45 * draws.Normal());
    // Each day always draws one uniform, and draws an exponential only when a storm starts;
    // changing this order changes every later value.
    if (draws.Uniform() < StormChance(date.month)) storm += draws.Exponential(350.0);
    storm *= kStormRecession;
    // Base flow decays 1.5% per day toward 40 and is fed by 4% of the storm flow.
    base = kBaseFlow + (base - kBaseFlow) * kBaseRecession + 0.04 * storm;
    noise = kPersistence * noise + kNoiseScale * draws.Normal();
    const double flow = (base + storm + SnowmeltOnDay(day_of_water_year, snowpack)) * std::exp(noise);
    // Rounded to 0.1 cfs.
    result.flow.push_back(std::round(flow * 10.0) / 10.0);
  }
  return result;
}

DailyFlows WithReservoir(const DailyFlows& existing) {
  constexpr double kStorageTime = 12.0;  // days
  constexpr double kMinimumRelease = 55.0;
  DailyFlows result{existing.first_day, {}};
  // Starting at the first inflow avoids a start-up jump. Each day the release closes 1/12 of its
  // gap to the inflow: with inflow 120 and release 60, the release becomes 65.
  double release = existing.flow.front();
  for (double inflow : existing.flow) {
    release += (inflow - release) / kStorageTime;
    // The minimum applies only to the value written, not to the release carried into the next day.
    result.flow.push_back(std::round(std::max(release, kMinimumRelease) * 10.0) / 10.0);
  }
  return result;
}

DailyFlows WithSummerDiversion(const DailyFlows& existing) {
  constexpr double kBypass = 15.0;
  constexpr double kShare = 0.45;
  DailyFlows result{existing.first_day, {}};
  for (std::size_t i = 0; i < existing.flow.size(); ++i) {
    const int month = CivilFromDayNumber(existing.first_day + static_cast<std::int32_t>(i)).month;
    const double flow = existing.flow[i];
    const bool summer = month >= 6 && month <= 9;
    // Example: a July flow of 115 loses 0.45 × (115 − 15) = 45 and leaves 70; flows at or below
    // the bypass flow lose nothing.
    const double diverted = summer ? kShare * std::max(flow - kBypass, 0.0) : 0.0;
    result.flow.push_back(std::round((flow - diverted) * 10.0) / 10.0);
  }
  return result;
}

// Example: a flow of 100 gives 100^0.42 ≈ 6.918, and 0.6 + 0.28 × 6.918 ≈ 2.537, which rounds to
// 2.54 feet.
double StageOfFlow(double flow) { return std::round((0.6 + 0.28 * std::pow(flow, 0.42)) * 100.0) / 100.0; }

}  // namespace quor::demo
