// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/ui/compute_window.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "editor/compute/compute_driver.h"
#include "editor/ui/compute_stepper.h"
#include "editor/ui/message_boxes.h"

namespace quor::ui {

ComputeWindow::ComputeWindow(QWidget* parent, ModelData& model, Notifier& notifier, const QString& project_name)
    : QDialog(parent) {
  setWindowTitle(kApplicationTitle);
  setObjectName("frmCanceller");
  ComputeEvents events;
  // Status messages from the driver are re-emitted as this window's signal, and each display
  // change updates the label and the bar.
  events.StatusMessage = [this](const std::string& message, bool flash) {
    emit StatusMessage(QString::fromStdString(message), flash);
  };
  events.DisplayChanged = [this] { ShowProgress(); };
  // The driver must exist before the stepper, whose step function calls it; the stepper is a child
  // of the window and is deleted with it.
  driver_ = std::make_unique<ComputeDriver>(model, notifier, std::move(events));
  driver_->SetProjectName(project_name.toStdString());
  stepper_ = new ComputeStepper([this] { return driver_->Step(); }, this);
  // When Step answers false, the stepper stops its timer and emits Finished; accept closes the
  // dialog and ends exec.
  connect(stepper_, &ComputeStepper::Finished, this, &QDialog::accept);

  progress_ = new QProgressBar;
  progress_->setObjectName("ProgressBar1");
  progress_->setRange(0, 100);
  lately_doing_ = new QLabel;
  lately_doing_->setObjectName("lblLatelyDoing");
  lately_doing_->setMinimumWidth(360);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"));
  cancel->setObjectName("Command1");
  connect(cancel, &QPushButton::clicked, this, &ComputeWindow::CancelByUser);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(progress_);
  layout->addWidget(lately_doing_);
  layout->addWidget(cancel, 0, Qt::AlignRight);
}

ComputeWindow::~ComputeWindow() = default;

int ComputeWindow::exec() {
  // The timer starts before the modal loop begins, and its first tick runs once that loop handles
  // events, so the window is up while the compute works.
  stepper_->Start();
  return QDialog::exec();
}

void ComputeWindow::CancelByUser() {
  // A cancel is not passed on once the driver has unloaded.
  if (!driver_->Unloaded()) driver_->CancelByUser();
}

// The close box cancels; the window itself closes only when the compute has unloaded.
void ComputeWindow::reject() { CancelByUser(); }

void ComputeWindow::ShowProgress() {
  // This runs from the driver's DisplayChanged callback, within a step, and reads the driver's
  // current text and value.
  lately_doing_->setText(QString::fromStdString(driver_->LatelyDoing()));
  progress_->setValue(driver_->ProgressValue());
}

bool ComputeWindow::AllOK() const { return driver_->AllOK(); }
QString ComputeWindow::ErrorMessage() const { return QString::fromStdString(driver_->ErrorMessage()); }
QString ComputeWindow::LastOutputXMLFilename() const {
  return QString::fromStdString(driver_->LastOutputXMLFilename());
}
QString ComputeWindow::LastSummaryDataXMLFilename() const {
  return QString::fromStdString(driver_->LastSummaryDataXMLFilename());
}

}  // namespace quor::ui
