#include "engine/analysis/ranked_table.h"

#include <cmath>

#include "engine/analysis/qz_data.h"

namespace quor {

namespace {

// Before the first row whose value is not above the mean; the mean takes the date of that row or of
// the next larger row, whichever is nearer (the larger on a tie).
void MarkMean(const QZData& data, FrequencyTable& table, QZ& mean) {
  const bool stage_selected = data.ParmSelection() == psUseStage && data.HasStageData();
  const auto value = [stage_selected](const QZ& record) { return stage_selected ? record.Z() : record.Q(); };
  std::size_t row = 0;
  while (row < table.rows.size() && value(table.rows[row].value) > value(mean)) ++row;
  table.extra_row = mean;
  table.extra_row_before = row;
  if (row == table.rows.size()) return;
  const QZ* nearest = &table.rows[row].value;
  if (row > 0) {
    const QZ& larger = table.rows[row - 1].value;
    if (std::fabs(value(larger) - value(mean)) <= std::fabs(value(mean) - value(*nearest))) nearest = &larger;
  }
  if (nearest->DateMeaningful()) mean.SetCalendarDate(nearest->CalendarDate());
}

// The row of the integer rank when the fractional rank is (nearly) on it, the next row when it is
// (nearly) on that, else an interpolated row between the two.
void MarkPercentile(const QZData& data, const RankedSample& sample, const ExceedanceResult& result,
                    FrequencyTable& table) {
  const std::int32_t n = sample.Count();
  const double r = result.fractional_rank;
  const std::int32_t s = result.integer_rank;
  const auto row_of = [n](std::int32_t ascending) { return static_cast<std::size_t>(n - ascending); };
  const double fraction = r - s;
  if (fraction <= 0.05 || r > n) {
    table.selected_row = row_of(s);
  } else if (fraction >= 0.95 || r < 1.0) {
    table.selected_row = row_of(s + 1);
  } else {
    table.extra_row = result.record;
    table.extra_row_before = row_of(s + 1) + 1;
    table.requested_exceedance = data.PercentChanceExceedance() / 100.0F;
  }
}

// Before the row at the reported rank when the lookup value reaches its flow; otherwise the largest row
// is selected when the value lies above it, or the lookup row follows the first row from the reported
// rank on whose flow is within 0.05 percent of the value.
void MarkLookup(const QZData& data, const ExceedanceResult& result, FrequencyTable& table) {
  const float lookup = data.FlowLookupValue();
  const auto at_rank = static_cast<std::size_t>(result.reported_rank - 1);
  if (at_rank < table.rows.size() && lookup >= table.rows[at_rank].value.Q()) {
    table.extra_row = result.record;
    table.extra_row_before = at_rank;
    return;
  }
  if (table.rows.front().value.Q() < lookup) {
    table.selected_row = 0;
    return;
  }
  for (std::size_t row = at_rank; row < table.rows.size(); ++row) {
    if (std::fabs(table.rows[row].value.Q() - lookup) <= 0.0005 * std::fabs(lookup)) {
      table.extra_row = result.record;
      table.extra_row_before = row + 1;
      table.extra_row_follows_moved_row = true;
      return;
    }
  }
}

}  // namespace

FrequencyTable RankedTableOf(QZData& data, RankedSample& sample, enuPlotPosnSelection choice,
                             ExceedanceResult& result) {
  FrequencyTable table;
  table.duration = choice == ppsUseDuration;
  table.plotting_position = data.PlotPositionType(choice);
  table.request = data.FreqCalcType();
  const std::int32_t n = sample.Count();
  const float a = data.PPGenConst(table.plotting_position);
  sample.order.Complete();
  for (std::int32_t m = n; m >= 1; --m) {
    const QZ& value = sample.AtRank(m);
    table.rows.push_back({value, n - m + 1, data.PlottingPosition(m, choice, n, a), data.SeasonWaterYear(value)});
  }
  switch (table.request) {
    case frqMean:
      MarkMean(data, table, result.record);
      break;
    case frqLookup:
      MarkLookup(data, result, table);
      break;
    default:
      MarkPercentile(data, sample, result, table);
      break;
  }
  return table;
}

}  // namespace quor
