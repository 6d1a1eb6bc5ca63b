// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/ui/automation_service.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMetaType>
#include <QDBusServiceWatcher>
#include <QFileInfo>
#include <QProgressDialog>
#include <QTimer>

#include <exception>
#include <iostream>

#include "editor/compute/compute_driver.h"
#include "editor/compute/quor.h"
#include "editor/render/record_files.h"
#include "editor/ui/compute_stepper.h"
#include "editor/ui/main_window.h"
#include "editor/ui/message_boxes.h"
#include "editor/ui/quor_adaptor.h"
#include "editor/ui/results_pane.h"
#include "engine/core/error.h"
#include "engine/model/model_data.h"

namespace quor::ui {

namespace {

// Every error reply that Guarded sends uses this D-Bus error name.
const QString kErrorName = QStringLiteral("org.quor.Editor.Error");

std::string Text(const QString& text) { return text.toStdString(); }

// The host's arguments are packed in the field order folder, file, start, end, hide.
PlanProject Plan(const QString& folder, const QString& file, double start, const QString& end, bool hide) {
  return {Text(folder), Text(file), start, Text(end), hide};
}

}  // namespace

AutomationService::AutomationService() : quor_(std::make_unique<Quor>(notifier_)) {
  // The type must be registered with the D-Bus type system before the adaptor, which is parented
  // to this object, can receive displayOutput_NIMBOPLAN's list of string lists.
  qDBusRegisterMetaType<QList<QStringList>>();
  new QuorAdaptor(this);
  QuorEvents events;
  // Quor's callbacks are forwarded to D-Bus callers as Qt signals.
  events.StatusMessage = [this](const std::string& message, bool flash) {
    emit StatusMessage(QString::fromStdString(message), flash);
  };
  events.ComputeStatus = [this](float percent) { emit ComputeStatus(percent); };
  events.ComputeComplete = [this] {
    emit ComputeComplete();
    CloseComputeProgress();
    // The zero-delay timer shows the editor from the event loop, after this callback has returned
    // into Quor.
    if (quor_->DisplayOutput()) QTimer::singleShot(0, this, [this] { ShowEditor(MainWindow::kTablesTab); });
  };
  quor_->SetEvents(std::move(events));
  QuorFrontEnd front_end;
  // Record files and results are found from the project's own folder, wherever the host runs.
  front_end.ProjectOpened = [](ModelData& project, const std::string& pathname) {
    // absolutePath of the project file is its folder, so "/home/p/proj.qpf" gives "/home/p".
    const QString folder = QFileInfo(QString::fromStdString(pathname)).absolutePath();
    render::ResolveRecordFiles(project, Text(folder));
    project.SetWorkingFolder(Text(folder));
  };
  // Only a compute that is not hidden reports its progress; its first report shows the progress window.
  front_end.ComputeWindowChanged = [this](const ComputeDriver& compute) {
    if (!progress_) ShowComputeProgress();
    progress_->setLabelText(QString::fromStdString(compute.LatelyDoing()));
    progress_->setValue(compute.ProgressValue());
  };
  front_end.ComputeStarted = [this] { stepper_->Start(); };
  quor_->SetFrontEnd(std::move(front_end));
  // stepper_ is assigned here, before any compute can start, so ComputeStarted always finds it.
  stepper_ = new ComputeStepper([this] { return quor_->StepCompute(); }, this);
  // A compute that failed or was cancelled raises no ComputeComplete; its progress window goes too.
  connect(stepper_, &ComputeStepper::Finished, this, &AutomationService::CloseComputeProgress);

  callers_ = new QDBusServiceWatcher(this);
  callers_->setConnection(QDBusConnection::sessionBus());
  callers_->setWatchMode(QDBusServiceWatcher::WatchForUnregistration);
  // Each caller's bus name is watched. When the last one leaves the bus, the server quits.
  connect(callers_, &QDBusServiceWatcher::serviceUnregistered, this, [this](const QString& caller) {
    callers_->removeWatchedService(caller);
    if (callers_->watchedServices().isEmpty()) QCoreApplication::quit();
  });
}

AutomationService::~AutomationService() {
  if (editor_) delete editor_.data();
}

// Returns false, with the reason on standard error, when there is no session bus or when the
// object or the service name cannot be registered.
bool AutomationService::Register() {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) {
    std::cerr << "quor: no session bus: " << Text(bus.lastError().message()) << "\n";
    return false;
  }
  if (!bus.registerObject(kObjectPath, this) || !bus.registerService(kServiceName)) {
    std::cerr << "quor: cannot register " << Text(kServiceName) << ": " << Text(bus.lastError().message()) << "\n";
    return false;
  }
  // Without its bus no host can reach the server again.
  bus.connect(QString(), QStringLiteral("/org/freedesktop/DBus/Local"), QStringLiteral("org.freedesktop.DBus.Local"),
              QStringLiteral("Disconnected"), this, SLOT(OnBusLost()));
  return true;
}

void AutomationService::OnBusLost() { QCoreApplication::quit(); }

// Direct calls, not from D-Bus, are not tracked. The contains check keeps each caller in the
// watcher once.
void AutomationService::WatchCaller() {
  if (!calledFromDBus()) return;
  const QString caller = message().service();
  if (!callers_->watchedServices().contains(caller)) callers_->addWatchedService(caller);
}

template <typename Action>
void AutomationService::Guarded(Action&& action) {
  WatchCaller();
  try {
    action();
  } catch (const Error& error) {
    if (calledFromDBus()) sendErrorReply(kErrorName, QString::fromStdString(error.description));
  } catch (const std::exception& error) {
    if (calledFromDBus()) sendErrorReply(kErrorName, QString::fromLocal8Bit(error.what()));
  }
}

// Not guarded: an exception from Quor leaves this slot as it is.
QString AutomationService::GetProjectName() {
  WatchCaller();
  return QString::fromStdString(quor_->GetProjectName());
}

void AutomationService::openProject(const QString& strPathName) {
  Guarded([&] { quor_->openProject(Text(strPathName)); });
}

void AutomationService::createProject(const QString& strPathName) {
  Guarded([&] { quor_->createProject(Text(strPathName)); });
}

void AutomationService::SaveProject() {
  Guarded([&] { quor_->SaveProject(); });
}

QString AutomationService::QuorVersion() {
  WatchCaller();
  return QString::fromStdString(quor_->QuorVersion());
}

void AutomationService::cancelCompute() {
  Guarded([&] { quor_->cancelCompute(); });
}

// The compute only starts here and returns: the event loop steps it (ComputeStarted), and the host waits
// for ComputeComplete.
void AutomationService::Compute(bool blnHideCompute) {
  Guarded([&] { quor_->Compute(blnHideCompute); });
}

// The plan computes open and fill the project and compute it in one member; they run once the call has
// been answered, and report a failure as a status message.
void AutomationService::Compute_NimboPlan_Historical(const QString& QuorProjectFolder, const QString& QuorProjectFile,
                                                     bool blnDisplayOutput, bool blnHideCompute) {
  WatchCaller();
  // The QString references would dangle once the slot returns, so the lambda copies them. Only
  // Error is caught, and the host sees it as a StatusMessage, not as an error reply.
  QTimer::singleShot(0, this, [=, this] {
    try {
      quor_->Compute_NimboPlan_Historical(Text(QuorProjectFolder), Text(QuorProjectFile), blnDisplayOutput,
                                          blnHideCompute);
    } catch (const Error& error) {
      emit StatusMessage(QString::fromStdString(error.description), false);
    }
  });
}

void AutomationService::Compute_NimboPlan(const QString& QuorProjectFolder, const QString& QuorProjectFile,
                                          double StartDateTime, const QString& EndDateTime,
                                          const QString& strFlowRegimeName, const QString& InputRKV_Txt_File,
                                          const QString& OutputRKVFile, const QString& RkvPathNameFlow,
                                          const QString& RkvPathNameStageRating, bool blnHideCompute) {
  WatchCaller();
  // The plan and the regime are built now, so that the deferred lambda holds copies.
  const PlanProject plan = Plan(QuorProjectFolder, QuorProjectFile, StartDateTime, EndDateTime, blnHideCompute);
  const HostRegime regime{Text(strFlowRegimeName), Text(InputRKV_Txt_File), Text(RkvPathNameFlow),
                          Text(RkvPathNameStageRating)};
  QTimer::singleShot(0, this, [=, this] {
    try {
      quor_->Compute_NimboPlan(plan, regime, Text(OutputRKVFile));
    } catch (const Error& error) {
      emit StatusMessage(QString::fromStdString(error.description), false);
    }
  });
}

void AutomationService::displayOutput_NIMBOPLAN(const QString& QuorProjectFolder, const QString& QuorProjectFile,
                                                double StartDateTime, const QString& EndDateTime,
                                                const QList<QStringList>& ArrRegimeInfo, bool blnHideCompute) {
  WatchCaller();
  std::vector<HostRegime> regimes;
  for (const QStringList& row : ArrRegimeInfo) {
    // A row without exactly four strings rejects the whole call with InvalidArgs, and nothing is
    // scheduled. A row of three strings is already enough for this.
    if (row.size() != 4) {
      sendErrorReply(QDBusError::InvalidArgs,
                     QStringLiteral("ArrRegimeInfo: each row holds identifier, record file, flow pathname and "
                                    "stage pathname"));
      return;
    }
    regimes.push_back({Text(row.at(0)), Text(row.at(1)), Text(row.at(2)), Text(row.at(3))});
  }
  const PlanProject plan = Plan(QuorProjectFolder, QuorProjectFile, StartDateTime, EndDateTime, blnHideCompute);
  QTimer::singleShot(0, this, [=, this] {
    try {
      quor_->displayOutput_NIMBOPLAN(plan, regimes);
    } catch (const Error& error) {
      emit StatusMessage(QString::fromStdString(error.description), false);
    }
  });
}

void AutomationService::ShowComputeProgress() {
  if (!progress_) {
    // The dialog is built once per opening. WA_DeleteOnClose makes CloseComputeProgress delete it.
    // Auto close and auto reset are off, so reaching 100 neither hides nor resets it;
    // ComputeComplete or Finished closes it. Cancel cancels the compute.
    progress_ = new QProgressDialog;
    progress_->setAttribute(Qt::WA_DeleteOnClose);
    progress_->setWindowTitle(kApplicationTitle);
    progress_->setRange(0, 100);
    progress_->setAutoClose(false);
    progress_->setAutoReset(false);
    connect(progress_, &QProgressDialog::canceled, this, [this] { quor_->cancelCompute(); });
  }
  // Each showing starts from zero.
  progress_->setValue(0);
  progress_->show();
  progress_->raise();
  progress_->activateWindow();
}

void AutomationService::CloseComputeProgress() {
  if (progress_) progress_->close();
}

void AutomationService::displayApplication() {
  WatchCaller();
  // Without a project there is nothing to show, so the host is told through StatusMessage rather
  // than an error reply.
  if (!quor_->Project()) {
    emit StatusMessage(QStringLiteral("Error: No project loaded."), false);
    return;
  }
  QTimer::singleShot(0, this, [this] { ShowEditor(MainWindow::kPropertiesTab); });
}

void AutomationService::editAlternative() {
  WatchCaller();
  if (!quor_->Project()) {
    emit StatusMessage(QStringLiteral("Error: No project loaded."), false);
    return;
  }
  QTimer::singleShot(0, this, [this] { ShowEditor(MainWindow::kRelationshipsTab); });
}

MainWindow* AutomationService::Editor() const { return editor_; }

bool AutomationService::HasEditor() const { return editor_ && editor_->isVisible(); }

// Shown once the call has been answered: its question must not hold the host's call open.
void AutomationService::ShowEditor(int tab) {
  // A visible editor is not reshown and the tab is ignored. Only a Yes answer closes it.
  if (HasEditor()) {
    if (ShowMessage(editor_, kApplicationTitle + QStringLiteral(" is already open. Do you wish to close it?"),
                    kApplicationTitle + QStringLiteral(" loaded."), QMessageBox::Question,
                    QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes) {
      closeApplication();
    }
    return;
  }
  emit StatusMessage(QStringLiteral("Starting QuorEditor"), false);
  if (!editor_) {
    // The window is built once; WA_DeleteOnClose deletes it when it is closed.
    editor_ = new MainWindow(quor_.get());
    editor_->setAttribute(Qt::WA_DeleteOnClose);
  }
  const auto project = quor_->Project();
  editor_->SetModelData(project, QString::fromStdString(quor_->ProjectPathname()));
  editor_->SelectTab(static_cast<MainWindow::Tab>(tab));
  // Only the Tables tab reflects NIMBO output, and it hides the menus only when DisplayOutput is
  // set. Results come from the last output XML and are cleared when there is no compute or it
  // wrote no file.
  if (tab == MainWindow::kTablesTab) {
    editor_->SetIsNimboOutput(quor_->DisplayOutput());
    if (quor_->DisplayOutput()) editor_->HideMenus();
    const ComputeDriver* compute = quor_->ComputeWindow();
    if (compute == nullptr || compute->LastOutputXMLFilename().empty()) {
      editor_->Results().Clear();
    } else {
      editor_->Results().ShowDocument(QString::fromStdString(compute->LastOutputXMLFilename()));
    }
  } else {
    // Every other tab resets the NIMBO output flag.
    editor_->SetIsNimboOutput(false);
  }
  editor_->show();
  editor_->raise();
  editor_->activateWindow();
  emit StatusMessage(QStringLiteral("QuorEditor Started"), false);
}

void AutomationService::closeApplication() {
  WatchCaller();
  if (!HasEditor()) return;
  // The close is queued, so it runs after this call returns.
  QMetaObject::invokeMethod(editor_, &QWidget::close, Qt::QueuedConnection);
  emit StatusMessage(QStringLiteral("Closing QuorEditor"), false);
}

}  // namespace quor::ui
