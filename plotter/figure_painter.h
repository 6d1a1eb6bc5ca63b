// Draws a figure on a QCustomPlot: axes, tickers, series in a colour-blind-safe palette, legend.
#pragma once

#include <QColor>

#include "plotter/figure.h"

class QCustomPlot;

namespace quor::plot {

// The colour of the n-th series (Okabe and Ito's palette, black first); the palette repeats with dashes.
QColor SeriesColour(std::size_t index);

// Replaces what the plot shows by the figure and fits the axes to it.
void DrawFigure(QCustomPlot& plot, const Figure& figure);
// Fits the axes to the plotted data again (the view's reset).
void FitAxes(QCustomPlot& plot, const Figure& figure);
// A plot's look: fonts, white background, zoom and pan with the mouse, anti-aliasing.
void SetUpPlot(QCustomPlot& plot);

}  // namespace quor::plot
