// A small deterministic model of a snowmelt river, and the two alternatives of the demonstration.
#pragma once

#include <cstdint>
#include <vector>

namespace quor::demo {

struct DailyFlows {
  std::int32_t first_day = 0;  // day number of the first value
  std::vector<double> flow;    // cubic feet per second
};

// Existing conditions from 1 October of `first_water_year - 1` for `water_years` years: a snowmelt
// hydrograph each spring, storm hydrographs, a receding base flow and day-to-day persistence.
DailyFlows ExistingConditions(int first_water_year, int water_years, std::uint64_t seed);

// A reservoir that stores flood water and releases at least a minimum flow.
DailyFlows WithReservoir(const DailyFlows& existing);

// A diversion that takes a share of the flow above a bypass flow from June through September.
DailyFlows WithSummerDiversion(const DailyFlows& existing);

// Stage in feet of a flow through the gauge's power-law rating.
double StageOfFlow(double flow);

}  // namespace quor::demo
