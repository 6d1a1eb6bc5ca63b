// SPDX-License-Identifier: GPL-3.0-or-later
// quor: the desktop editor. "quor FILE.quor" opens a project, "quor" alone shows the window,
// "quor --automation" serves a host over D-Bus and shows nothing until asked.
#include <QApplication>
#include <QCommandLineParser>
#include <QPointer>

#include <iostream>

#include "editor/ui/automation_service.h"
#include "editor/ui/command_line.h"
#include "editor/ui/main_window.h"
#include "editor/ui/splash_window.h"
#include "engine/core/heap_setup.h"
#include "engine/core/version.h"

namespace {

// Holds the parsed command line. request carries the project and the automation flag for main, and
// help_text is ready to print.
struct Options {
  quor::ui::StartRequest request;
  bool help = false;
  bool version = false;
  QString help_text;
  QString error;
};

// Read before any window system is needed, so that --help and --version work anywhere.
Options ReadOptions(const QStringList& arguments) {
  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral("Quor editor: ecological flow analysis on the desktop."));
  const QCommandLineOption help({"h", "help"}, QStringLiteral("Print this help message and exit"));
  const QCommandLineOption version(QStringLiteral("version"),
                                   QStringLiteral("Display program version information and exit"));
  const QCommandLineOption automation(QStringLiteral("automation"),
                                      QStringLiteral("Serve a host over D-Bus (org.quor.Editor) and show nothing "
                                                     "until it asks"));
  parser.addOptions({help, version, automation});
  parser.addPositionalArgument(QStringLiteral("project"), QStringLiteral("Project file (.quor) to open"),
                               QStringLiteral("[project]"));
  Options options;
  // A parse error is kept rather than returned and the flags are still read; main reports the
  // error before acting on any of them.
  if (!parser.parse(arguments)) options.error = parser.errorText();
  options.help = parser.isSet(help);
  options.version = parser.isSet(version);
  // Read before the application exists, the help names the program itself.
  options.help_text = parser.helpText().replace(QStringLiteral("<executable_name>"), QStringLiteral("quor"));
  // ReadStartRequest turns the positional arguments and the --automation flag into the request.
  options.request = quor::ui::ReadStartRequest(parser.positionalArguments(), parser.isSet(automation));
  return options;
}

QStringList Arguments(int argc, char** argv) {
  QStringList arguments;
  // Each argument is decoded with the local 8-bit encoding, the way the shell passed it.
  for (int i = 0; i < argc; ++i) arguments.append(QString::fromLocal8Bit(argv[i]));
  return arguments;
}

int Serve(QApplication& application) {
  // The service shows no window, so closing the last window must not end the event loop.
  application.setQuitOnLastWindowClosed(false);
  quor::ui::AutomationService service;
  // Returns exit status 1 when the service cannot register.
  if (!service.Register()) return 1;
  return QApplication::exec();
}

int Edit(const QString& project) {
  // QPointer turns null if the splash window is deleted while the project loads, so each later use
  // checks it first.
  QPointer<quor::ui::SplashWindow> splash = new quor::ui::SplashWindow;
  splash->show();
  // Paints the splash at once, before the main window is built and a project is loaded while no
  // event loop is running yet.
  splash->repaint();
  quor::ui::MainWindow window;
  if (!project.isEmpty()) {
    window.OpenProjectFile(project);
    // The splash is asked to close only after a project was opened. With no project, it stays
    // until the event loop ends and is closed below.
    if (splash) splash->CloseSoon();
  }
  window.show();
  const int status = QApplication::exec();
  if (splash) splash->close();
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  quor::SetUpHeapForCompute();
  // These names are set through QCoreApplication's static functions before any application object
  // exists. QSettings uses them to find its storage.
  QCoreApplication::setOrganizationName(QStringLiteral("Tolv-Quor"));
  QCoreApplication::setApplicationName(QStringLiteral("quor"));
  QCoreApplication::setApplicationVersion(QString::fromStdString(quor::QuorVersion()));
  const Options options = ReadOptions(Arguments(argc, argv));
  // The order of checks is a parse error (exit status 2), then --help, then --version, each ending
  // before QApplication is created.
  if (!options.error.isEmpty()) {
    std::cerr << "quor: " << options.error.toStdString() << "\nRun with --help for more information.\n";
    return 2;
  }
  if (options.help) {
    std::cout << options.help_text.toStdString();
    return 0;
  }
  if (options.version) {
    std::cout << "quor " << quor::QuorVersion() << "\n";
    return 0;
  }
  // Qt requires this attribute to be set before the QApplication object is constructed.
  QApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication application(argc, argv);
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/quor/quor.svg")));
  QApplication::setDesktopFileName(QStringLiteral("org.quor.Editor"));
  return options.request.automation ? Serve(application) : Edit(options.request.project);
}
