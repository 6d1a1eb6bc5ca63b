// Evaluation of one relationship on one flow regime: its season and water years laid over the data
// set, one statistical query, and the reduction of the query's values to one result.
#pragma once

#include <string_view>

#include <pugixml.hpp>

#include "engine/analysis/qz.h"
#include "engine/analysis/qz_data.h"
#include "engine/model/criterion.h"

namespace quor {

// The result of `criterion` on `data`. Sets the relationship's AnalysisCode, its count of valid water
// years and its summary data dump; raises quor::Error when the settings or the data do not allow a
// result. `dummy` is not used.
QZ Evaluate(Criterion& criterion, QZData& data, std::string_view dummy = "");

// The data set summary of the last evaluation; none before the first and after Initialize.
pugi::xml_node GetSummaryDataDump(const Criterion& criterion);

}  // namespace quor
