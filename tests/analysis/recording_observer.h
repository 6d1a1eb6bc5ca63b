// An arrays-document observer that keeps what the queries report, for tests of the seam.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/analysis/arrays_document_observer.h"

namespace quor {

// One season as the queries report it: the days given when it opens, then the trials and deltas in
// arrival order, each keyed by its window's first day. An empty optional is stored just as it was
// reported.
struct RecordedSeason {
  int water_year = 0;
  SeasonLayout layout = SeasonLayout::kPlain;
  std::vector<SeasonDay> days;
  std::vector<std::pair<std::int32_t, std::optional<float>>> trials;
  std::vector<std::pair<std::int32_t, std::optional<float>>> deltas;
  std::optional<QZ> statistic;
  std::optional<QZ> result;
};

class RecordingObserver : public ArraysDocumentObserver {
 public:
  void QueryOptions(int calc_type, std::optional<enuParmSelections> parm_selection) override {
    options_calc_type = calc_type;
    options_parm_selection = parm_selection;
  }
  void Season(int water_year, SeasonLayout layout, std::span<const SeasonDay> days) override {
    // Season must be reported before its trials, deltas, statistic or result, because those calls
    // write to the last entry.
    seasons.push_back({water_year, layout, {days.begin(), days.end()}, {}, {}, {}, {}});
  }
  void SeasonStatistic(const QZ& statistic, bool /*peak*/) override { seasons.back().statistic = statistic; }
  void Trial(std::int32_t window_first_day, std::optional<float> value) override {
    seasons.back().trials.emplace_back(window_first_day, value);
  }
  void Delta(std::int32_t window_first_day, std::optional<float> delta) override {
    seasons.back().deltas.emplace_back(window_first_day, delta);
  }
  void SeasonResult(const QZ& result) override { seasons.back().result = result; }
  // Each Annual report replaces the one kept before it.
  void Annual(std::span<const AnnualValue> values) override { annual.assign(values.begin(), values.end()); }
  void RankedTable(const FrequencyTable& table) override { ranked_table = table; }

  std::optional<int> options_calc_type;
  std::optional<enuParmSelections> options_parm_selection;
  std::vector<RecordedSeason> seasons;
  std::vector<AnnualValue> annual;
  std::optional<FrequencyTable> ranked_table;
};

// Opens a recording observer on the data set and returns it (the data set owns it).
inline RecordingObserver& Record(QZData& data) {
  // Ownership passes to the data set, so the returned reference stays usable only while the data
  // set keeps this observer.
  auto observer = std::make_unique<RecordingObserver>();
  RecordingObserver& recorder = *observer;
  data.SetArraysDocument(std::move(observer));
  return recorder;
}

}  // namespace quor
