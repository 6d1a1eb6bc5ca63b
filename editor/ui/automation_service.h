// SPDX-License-Identifier: GPL-3.0-or-later
// The automation object of "quor --automation" on the session bus (org.quor.Editor at /Quor): the members
// and events of the automation class for a host, the editor window shown when the host asks.
#pragma once

#include <QDBusContext>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QStringList>

#include <memory>

#include "editor/ui/message_box_notifier.h"

class QDBusServiceWatcher;
class QProgressDialog;

namespace quor {
class Quor;
}

namespace quor::ui {

class ComputeStepper;
class MainWindow;

inline const QString kServiceName = QStringLiteral("org.quor.Editor");
inline const QString kObjectPath = QStringLiteral("/Quor");

class AutomationService : public QObject, protected QDBusContext {
  Q_OBJECT

 public:
  AutomationService();
  ~AutomationService() override;

  // Registers the object and the service name; false (with the reason on stderr) when the bus refuses.
  bool Register();
  Quor& Automation() { return *quor_; }
  MainWindow* Editor() const;

 public slots:
  QString GetProjectName();
  void openProject(const QString& strPathName);
  void createProject(const QString& strPathName);
  void SaveProject();
  void Compute_NimboPlan_Historical(const QString& QuorProjectFolder, const QString& QuorProjectFile,
                                    bool blnDisplayOutput, bool blnHideCompute);
  void Compute_NimboPlan(const QString& QuorProjectFolder, const QString& QuorProjectFile, double StartDateTime,
                         const QString& EndDateTime, const QString& strFlowRegimeName, const QString& InputRKV_Txt_File,
                         const QString& OutputRKVFile, const QString& RkvPathNameFlow,
                         const QString& RkvPathNameStageRating, bool blnHideCompute);
  void Compute(bool blnHideCompute);
  void cancelCompute();
  QString QuorVersion();
  void displayOutput_NIMBOPLAN(const QString& QuorProjectFolder, const QString& QuorProjectFile, double StartDateTime,
                               const QString& EndDateTime, const QList<QStringList>& ArrRegimeInfo,
                               bool blnHideCompute);
  void displayApplication();
  void editAlternative();
  void closeApplication();

 private slots:
  void OnBusLost();

 signals:
  void StatusMessage(const QString& Message, bool Flash);
  void ComputeStatus(double sngVal);
  void ComputeComplete();

 private:
  // Runs `action`, turning an engine error into the D-Bus error reply of the call.
  template <typename Action>
  void Guarded(Action&& action);
  void WatchCaller();
  void ShowComputeProgress();
  void CloseComputeProgress();
  void ShowEditor(int tab);
  bool HasEditor() const;

  MessageBoxNotifier notifier_;
  std::unique_ptr<Quor> quor_;
  QPointer<MainWindow> editor_;
  QPointer<QProgressDialog> progress_;
  ComputeStepper* stepper_ = nullptr;
  QDBusServiceWatcher* callers_ = nullptr;
};

}  // namespace quor::ui
