// A figure written without a window, for scripts and reports.
#pragma once

#include "plotter/command_line.h"

namespace quor::plot {

// Writes the figure of the command line's records to its export file. Exit status 0, or 1 with
// "quor-plot: " and the reasons on standard error; nothing is written when a record cannot be drawn.
int RunHeadless(const CommandLine& line);
// Opens the window offscreen with the command line's records selected and saves its picture.
int RunSnapshot(const CommandLine& line);

}  // namespace quor::plot
