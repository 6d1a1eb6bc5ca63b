// SPDX-License-Identifier: GPL-3.0-or-later
// The compute window: a progress bar, a line that says what is being done and Cancel, over one compute
// of the project. Shown modally, so nothing of the document changes while it runs.
#pragma once

#include <QDialog>

#include <memory>

class QLabel;
class QProgressBar;

namespace quor {
class ComputeDriver;
class ModelData;
class Notifier;
}  // namespace quor

namespace quor::ui {

class ComputeStepper;

class ComputeWindow : public QDialog {
  Q_OBJECT

 public:
  ComputeWindow(QWidget* parent, ModelData& model, Notifier& notifier, const QString& project_name);
  ~ComputeWindow() override;

  // Starts the compute when the window is shown; the window closes itself when the compute ends.
  int exec() override;
  // Stops the compute at the end of its current step, as the Cancel button does.
  void CancelByUser();

  bool AllOK() const;
  QString ErrorMessage() const;
  QString LastOutputXMLFilename() const;
  QString LastSummaryDataXMLFilename() const;

 signals:
  void StatusMessage(const QString& message, bool flash);

 protected:
  void reject() override;

 private:
  void ShowProgress();

  std::unique_ptr<ComputeDriver> driver_;
  ComputeStepper* stepper_ = nullptr;
  QLabel* lately_doing_ = nullptr;
  QProgressBar* progress_ = nullptr;
};

}  // namespace quor::ui
