// quor-plot, the Tolv-Quor Plotter: plots the records of an RKV store file in a window, or writes a
// figure without one (--export).
#include <QApplication>
#include <variant>

#include "plotter/command_line.h"
#include "plotter/headless.h"
#include "plotter/plotter_window.h"
#include "plotter/single_instance.h"

int main(int argc, char** argv) {
  // The parser either ends the run itself with an exit status or returns the command line to act
  // on.
  auto parsed = quor::plot::ParseCommandLine(argc, argv);
  if (const int* status = std::get_if<int>(&parsed)) return *status;
  const auto& line = std::get<quor::plot::CommandLine>(parsed);
  const bool snapshot = !line.snapshot_file.isEmpty();
  const bool headless = !line.export_file.isEmpty();
  // The platform must be chosen before QApplication is constructed; offscreen lets export and
  // snapshot runs work without a display.
  if (headless || snapshot) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  QApplication::setOrganizationName(QStringLiteral("Tolv-Quor"));
  QApplication::setApplicationName(QStringLiteral("Tolv-Quor Plotter"));
  if (headless) return quor::plot::RunHeadless(line);
  if (snapshot) return quor::plot::RunSnapshot(line);

  // When HandOver reports true, the process ends with status 0 and opens no window. Otherwise it
  // listens, so later starts for the same file can raise this window through BringForward.
  quor::plot::SingleInstance instance(line.store_file);
  if (instance.HandOver()) return 0;
  instance.Listen();
  quor::plot::PlotterWindow window(line.store_file, line.request);
  QObject::connect(&instance, &quor::plot::SingleInstance::ActivationRequested, &window,
                   &quor::plot::PlotterWindow::BringForward);
  window.show();
  return QApplication::exec();
}
