// Drawing figures with QCustomPlot.
#include "plotter/figure_painter.h"

#include <qcustomplot.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "plotter/axis_tickers.h"
#include "plotter/probability_scale.h"

namespace quor::plot {

namespace {

// Eight colours. SeriesColour takes the index modulo eight, so series 8 gets the colour of series
// 0, and SeriesDash tells the two apart.
constexpr std::array<QRgb, 8> kPalette{0x000000, 0xE69F00, 0x56B4E9, 0x009E73, 0x0072B2, 0xD55E00, 0xCC79A7, 0xF0E442};
constexpr std::array<Qt::PenStyle, 3> kDashes{Qt::SolidLine, Qt::DashLine, Qt::DotLine};

// The dash style changes once per full pass through the palette and cycles through three styles.
// Index 10 gives 10 / 8 = 1, a dashed line in colour 2; index 24 gives 3 % 3 = 0, solid again.
Qt::PenStyle SeriesDash(std::size_t index) { return kDashes[(index / kPalette.size()) % kDashes.size()]; }

QCPRange KeyRange(const Figure& figure) {
  // The range starts inverted so that the first finite key sets both ends. NaN keys are skipped,
  // and when no series has a finite key the range stays inverted.
  QCPRange range(std::numeric_limits<double>::max(), std::numeric_limits<double>::lowest());
  for (const FigureSeries& series : figure.series) {
    for (const double x : series.x) {
      if (std::isnan(x)) continue;
      range.lower = std::min(range.lower, x);
      range.upper = std::max(range.upper, x);
    }
  }
  return range;
}

void SetUpAxes(QCustomPlot& plot, const Figure& figure) {
  // Each draw sets a fresh ticker on both axes, so changing the kind or the scale leaves none of
  // the previous figure's ticks behind. The probability ticker is used only for exceedance plots
  // on the probability scale.
  if (figure.kind == PlotKind::kTimeSeries) {
    plot.xAxis->setTicker(QSharedPointer<DateTicker>::create());
  } else if (figure.kind == PlotKind::kExceedance && figure.options.exceedance == ExceedanceScale::kProbability) {
    plot.xAxis->setTicker(QSharedPointer<ProbabilityTicker>::create());
  } else {
    plot.xAxis->setTicker(QSharedPointer<QCPAxisTicker>::create());
  }
  const bool log = figure.options.values == ValueScale::kLog;
  plot.yAxis->setScaleType(log ? QCPAxis::stLogarithmic : QCPAxis::stLinear);
  plot.yAxis->setTicker(log ? QSharedPointer<QCPAxisTicker>(QSharedPointer<QCPAxisTickerLog>::create())
                            : QSharedPointer<QCPAxisTicker>::create());
  plot.xAxis->setLabel(figure.x_title);
  plot.yAxis->setLabel(figure.y_title);
}

QCPGraph* AddGraph(QCustomPlot& plot, const FigureSeries& series, std::size_t colour_index) {
  QCPGraph* graph = plot.addGraph();
  graph->setName(series.name);
  // Wider pens cost the raster engine a hundredfold on long series (seconds for twenty regimes); the
  // reference stands out by its colour (black, first in the palette) and a one-pixel line stays fast.
  QPen pen(QColor(SeriesColour(colour_index)), 1.0, SeriesDash(colour_index));
  graph->setPen(pen);
  // Markers draw no connecting line, only 9-pixel circles filled white and outlined in the series
  // colour. Level lines keep the colour but switch to dash-dot, which replaces the dash chosen by
  // the index.
  if (series.style == SeriesStyle::kMarker) {
    graph->setLineStyle(QCPGraph::lsNone);
    graph->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssCircle, pen.color(), Qt::white, 9));
  } else if (series.style == SeriesStyle::kLevel) {
    pen.setStyle(Qt::DashDotLine);
    graph->setPen(pen);
  }
  return graph;
}

}  // namespace

QColor SeriesColour(std::size_t index) { return QColor(kPalette[index % kPalette.size()]); }

void SetUpPlot(QCustomPlot& plot) {
  plot.setBackground(Qt::white);
  plot.setAntialiasedElements(QCP::aeAll);
  plot.setNotAntialiasedElements(QCP::aeGrid);
  plot.setNoAntialiasingOnDrag(true);
  plot.setInteractions(QCP::iRangeDrag | QCP::iRangeZoom);
  QFont font = plot.font();
  font.setPointSizeF(10);
  for (QCPAxis* axis : {plot.xAxis, plot.yAxis}) {
    axis->setLabelFont(font);
    axis->setTickLabelFont(font);
    axis->grid()->setPen(QPen(QColor(0xD8, 0xD8, 0xD8), 0, Qt::DotLine));
    axis->grid()->setZeroLinePen(Qt::NoPen);
  }
  plot.legend->setFont(font);
  plot.legend->setBrush(QColor(255, 255, 255, 225));
  plot.legend->setBorderPen(QPen(QColor(0xA0, 0xA0, 0xA0)));
}

void DrawFigure(QCustomPlot& plot, const Figure& figure) {
  // Removes every graph of the previous figure before the new ones are added.
  plot.clearPlottables();
  SetUpAxes(plot, figure);
  // The key range is taken over all series before drawing, so a level line spans the keys of every
  // curve and not just its own.
  const QCPRange keys = KeyRange(figure);
  std::size_t colour = 0;
  bool selected_value_in_legend = false;
  for (const FigureSeries& series : figure.series) {
    // Any style other than a plain line counts as a selected value. For the styles line, marker,
    // line, level the colour indices run 0, 0, 1, 1. A selected value that comes first takes index
    // 0 and advances the counter as a curve would.
    const bool selected_value = series.style != SeriesStyle::kLine;
    // A selected value takes the colour of the curve it belongs to, which comes right before it.
    const std::size_t colour_index = selected_value && colour > 0 ? colour - 1 : colour++;
    QCPGraph* graph = AddGraph(plot, series, colour_index);
    // Every selected value reads alike: the legend says so once.
    if (selected_value) {
      // The first selected value keeps its legend entry; each later one is drawn but removed from
      // the legend.
      if (selected_value_in_legend) graph->removeFromLegend();
      graph->setName(QObject::tr("Selected value"));
      selected_value_in_legend = true;
    }
    if (series.style == SeriesStyle::kLevel) {
      // A level is a horizontal line at its first y value, from the lowest to the highest key of
      // the whole figure; its two points are passed as already sorted.
      graph->setData({keys.lower, keys.upper}, {series.y.front(), series.y.front()}, true);
    } else {
      // Time series are passed as already sorted by key; for other kinds QCustomPlot sorts the
      // points by x.
      graph->setData(QVector<double>(series.x.begin(), series.x.end()),
                     QVector<double>(series.y.begin(), series.y.end()), figure.kind == PlotKind::kTimeSeries);
    }
  }
  // The legend is hidden for an empty figure; the window applies its Legend toggle on top of this.
  plot.legend->setVisible(!figure.series.empty());
  FitAxes(plot, figure);
}

void FitAxes(QCustomPlot& plot, const Figure& figure) {
  // Fits both axes to all graphs, then widens each about its centre: by 4% on a linear axis and by
  // 10% on a log axis.
  plot.rescaleAxes();
  for (QCPAxis* axis : {plot.xAxis, plot.yAxis}) {
    if (axis->scaleType() == QCPAxis::stLogarithmic) {
      axis->scaleRange(1.1, axis->range().center());
    } else {
      axis->scaleRange(1.04, axis->range().center());
    }
  }
  const FigureOptions& options = figure.options;
  if (figure.kind == PlotKind::kTimeSeries && (options.from.isValid() || options.to.isValid())) {
    const QCPRange all = plot.xAxis->range();
    // Dates become seconds since the epoch at midnight UTC, the unit of the time keys. An unset
    // end keeps the fitted bound, so a from date alone clips only the left side.
    plot.xAxis->setRange(
        options.from.isValid() ? double(options.from.startOfDay(Qt::UTC).toSecsSinceEpoch()) : all.lower,
        options.to.isValid() ? double(options.to.startOfDay(Qt::UTC).toSecsSinceEpoch()) : all.upper);
    // The value axis is refitted to the data inside the visible key range. The first graph sets
    // the range and later ones only enlarge it; then the 4% margin is added again.
    for (int index = 0; index < plot.graphCount(); ++index) plot.graph(index)->rescaleValueAxis(index > 0, true);
    plot.yAxis->scaleRange(1.04, plot.yAxis->range().center());
  }
  // Probability paper shows its whole scale, so that curves of different lengths read alike.
  if (figure.kind == PlotKind::kExceedance && figure.options.exceedance == ExceedanceScale::kProbability) {
    const double margin = 0.15;
    // expanded keeps any wider fitted range and grows it to cover the positions of the 0.01 and
    // 99.99 percent ticks, with 0.15 to spare on each side.
    plot.xAxis->setRange(
        plot.xAxis->range().expanded(QCPRange(ProbabilityPosition(kProbabilityTicks.front()) - margin,
                                              ProbabilityPosition(kProbabilityTicks.back()) + margin)));
  }
}

}  // namespace quor::plot
