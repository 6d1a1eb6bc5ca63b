// Turning records into figure series: -901 into gaps, curve tables into exceedance or rating curves.
#include "plotter/figure.h"

#include <QSet>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

#include "plotter/plot_messages.h"
#include "plotter/probability_scale.h"

namespace quor::plot {

namespace {

// NaN marks a gap in a series; the CSV writes it as an empty field.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A value counts as missing when it equals the store's missing marker or is NaN or infinite.
bool IsMissing(float value) { return value == kMissingValue || !std::isfinite(value); }

bool StartsWithAny(const QString& text, std::initializer_list<const char*> prefixes) {
  return std::any_of(prefixes.begin(), prefixes.end(),
                     [&](const char* prefix) { return text.startsWith(QLatin1String(prefix), Qt::CaseInsensitive); });
}

bool IsExceedanceRecord(const PlotRecord& record) {
  const catalog::CatalogPathname& parts = record.parts;
  // A record is treated as exceedance when its F part starts "X1 -" or "X2 -", its C part starts
  // "FREQ-" or "DUR-" (both tests ignore case), or its first curve label starts with "EXCEED"
  // (case-sensitive).
  return StartsWithAny(parts.f, {"X1 -", "X2 -"}) || StartsWithAny(parts.c, {"FREQ-", "DUR-"}) ||
         (!record.paired.labels.isEmpty() && record.paired.labels.front().startsWith(QLatin1String("EXCEED")));
}

QString WithUnits(const QString& name, const QStringList& units) {
  const QString joined = units.join(QStringLiteral(", "));
  // With no units the name stands alone; "FLOW" with units CFS gives "FLOW (CFS)".
  return joined.isEmpty() ? name : QStringLiteral("%1 (%2)").arg(name, joined);
}

// The quantity a record holds: its C part without the analysis prefix ("FREQ-FLOW" is a flow).
QString Quantity(const QString& c_part) {
  for (const char* prefix : {"FREQ-", "DUR-"}) {
    if (c_part.startsWith(QLatin1String(prefix), Qt::CaseInsensitive)) return c_part.mid(qsizetype(strlen(prefix)));
  }
  return c_part;
}

// A series carries its own units; a paired table gives the units of its curve values, units2.
QString ValueUnits(const PlotRecord& record) { return record.is_series ? record.series.units : record.paired.units2; }

// Collects the distinct quantities and the distinct non-empty units of all inputs, in first-seen
// order. For example, with Quantity, FLOW and FREQ-FLOW both in CFS give "FLOW (CFS)".
QString ValueTitle(const std::vector<FigureInput>& inputs, const std::function<QString(const QString&)>& quantity) {
  QStringList names, units;
  for (const FigureInput& input : inputs) {
    const QString name = quantity(input.record.parts.c);
    if (!names.contains(name)) names << name;
    const QString unit = ValueUnits(input.record);
    if (!unit.isEmpty() && !units.contains(unit)) units << unit;
  }
  return WithUnits(names.join(QStringLiteral(", ")), units);
}

// -901 and the blocks' padding at either end are dropped; missing values inside stay as gaps.
FigureSeries TimeSeries(const RegularSeries& series) {
  FigureSeries result;
  const auto& values = series.values;
  // first and last find the outermost present values. When none is present, first is end() and the
  // series stays empty.
  const auto first = std::find_if(values.begin(), values.end(), [](float value) { return !IsMissing(value); });
  const auto last = std::find_if(values.rbegin(), values.rend(), [](float value) { return !IsMissing(value); });
  if (first == values.end()) return result;
  const auto begin_index = static_cast<std::size_t>(first - values.begin());
  // end_index is one past the last present value. With 10 values and the last present one at index
  // 7, last - rbegin() is 2, so end_index is 8.
  const auto end_index = values.size() - static_cast<std::size_t>(last - values.rbegin());
  const double start = static_cast<double>(series.start.toSecsSinceEpoch());
  const auto step = static_cast<double>(series.interval_seconds);
  result.x.reserve(end_index - begin_index);
  result.y.reserve(end_index - begin_index);
  for (std::size_t index = begin_index; index < end_index; ++index) {
    // Each x is the start in seconds since the epoch plus index steps; in an hourly series, index
    // 3 lies 10800 s after the start.
    result.x.push_back(start + step * static_cast<double>(index));
    result.y.push_back(IsMissing(values[index]) ? kNaN : values[index]);
  }
  return result;
}

// A duration curve of a series: its values from the largest down at Weibull plotting positions.
FigureSeries DurationCurve(const RegularSeries& series) {
  std::vector<double> values;
  for (const float value : series.values) {
    if (!IsMissing(value)) values.push_back(value);
  }
  // Sorted from the largest down, each value gets rank/(n+1) in percent. With 5, 3 and 1 (n = 3),
  // the points lie at 25, 50 and 75 %, so none sits at 0 or 100.
  std::sort(values.begin(), values.end(), std::greater<>());
  FigureSeries result;
  const auto count = static_cast<double>(values.size());
  for (std::size_t rank = 0; rank < values.size(); ++rank) {
    result.percent.push_back(100.0 * static_cast<double>(rank + 1) / (count + 1));
    result.y.push_back(values[rank]);
  }
  return result;
}

// Curve tables give exceedance as a fraction; a table already in percent holds values above 1.
FigureSeries ExceedanceCurve(const PairedData& paired) {
  // The ordinates are fractions when every present one lies within -1..1, and are then scaled by
  // 100 (0.1 becomes 10 %). A single ordinate beyond that keeps them all as they stand.
  const bool fractions = std::all_of(paired.ordinates.begin(), paired.ordinates.end(),
                                     [](float value) { return IsMissing(value) || std::fabs(value) <= 1; });
  FigureSeries result;
  for (std::size_t index = 0; index < paired.ordinates.size(); ++index) {
    const float ordinate = paired.ordinates[index];
    // Only the table's first curve becomes the exceedance curve.
    const float value = paired.curves.front()[index];
    if (IsMissing(ordinate) || IsMissing(value)) continue;
    result.percent.push_back(fractions ? 100.0 * ordinate : ordinate);
    result.y.push_back(value);
  }
  return result;
}

// Pairs each ordinate with the chosen curve's value and drops any pair in which either one is
// missing.
FigureSeries XYCurve(const PairedData& paired, std::size_t curve) {
  FigureSeries result;
  for (std::size_t index = 0; index < paired.ordinates.size(); ++index) {
    const float x = paired.ordinates[index];
    const float y = paired.curves[curve][index];
    if (IsMissing(x) || IsMissing(y)) continue;
    result.x.push_back(x);
    result.y.push_back(y);
  }
  return result;
}

void PlaceOnExceedanceAxis(FigureSeries& series, ExceedanceScale scale) {
  // A selected value without a probability (a mean, stored as a negative frequency) is a level.
  if (series.style == SeriesStyle::kMarker && !series.percent.empty() && series.percent.front() < 0) {
    series.style = SeriesStyle::kLevel;
    series.percent.clear();
  }
  // x is rebuilt from percent: the probability position on the probability scale, and the percent
  // itself on the linear scale.
  series.x.clear();
  for (const double percent : series.percent) {
    series.x.push_back(scale == ExceedanceScale::kProbability ? ProbabilityPosition(percent) : percent);
  }
}

bool HasValue(const FigureSeries& series) {
  return std::any_of(series.y.begin(), series.y.end(), [](double value) { return !std::isnan(value); });
}

// Zero and negative values become gaps, so a log axis can still draw the rest.
void KeepPositiveValues(FigureSeries& series) {
  for (double& value : series.y) {
    if (value <= 0) value = kNaN;
  }
}

// Holds the options and the store name used in problem texts, and fills figure as records are
// added. figure.kind must be set before Add, because Series depends on it.
struct Builder {
  const FigureOptions& options;
  const QString& file;
  Figure figure;

  void Add(const FigureInput& input) {
    const PlotRecord& record = input.record;
    const QString pathname = record.parts.Pathname();
    std::vector<FigureSeries> made = Series(record, pathname);
    for (std::size_t curve = 0; curve < made.size(); ++curve) {
      FigureSeries& series = made[curve];
      // When a record gives several curves, they are numbered from 1: an input named "Gauge" with
      // two curves gives "Gauge 1" and "Gauge 2".
      series.name = made.size() > 1 ? QStringLiteral("%1 %2").arg(input.name).arg(curve + 1) : input.name;
      // A curve with no present value is reported and left out. Under a log scale, so is one whose
      // values are all zero or negative.
      if (!HasValue(series)) {
        figure.problems << messages::AllMissing(file, pathname);
        continue;
      }
      if (options.values == ValueScale::kLog) KeepPositiveValues(series);
      if (!HasValue(series)) {
        figure.problems << messages::NoPositiveValues(file, pathname);
        continue;
      }
      figure.series.push_back(std::move(series));
    }
  }

  // The figure's kind decides, not the record's own sort. A table in a time-series figure, or a
  // series in a rating figure, is reported as not a curve and gives nothing.
  std::vector<FigureSeries> Series(const PlotRecord& record, const QString& pathname) {
    switch (figure.kind) {
      case PlotKind::kTimeSeries:
        if (!record.is_series) {
          figure.problems << messages::NotACurve(file, pathname);
          return {};
        }
        return {TimeSeries(record.series)};
      case PlotKind::kExceedance: {
        // In an exceedance figure, a series becomes its duration curve and a table gives its first
        // curve; a selected value record is drawn as a marker.
        FigureSeries series = record.is_series ? DurationCurve(record.series) : ExceedanceCurve(record.paired);
        if (IsSelectedValue(record.parts)) series.style = SeriesStyle::kMarker;
        PlaceOnExceedanceAxis(series, options.exceedance);
        return {series};
      }
      case PlotKind::kRating:
      case PlotKind::kAutomatic:
        break;
    }
    if (record.is_series) {
      figure.problems << messages::NotACurve(file, pathname);
      return {};
    }
    // A rating figure draws every curve of the table, each as its own series.
    std::vector<FigureSeries> curves;
    for (std::size_t curve = 0; curve < record.paired.curves.size(); ++curve) {
      curves.push_back(XYCurve(record.paired, curve));
    }
    return curves;
  }

  void SetTitles(const std::vector<FigureInput>& inputs) {
    switch (figure.kind) {
      case PlotKind::kTimeSeries:
        figure.x_title = QObject::tr("Date");
        figure.y_title = ValueTitle(inputs, [](const QString& c) { return c; });
        return;
      case PlotKind::kExceedance:
        figure.x_title = QObject::tr("Exceedance probability (%)");
        figure.y_title = ValueTitle(inputs, Quantity);
        return;
      case PlotKind::kRating:
      case PlotKind::kAutomatic:
        break;
    }
    // A rating table's C part names its two columns: "FLOW-STAGE".
    const PlotRecord& first = inputs.front().record;
    // inputs is never empty here, because BuildFigure returns first when there are none. The axes
    // are named from the C part only when it splits into exactly two words: "STAGE-FLOW" gives x
    // "STAGE" and y "FLOW". Otherwise the x title is "Ordinate" and the y title the whole C part.
    const QStringList columns = first.parts.c.split(QLatin1Char('-'));
    const bool named = columns.size() == 2;
    figure.x_title = WithUnits(named ? columns[0] : QObject::tr("Ordinate"), {first.paired.units1});
    figure.y_title = WithUnits(named ? columns[1] : first.parts.c, {first.paired.units2});
  }
};

}  // namespace

bool IsSelectedValue(const catalog::CatalogPathname& parts) {
  // The test ignores case, so "x2 - ..." matches as well.
  return parts.f.startsWith(QLatin1String("X2 -"), Qt::CaseInsensitive);
}

// A series is drawn over time. A table is drawn as an exceedance curve when IsExceedanceRecord
// says so, and otherwise as a rating.
PlotKind AutomaticKind(const PlotRecord& record) {
  if (record.is_series) return PlotKind::kTimeSeries;
  return IsExceedanceRecord(record) ? PlotKind::kExceedance : PlotKind::kRating;
}

Figure BuildFigure(const std::vector<FigureInput>& inputs, const FigureOptions& options, const QString& file) {
  Builder builder{options, file, {}};
  builder.figure.options = options;
  // With no inputs, the figure keeps its default kind and has no series and no titles.
  if (inputs.empty()) return builder.figure;
  // An automatic choice looks only at the first record; a later record that does not fit that kind
  // is reported by Series.
  builder.figure.kind = options.kind == PlotKind::kAutomatic ? AutomaticKind(inputs.front().record) : options.kind;
  for (const FigureInput& input : inputs) builder.Add(input);
  // Titles are made after the series and use every input, including those left out for having no
  // values.
  builder.SetTitles(inputs);
  return builder.figure;
}

}  // namespace quor::plot
