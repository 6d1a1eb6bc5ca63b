// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's project lifecycle: new, open, recent projects, save, save as, close and recalculate.
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>

#include <exception>

#include "editor/compute/quor.h"
#include "editor/render/record_files.h"
#include "editor/ui/compute_window.h"
#include "editor/ui/main_window.h"
#include "editor/ui/message_boxes.h"
#include "engine/core/error.h"
#include "engine/model/model_data.h"

namespace quor::ui {

namespace {

const QString kOpenFilter = QStringLiteral("Quor files (*.quor)");
const QString kSaveFilter = QStringLiteral("Quor files (*.quor)");
const QString kProjectSuffix = QStringLiteral("quor");

// Engine texts break their lines with a carriage return.
QString ErrorText(const std::exception& error) {
  const auto* quor_error = dynamic_cast<const Error*>(&error);
  const QString text =
      quor_error != nullptr ? QString::fromStdString(quor_error->description) : QString::fromLocal8Bit(error.what());
  // Exceptions other than engine errors are decoded from the local 8-bit encoding. Every carriage
  // return becomes a line feed, so "a\rb" shows on two lines.
  return QString(text).replace('\r', '\n');
}

}  // namespace

MainWindow::CloseAnswer MainWindow::QueryCloseProject() {
  CloseAnswer answer;
  // With no project loaded, the default answer is returned unchanged.
  if (!ProjectLoaded()) return answer;
  const QString pathname = QString::fromStdString(holder_->ProjectPathname());
  // A project without a pathname is only asked whether to proceed, and any answer but OK cancels
  // the close.
  if (pathname.isEmpty()) {
    answer.cancel = ShowMessage(this,
                                QStringLiteral("Have you saved your work? Any unsaved changes will be lost.  Proceed "
                                               "with close project?"),
                                kApplicationTitle + QStringLiteral("  Close project"), QMessageBox::Question,
                                QMessageBox::Ok | QMessageBox::Cancel) != QMessageBox::Ok;
    return answer;
  }
  // For a saved project: Yes writes it and cancels the close if the write fails, No discards the
  // changes, and Cancel or the close box cancels.
  switch (ShowMessage(this, QStringLiteral("Save your changes?"), kApplicationTitle + QStringLiteral("  Save Data"),
                      QMessageBox::Question, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)) {
    case QMessageBox::Yes:
      // The current working folder goes into the project before writing, so it is saved with it.
      holder_->Project()->SetWorkingFolder(WorkingFolder().toStdString());
      answer.saved = WriteProject(pathname);
      answer.cancel = !answer.saved;
      if (answer.saved) SetMessage(QStringLiteral("File saved to ") + pathname, false);
      break;
    case QMessageBox::No:
      break;
    default:
      answer.cancel = true;
  }
  return answer;
}

// A failed write leaves the file as it was (it is replaced only once complete) and tells why.
bool MainWindow::WriteProject(const QString& pathname) {
  try {
    // Any exception from the write becomes a message box and a failure line in the status bar,
    // instead of leaving this method.
    holder_->Project()->WriteTo(pathname.toStdString());
    return true;
  } catch (const std::exception& error) {
    ShowMessage(this, QStringLiteral("Unable to save ") + pathname + QStringLiteral("\n\n") + ErrorText(error),
                kApplicationTitle, QMessageBox::Critical);
    SetMessage(QStringLiteral("Not saved: ") + ErrorText(error), true);
    return false;
  }
}

void MainWindow::New() {
  // Edits are stored before the close question, so answering Yes saves them.
  StoreEdits();
  if (QueryCloseProject().cancel) return;
  SetModelData(std::make_shared<ModelData>(), QString());
  EnableOutputMenus(true);
}

// The new file is read, its record files are resolved against its own folder, and it is made
// current, all before the open project is offered for closing. A read failure or a Cancel leaves
// the current project in place.
bool MainWindow::OpenProjectFile(const QString& pathname) {
  auto document = std::make_shared<ModelData>();
  try {
    document->ReadFrom(pathname.toStdString());
    render::ResolveRecordFiles(*document, QFileInfo(pathname).absolutePath().toStdString());
    document->MakeCurrentModelDoc();
  } catch (const std::exception& error) {
    ShowMessage(this, QStringLiteral("Unable to open ") + pathname + QStringLiteral("\n\n") + ErrorText(error),
                kApplicationTitle, QMessageBox::Critical);
    return false;
  }
  if (QueryCloseProject().cancel) return false;
  SetModelData(std::move(document), pathname);
  EnableOutputMenus(true);
  return true;
}

void MainWindow::Open() {
  StoreEdits();
  // The chooser starts at the open project's pathname, if a project is loaded.
  const QString start = ProjectLoaded() ? QString::fromStdString(holder_->ProjectPathname()) : QString();
  const QString file = dialogs_.open(this, QStringLiteral("Open project file"), start, kOpenFilter, kProjectSuffix);
  if (file.isEmpty()) return;
  if (OpenProjectFile(file)) AddRecentProject(file);
}

void MainWindow::OpenRecentProject(int number) {
  // Items are numbered from 1, and captions read "&N path", so mid(3) strips the "&N " of a
  // one-digit N: "&2 /p/a.quor" gives "/p/a.quor".
  const QString caption = menus_.recent_items[static_cast<std::size_t>(number - 1)]->text();
  const QString pathname = caption.mid(3);
  SetMessage(QStringLiteral("Checking for ") + pathname, false);
  if (QFileInfo::exists(pathname)) {
    StoreEdits();
    OpenProjectFile(pathname);
    return;
  }
  // A file that no longer exists is warned about and dropped from the recent list.
  ShowWarning(this, QStringLiteral("File not found: ") + pathname);
  SetMessage(QString(), false);
  RemoveRecentProject(pathname);
}

bool MainWindow::Save() {
  // A project that was never saved has no pathname, so Save goes to Save As.
  if (holder_->ProjectPathname().empty()) return SaveAs();
  const QString pathname = QString::fromStdString(holder_->ProjectPathname());
  // Focus is taken off any field being edited before the edits are stored.
  tabs_->setFocus();
  StoreEdits();
  SetMessage(QStringLiteral("Saving to ") + pathname, false);
  holder_->Project()->SetWorkingFolder(WorkingFolder().toStdString());
  if (!WriteProject(pathname)) return false;
  AddRecentProject(pathname);
  SetMessage(QStringLiteral("File saved to ") + pathname, false);
  return true;
}

bool MainWindow::SaveAs() {
  if (!ProjectLoaded()) return false;
  tabs_->setFocus();
  StoreEdits();
  const QString folder = WorkingFolder();
  // The dialog starts at the current pathname only when the working folder exists; otherwise it
  // starts at the folder path itself.
  const QString start = QDir(folder).exists() ? QString::fromStdString(holder_->ProjectPathname()) : QString();
  const QString file = dialogs_.save(this, QStringLiteral("Save model file as"), start.isEmpty() ? folder : start,
                                     kSaveFilter, kProjectSuffix);
  if (file.isEmpty()) return false;
  SetMessage(QStringLiteral("Saving to ") + file + QStringLiteral("..."), false);
  const std::string previous = holder_->ProjectPathname();
  // The new pathname is set before the working folder is read and stored again. The previous
  // pathname is kept so that a failed write restores both the pathname and the stored working
  // folder.
  holder_->SetProject(holder_->Project(), file.toStdString());
  holder_->Project()->SetWorkingFolder(WorkingFolder().toStdString());
  if (!WriteProject(file)) {
    holder_->SetProject(holder_->Project(), previous);
    holder_->Project()->SetWorkingFolder(WorkingFolder().toStdString());
    return false;
  }
  SetMessage(QStringLiteral("File saved to ") + file, false);
  pathname_->setText(file);
  working_folder_->setText(WorkingFolder());
  AddRecentProject(file);
  RefreshWindow();
  EnableOutputMenus(true);
  return true;
}

// An empty list hides the submenu rather than leave one item without a caption in it.
void MainWindow::ShowRecentProjects() {
  const QStringList& entries = recent_.Entries();
  // Slots beyond the entries are hidden and blanked. With two entries, items 1 and 2 read "&1 a"
  // and "&2 b" and the rest are hidden.
  for (int i = 0; i < RecentProjects::kMaximum; ++i) {
    QAction* item = menus_.recent_items[static_cast<std::size_t>(i)];
    item->setVisible(i < entries.size());
    item->setText(i < entries.size() ? QStringLiteral("&%1 %2").arg(i + 1).arg(entries.at(i)) : QString());
  }
  menus_.recent_projects->menuAction()->setVisible(!entries.isEmpty());
  menus_.recent_projects_separator->setVisible(!entries.isEmpty());
}

void MainWindow::AddRecentProject(const QString& pathname) {
  recent_.Add(pathname);
  ShowRecentProjects();
  // The list is saved after every add and every remove.
  recent_.Save();
}

void MainWindow::RemoveRecentProject(const QString& pathname) {
  recent_.Remove(pathname);
  ShowRecentProjects();
  recent_.Save();
}

void MainWindow::Recalculate() {
  if (!ProjectLoaded()) return;
  // Checks run in order: the relationship (a beep only), then the stored edits, then the flow
  // regimes, which switch to the properties tab when they fail.
  if (!ValidateRelationship()) {
    QApplication::beep();
    return;
  }
  StoreEdits();
  if (!ValidateFlowRegimes()) {
    SelectTab(kPropertiesTab);
    return;
  }
  // The question repeats while the project stays unnamed, so a Save As that is cancelled or fails
  // brings it back. Only Save (button 1) goes on; Cancel or the close box (0) returns.
  while (holder_->GetProjectName().empty()) {
    if (MsgCstm(this, QStringLiteral("Please save your project before continuing with Recalculate."),
                {QStringLiteral("Save"), QStringLiteral("Cancel")}, QStringLiteral("Warning"),
                MessageIcon::Exclamation) != 1) {
      return;
    }
    SaveAs();
  }
  ComputeWindow compute(this, *holder_->Project(), notifier_, QString::fromStdString(holder_->GetProjectName()));
  // Status messages from the compute window reach the status line while it runs modally.
  connect(&compute, &ComputeWindow::StatusMessage, this, &MainWindow::SetMessage);
  compute.exec();
  // On success the output is shown and both pathnames are kept for Show Results and Show Data
  // Summary. On failure both are cleared, so those commands do nothing.
  if (compute.AllOK()) {
    ShowDocument(compute.LastOutputXMLFilename());
    last_summary_ = compute.LastSummaryDataXMLFilename();
    last_output_ = compute.LastOutputXMLFilename();
  } else {
    last_output_.clear();
    last_summary_.clear();
    SetMessage(compute.ErrorMessage(), true);
  }
  EnableOutputMenus(true);
}

}  // namespace quor::ui
