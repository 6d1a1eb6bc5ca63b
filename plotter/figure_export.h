// Writing a plot to a file: PNG, SVG or PDF by the file's suffix, or CSV of the plotted values.
#pragma once

#include <QString>

#include "plotter/figure.h"

class QCustomPlot;

namespace quor::plot {

inline constexpr int kExportWidth = 1100;
inline constexpr int kExportHeight = 650;

// True for the suffixes ExportFigure knows: png, svg, pdf and csv.
bool IsExportSuffix(const QString& file);
// PlotError naming the file when it cannot be written.
void ExportFigure(QCustomPlot& plot, const Figure& figure, const QString& file);
void WriteFigureCsv(const Figure& figure, const QString& file);

}  // namespace quor::plot
