// Reads the records a plot asks for and builds its figure: the selected records, or with "Compare regimes"
// the same record of every regime (the reference first), plus the selected values beside curves.
#pragma once

#include <QString>
#include <QStringList>

#include "plotter/figure.h"
#include "plotter/store_catalog.h"
#include "plotter/store_reader.h"

namespace quor::plot {

struct PlotRequest {
  QStringList pathnames;  // D parts are ignored: a series is read whole
  bool compare_regimes = false;
  FigureOptions options;
};

// Problems with single records (vanished, unreadable, all missing) are in the figure's problems.
Figure LoadFigure(StoreReader& reader, const StoreCatalog& catalog, const PlotRequest& request,
                  const QString& reference_regime);

}  // namespace quor::plot
