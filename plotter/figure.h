// What a plot shows, independent of the widget that draws it: the series with their coordinates, the
// axis scales and titles, and the problems met while making it.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

#include "plotter/plot_record.h"

namespace quor::plot {

enum class PlotKind { kAutomatic, kTimeSeries, kExceedance, kRating };
enum class ExceedanceScale { kProbability, kLinear };
enum class ValueScale { kLinear, kLog };

struct FigureOptions {
  PlotKind kind = PlotKind::kAutomatic;
  ExceedanceScale exceedance = ExceedanceScale::kProbability;
  ValueScale values = ValueScale::kLinear;
  // The view over time: the first day shown and the day after the last; invalid: the whole series.
  QDate from, to;
};

enum class SeriesStyle {
  kLine,
  kMarker,  // a selected value on its curve
  kLevel,   // a selected value without a probability (a mean): a horizontal line
};

struct FigureSeries {
  QString name;
  SeriesStyle style = SeriesStyle::kLine;
  // x: seconds since 1970 (UTC) over time, the axis position of the probability on the probability
  // scale, else the value itself. Missing values are NaN, drawn as gaps.
  std::vector<double> x, y;
  // Exceedance in percent for each x on the probability scale (what the CSV writes); empty otherwise.
  std::vector<double> percent;
};

struct Figure {
  PlotKind kind = PlotKind::kTimeSeries;
  FigureOptions options;
  QString x_title, y_title;
  std::vector<FigureSeries> series;
  QStringList problems;
};

// A record to draw, with the name it takes in the legend.
struct FigureInput {
  PlotRecord record;
  QString name;
};

// The kind a record is drawn as when the user leaves the choice to the plotter.
PlotKind AutomaticKind(const PlotRecord& record);
// A selected value record ("X2 - STATISTICAL RESULT"): drawn as a mark, not a curve.
bool IsSelectedValue(const catalog::CatalogPathname& parts);

// The figure of the records; the kind of the first record decides an automatic choice. file names the
// store in problem texts.
Figure BuildFigure(const std::vector<FigureInput>& inputs, const FigureOptions& options, const QString& file);

}  // namespace quor::plot
