// The headless export.
#include "plotter/headless.h"

#include <qcustomplot.h>

#include <iostream>

#include "plotter/figure_export.h"
#include "plotter/figure_painter.h"
#include "plotter/plot_error.h"
#include "plotter/plotter_window.h"
#include "plotter/reference_regime.h"

namespace quor::plot {

namespace {

// Prints each reason on its own line with the program prefix and returns exit status 1, the only
// failure status used here.
int Fail(const QStringList& reasons) {
  for (const QString& reason : reasons) std::cerr << "quor-plot: " << reason.toStdString() << "\n";
  return 1;
}

}  // namespace

int RunHeadless(const CommandLine& line) {
  // Both checks run before the store is opened, so a bad request never touches the file.
  if (line.request.pathnames.isEmpty()) return Fail({QObject::tr("--export needs at least one --path")});
  if (!IsExportSuffix(line.export_file)) {
    return Fail(
        {QObject::tr("Cannot write %1: the file name must end in .png, .svg, .pdf or .csv.").arg(line.export_file)});
  }
  try {
    StoreReader reader(line.store_file);
    const StoreCatalog catalog(reader.Catalog());
    const Figure figure = LoadFigure(reader, catalog, line.request, ReferenceRegime(line.store_file));
    // Any problem with a record stops the run before a plot is built, so no file is written.
    if (!figure.problems.isEmpty()) return Fail(figure.problems);
    QCustomPlot plot;
    // The plot is sized to the export dimensions before drawing, so axes and legend are laid out
    // for the picture that is saved.
    plot.resize(kExportWidth, kExportHeight);
    SetUpPlot(plot);
    DrawFigure(plot, figure);
    ExportFigure(plot, figure, line.export_file);
  } catch (const PlotError& error) {
    return Fail({error.Text()});
  }
  return 0;
}

int RunSnapshot(const CommandLine& line) {
  PlotterWindow window(line.store_file, line.request);
  window.show();
  // One pass over pending events lets the shown window lay itself out and paint before grab takes
  // its picture.
  QCoreApplication::processEvents();
  if (!window.grab().save(line.snapshot_file)) {
    return Fail({QObject::tr("Cannot write %1: the file could not be created.").arg(line.snapshot_file)});
  }
  return 0;
}

}  // namespace quor::plot
