// quor-plot's command line: a store file, records to plot, how to draw them, and an export file for a run
// without a window.
#pragma once

#include <QString>
#include <QStringList>
#include <variant>

#include "plotter/figure_loader.h"

namespace quor::plot {

struct CommandLine {
  QString store_file;
  PlotRequest request;
  QString export_file;    // set: headless
  QString snapshot_file;  // set: a picture of the whole window, taken offscreen
};

// The parsed command line, or the exit status when the program should stop (--help, --version, a usage
// error, whose text CLI11 has printed).
std::variant<CommandLine, int> ParseCommandLine(int argc, char** argv);

}  // namespace quor::plot
