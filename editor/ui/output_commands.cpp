// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's output commands: report, results, data summary, array files, printing, the plotter
// and the Help menu.
#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QUrl>
#include <QVBoxLayout>

#include <exception>

#include "editor/compute/quor.h"
#include "editor/ui/about_box.h"
#include "editor/ui/demo_installer.h"
#include "editor/ui/main_window.h"
#include "editor/ui/message_boxes.h"
#include "editor/ui/plotter_launcher.h"
#include "editor/ui/report_document.h"
#include "editor/ui/results_pane.h"
#include "engine/core/data_directory.h"
#include "engine/core/error.h"
#include "engine/model/model_data.h"

namespace quor::ui {

namespace {

// DataDirectory answers a filesystem path, which reaches Qt through std::string.
QString ProgramFolder() { return QString::fromStdString(DataDirectory().string()); }

// Our own guide, installed with the stylesheets and opened with the desktop's viewer.
const QString kQuickStartGuidePath = QStringLiteral("doc/quick-start-guide.html");

}  // namespace

void MainWindow::Report() {
  // Without a loaded project the command does nothing. Otherwise the window's edits are stored
  // into the project first, so the report includes them.
  if (!ProjectLoaded()) return;
  StoreEdits();
  try {
    const auto report = WriteReport(*holder_->Project(), WorkingFolder().toStdString());
    ShowDocument(QString::fromStdString(report.string()));
  } catch (const std::exception& error) {
    // Engine errors carry their text in description; any other exception shows what().
    const auto* quor_error = dynamic_cast<const Error*>(&error);
    ShowMessage(this, quor_error != nullptr ? QString::fromStdString(quor_error->description) : error.what(),
                kApplicationTitle, QMessageBox::Critical);
  }
}

void MainWindow::ShowResults() {
  // last_output_ and last_summary_ are set only by a successful Recalculate and cleared by a
  // failed one, so these commands do nothing until then.
  if (!last_output_.isEmpty()) ShowDocument(last_output_);
}

void MainWindow::ShowDataSummary() {
  if (!last_summary_.isEmpty()) ShowDocument(last_summary_);
}

void MainWindow::ViewArrayFile() {
  // The chooser starts in the Arrays subfolder of the working folder.
  const QString file =
      dialogs_.open(this, QStringLiteral("Open array file"), QDir(WorkingFolder()).filePath(QStringLiteral("Arrays")),
                    QStringLiteral("XML files (*.xml)"), QStringLiteral("xml"));
  if (!file.isEmpty()) ShowDocument(file);
}

void MainWindow::Print() {
  // The printer is shared and captured by the completion callback, so it stays alive until
  // results_ reports back, which may be after Print has returned.
  auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
  QPrintDialog dialog(printer.get(), this);
  if (dialog.exec() != QDialog::Accepted) return;
  results_->Print(*printer, [this, printer](bool printed) {
    // The second argument marks the message as a failure when nothing was printed.
    SetMessage(printed ? QStringLiteral("Printed") : QStringLiteral("Nothing was printed"), !printed);
  });
}

void MainWindow::PrintPreview() { results_->Preview(); }

void MainWindow::ActivatePlotter() {
  // The switch names all three launch outcomes; only the two failures show a message.
  switch (ActivatePlotterFor(WorkingFolder())) {
    case PlotterLaunch::kStarted:
      break;
    case PlotterLaunch::kNoArraysFile:
      ShowMessage(this, kNoPlotterOutputMessage, QStringLiteral("Message"), QMessageBox::Information);
      break;
    case PlotterLaunch::kNoPlotter:
      ShowWarning(this, kPlotterMissingMessage);
      break;
  }
}

void MainWindow::ShowQuickStartGuide() {
  // The guide is resolved against the program's data directory, not against the working folder.
  QDesktopServices::openUrl(QUrl::fromLocalFile(QDir(ProgramFolder()).filePath(kQuickStartGuidePath)));
}

void MainWindow::InstallDemonstrationProject() {
  // Steps run in order: installer present, the user's OK, a chosen folder, then the install
  // itself. Any refusal or failure stops the command there.
  const DemoInstaller installer;
  if (!installer.Available()) {
    ShowWarning(this, QStringLiteral("The demonstration project installer is missing from this installation."));
    return;
  }
  if (ShowMessage(this,
                  QStringLiteral("After installing the demonstration project, use the \"File - Open...\" menu\n"
                                 "to open the demonstration project in Tolv-Quor."),
                  kApplicationTitle, QMessageBox::Warning, QMessageBox::Ok | QMessageBox::Cancel) != QMessageBox::Ok) {
    return;
  }
  const QString folder = dialogs_.folder(this, QStringLiteral("Install the demonstration project into"));
  if (folder.isEmpty()) return;
  SetMessage(QStringLiteral("Installing the demonstration project in ") + folder, false);
  QString failure;
  // Install answers the installed project's pathname, or an empty string with the reason left in
  // failure.
  const QString project = installer.Install(folder, failure);
  if (project.isEmpty()) {
    ShowMessage(this, failure, kApplicationTitle, QMessageBox::Critical);
    SetMessage(failure, true);
    return;
  }
  SetMessage(QStringLiteral("Demonstration project installed: ") + project, false);
  if (ShowMessage(this, QStringLiteral("The demonstration project is in %1.\n\nOpen it now?").arg(folder),
                  kApplicationTitle, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes) {
    // Edits are stored before opening. The project joins the recent list only when OpenProjectFile
    // succeeds, which also needs the current project's close question to be answered without
    // Cancel.
    StoreEdits();
    if (OpenProjectFile(project)) AddRecentProject(project);
  }
}

void MainWindow::ViewTerms() {
  QFile licence(QStringLiteral(":/quor/LICENSE"));
  // A licence that fails to open reads as empty, so the window then shows blank text.
  licence.open(QIODevice::ReadOnly | QIODevice::Text);
  QDialog window(this);
  window.setWindowTitle(QStringLiteral("Terms and Conditions for Use"));
  // Widgets placed in the window's layout are reparented to it and destroyed with it when the
  // stack dialog goes out of scope.
  auto* text = new QPlainTextEdit(QString::fromUtf8(licence.readAll()));
  text->setObjectName("txtTerms");
  text->setReadOnly(true);
  text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  // The Close button emits rejected, which closes the window.
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
  connect(buttons, &QDialogButtonBox::rejected, &window, &QDialog::reject);
  auto* layout = new QVBoxLayout(&window);
  layout->addWidget(text);
  layout->addWidget(buttons);
  window.resize(720, 560);
  window.exec();
}

void MainWindow::ShowAbout() {
  AboutBox about(this);
  about.exec();
}

}  // namespace quor::ui
