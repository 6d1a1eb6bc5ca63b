// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/ui/plotter_launcher.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace quor::ui {

namespace {

const QString kPlotterProgram = QStringLiteral("quor-plot");

}  // namespace

const QString kNoPlotterOutputMessage = QStringLiteral(
    "There are no output for viewing. To generate output, turn on the \"Write Computation Arrays\" option for the "
    "relationships of interest and recalculate.");
const QString kPlotterMissingMessage = QStringLiteral(
    "Tolv-Quor is unable to locate Tolv-Quor Plotter. Please verify that Tolv-Quor Plotter (quor-plot) is "
    "installed, or install it with the Tolv-Quor package.");

// A copy beside this executable wins over one on the PATH. findExecutable answers empty when none
// is found there either.
QString FindPlotter() {
  const QString beside = QDir(QCoreApplication::applicationDirPath()).filePath(kPlotterProgram);
  if (QFileInfo(beside).isExecutable()) return beside;
  return QStandardPaths::findExecutable(kPlotterProgram);
}

PlotterLaunch ActivatePlotterFor(const QString& working_folder) {
  const QDir arrays_folder(QDir(working_folder).filePath(QStringLiteral("Arrays")));
  const QString arrays_file = arrays_folder.filePath(QStringLiteral("arrays.rkv"));
  // The arrays file is checked before the plotter, so missing output is reported even when the
  // plotter is missing too.
  if (!QFileInfo::exists(arrays_file)) return PlotterLaunch::kNoArraysFile;
  const QString plotter = FindPlotter();
  if (plotter.isEmpty()) return PlotterLaunch::kNoPlotter;
  // A detached start that fails is reported as kNoPlotter, the same as not finding the program.
  // The plotter receives the arrays file as its only argument.
  return QProcess::startDetached(plotter, {arrays_file}) ? PlotterLaunch::kStarted : PlotterLaunch::kNoPlotter;
}

}  // namespace quor::ui
