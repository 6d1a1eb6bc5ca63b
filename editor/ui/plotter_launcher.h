// SPDX-License-Identifier: GPL-3.0-or-later
// Starts the plotter on the computation arrays of a working folder. The plotter hands a second start on
// the same file over to its running window itself.
#pragma once

#include <QString>

namespace quor::ui {

enum class PlotterLaunch { kStarted, kNoArraysFile, kNoPlotter };

extern const QString kNoPlotterOutputMessage;
extern const QString kPlotterMissingMessage;

// "quor-plot" beside this program, else on the PATH; empty when there is none.
QString FindPlotter();

// Starts the plotter on "Arrays/arrays.rkv" of `working_folder`.
PlotterLaunch ActivatePlotterFor(const QString& working_folder);

}  // namespace quor::ui
