// Evaluation of one relationship on one flow regime: its season and water years laid over the data
// set, one statistical query, and the reduction of the query's values to one result.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/analysis/qz.h"
#include "engine/analysis/qz_data.h"
#include "engine/evaluation/criterion_outcome.h"
#include "engine/model/criterion.h"

namespace quor {

// The result of `criterion` on `data`; the analysis code, the count of valid water years and the data
// set summary go to `outcome`, which keeps what the steps reached when the evaluation raises
// quor::Error (the settings or the data do not allow a result). `prior_result_water_year` is the water
// year of the prior relationship's result on this data set, 0 when there is none; a relationship-defined
// selection of water years needs it.
QZ Evaluate(const Criterion& criterion, QZData& data, CriterionOutcome& outcome,
            std::int32_t prior_result_water_year = 0);

// Evaluate, with a failure kept: none and the failure's text in `failure` when the evaluation raises.
std::optional<QZ> EvaluateCaught(const Criterion& criterion, QZData& data, CriterionOutcome& outcome,
                                 std::int32_t prior_result_water_year, std::string& failure);

// Whether an evaluation may change the relationship (see KeepWholeYearSeason): a season wanted with a
// limit unset.
bool EvaluationMayChange(const Criterion& criterion);

// The one change an evaluation makes to its relationship: a season wanted with a limit unset was
// evaluated over the whole water year, and the relationship takes those limits, 10/01 and 09/30.
void KeepWholeYearSeason(Criterion& criterion, const CriterionOutcome& outcome);

}  // namespace quor
