// Small in-memory data sets for the query tests: a flow (and optional stage) series over a span of
// days, every day 1 unless a test sets it, with the season and water years a test asks for.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/analysis/qz_data.h"
#include "engine/core/dates.h"

namespace quor {

// Single-precision results are compared to hand-worked values within this tolerance: the hand
// working carries seven significant digits.
inline constexpr float kHandTolerance = 1e-5F;

class QueryData {
 public:
  QueryData(int first_year, int first_month, int first_day, int last_year, int last_month, int last_day,
            bool with_stage = false)
      : first_(DayNumber(first_year, first_month, first_day)), with_stage_(with_stage) {
    const std::int32_t last = DayNumber(last_year, last_month, last_day);
    flows_.assign(static_cast<std::size_t>(last - first_ + 1), 1.0F);
    if (with_stage) stages_ = flows_;
    Apply();
  }

  // Sets the flows of consecutive days from the given date.
  QueryData& Flows(int year, int month, int day, const std::vector<float>& values) {
    Put(flows_, year, month, day, values);
    return *this;
  }
  QueryData& Stages(int year, int month, int day, const std::vector<float>& values) {
    Put(stages_, year, month, day, values);
    return *this;
  }
  // Builds the data set anew of `record`, with the series set so far.
  QueryData& OfRecord(FlowRegimeRecord record) {
    data = QZData(std::move(record));
    Apply();
    return *this;
  }
  // Season "MM/DD" to "MM/DD" and water years ("" keeps the whole record's).
  QueryData& Season(const std::string& from, const std::string& to, const std::string& first_wy = "",
                    const std::string& last_wy = "") {
    Apply();
    data.ClearBounds();
    MonthDay season_from;
    MonthDay season_to;
    season_from.SetMonthDay(from);
    season_to.SetMonthDay(to);
    data.SetSeasonBounds(season_from, season_to);
    data.SetWaterYearBounds(first_wy, last_wy, 0, 0);
    return *this;
  }

  QZData data;

 private:
  void Put(std::vector<float>& series, int year, int month, int day, const std::vector<float>& values) {
    auto at = static_cast<std::size_t>(DayNumber(year, month, day) - first_);
    for (const float value : values) series.at(at++) = value;
    Apply();
  }
  void Apply() {
    data.SetSeries(DailySeries{first_, flows_}, with_stage_ ? DailySeries{first_, stages_} : DailySeries{});
  }

  std::int32_t first_;
  bool with_stage_;
  std::vector<float> flows_;
  std::vector<float> stages_;
};

inline std::int32_t Day(int year, int month, int day) { return DayNumber(year, month, day); }

inline std::vector<float> FlowsOf(const QZArray& records) {
  std::vector<float> flows;
  for (const QZ& record : records) flows.push_back(record.Q());
  return flows;
}

}  // namespace quor
