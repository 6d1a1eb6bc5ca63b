// SPDX-License-Identifier: GPL-3.0-or-later
// What one evaluation of a relationship on one data set leaves behind. The compute keeps one for each
// relationship and data set and builds the result documents from them, so that evaluating leaves the
// relationship as the user defined it.
#pragma once

#include <cstdint>
#include <string>

#include <pugixml.hpp>

namespace quor {

struct CriterionOutcome {
  // The code of the path the evaluation took (query, analysis, parameter); "" until its query is chosen.
  std::string analysis_code;
  // The water years with a valid value, for the data summary.
  std::int32_t valid_water_years = 0;
  // A season was wanted with a limit unset, so the whole water year was laid over the data set; the
  // relationship is to take those limits (KeepWholeYearSeason).
  bool whole_year_season = false;
  // The data set summary ("DataSet" element); empty unless the evaluation gave a result.
  pugi::xml_document summary_data_dump;
};

}  // namespace quor
