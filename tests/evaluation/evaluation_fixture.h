// A three-year flow regime (water years 2001 to 2003) whose January days 8 to 16 differ from the
// baseline of 1, and relationships over the season 01/10 to 01/12 of it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/model/criterion.h"
#include "tests/analysis/query_fixture.h"
#include "tests/support/flow_regime_records.h"

namespace quor {

// January 8 to 16 of each water year's calendar year.
struct JanuaryDays {
  int year;
  std::vector<float> flows;
  std::vector<float> stages;
};

inline const std::vector<JanuaryDays> kJanuaryDays = {
    {2001, {1, 1, 2, 6, 4, 3, 1, 1, 1}, {1, 1, 5, 4, 3, 2, 1, 1, 1}},
    {2002, {1, 1, 8, 4, 7, 3, 1, 1, 1}, {1, 1, 2, 6, 5, 1, 1, 1, 1}},
    {2003, {1, 1, 5, 10, 1, 2, 1, 1, 1}, {1, 1, 3, 3, 3, 3, 1, 1, 1}},
};

inline std::unique_ptr<QueryData> ThreeYearData(bool with_stage, FlowRegimeRecord record = RecordNamed("Alt 1")) {
  auto data = std::make_unique<QueryData>(2000, 10, 1, 2003, 9, 30, with_stage);
  for (const JanuaryDays& days : kJanuaryDays) {
    data->Flows(days.year, 1, 8, days.flows);
    if (with_stage) data->Stages(days.year, 1, 8, days.stages);
  }
  data->OfRecord(std::move(record));
  return data;
}

// A relationship over the season 01/10 to 01/12 asking for the median (50 percent) when it asks for
// an analysis; duration windows take their mean and a season its largest, change is a fall of more
// than 2 over 2 days.
inline std::shared_ptr<Criterion> SeasonRelationship(const std::string& name) {
  auto criterion = std::make_shared<Criterion>();
  criterion->SetCriterionName(name);
  criterion->SetSeasonalLimitWanted(true);
  criterion->SetSeasonalLimit(1, "01/10");
  criterion->SetSeasonalLimit(2, "01/12");
  criterion->SetDurComputeType(0, dcMean);
  criterion->SetDurComputeType(1, dcMaximum);
  criterion->SetRateofChangeValue(2.0F);
  criterion->SetRateofChangeDays("2");
  criterion->SetRateOfChangeCalcType(rtFalling);
  criterion->TimeSeriesSpec().SetExceedanceFreqPct("50");
  return criterion;
}

}  // namespace quor
