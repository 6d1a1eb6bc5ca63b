// The seam through which a data set feeds the computation-arrays document of the relationship being
// evaluated. The data set holds none while no document is open, and then does no arrays work at all.
// The queries report their intermediate values here in the order they compute them; how they are laid
// out as XML is the document's business.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/analysis/qz.h"
#include "engine/core/enumerations.h"

namespace quor {

// Which query shows a season: it decides the days shown, which parameter comes first and how missing
// days and days after the season are shown.
enum class SeasonLayout { kPlain, kDuration, kChange, kDurationAndChange };

// One day shown in a season. A value is none for a day outside the record; `beyond` marks the days
// after the season's last day that the query's windows reach.
struct SeasonDay {
  std::int32_t day = 0;
  std::optional<float> flow;
  std::optional<float> stage;
  bool beyond = false;
};

// One value of the annual series: the record, the water year of the season that produced it and the
// day it is shown at.
struct AnnualValue {
  QZ record;
  int water_year = 0;
  std::int32_t day = 0;
};

// One row of the ranked table: a sample value, its reported rank (1 for the largest), its plotting
// position and the water year of the season it came from.
struct FrequencyTableRow {
  QZ value;
  std::int32_t rank = 0;
  float freq = 0.0F;
  int season_water_year = 0;
};

// The ranked table of a frequency or duration analysis with the result marked: either one row is
// selected, or an extra row (the mean, the lookup value or an interpolated percentile) is placed
// before the row at `extra_row_before` (rows.size() places it last).
struct FrequencyTable {
  bool duration = false;  // a duration (per-day) rather than a frequency (per-year) analysis
  enuPlotPosns plotting_position = ppWeibull;
  enuFreqCalcTypes request = frqPercentile;
  std::vector<FrequencyTableRow> rows;  // descending flow
  std::optional<std::size_t> selected_row;
  std::optional<QZ> extra_row;
  std::size_t extra_row_before = 0;
  // Lookup only: the row just before the extra row is moved behind its own line break first.
  bool extra_row_follows_moved_row = false;
  // Percentile only: the requested exceedance (the interpolated row's frequency).
  float requested_exceedance = 0.0F;
};

class ArraysDocumentObserver {
 public:
  virtual ~ArraysDocumentObserver() = default;

  // The window statistic or change measure of a duration or change query; change queries also name
  // the parameter the change is measured on.
  virtual void QueryOptions(int /*calc_type*/, std::optional<enuParmSelections> /*parm_selection*/) {}
  // An analysed season begins: its water year and the days the query looked at.
  virtual void Season(int /*water_year*/, SeasonLayout /*layout*/, std::span<const SeasonDay> /*days*/) {}
  // The season's mean or peak of a plain query.
  virtual void SeasonStatistic(const QZ& /*statistic*/, bool /*peak*/) {}
  // One trial window of the season, by its first day; none when its value is missing.
  virtual void Trial(std::int32_t /*window_first_day*/, std::optional<float> /*value*/) {}
  // One rate-of-change window in scan order (latest first); none when the change is missing or not
  // measured (stage selected without stage data).
  virtual void Delta(std::int32_t /*window_first_day*/, std::optional<float> /*delta*/) {}
  // The season's result record.
  virtual void SeasonResult(const QZ& /*result*/) {}
  // The query's result set as an annual series.
  virtual void Annual(std::span<const AnnualValue> /*values*/) {}
  // The ranked table of an exceedance analysis.
  virtual void RankedTable(const FrequencyTable& /*table*/) {}
};

}  // namespace quor
