// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/ui/compute_stepper.h"

#include <QCoreApplication>

namespace quor::ui {

ComputeStepper::ComputeStepper(std::function<bool()> step, QObject* parent) : QObject(parent), step_(std::move(step)) {
  // No delay between steps is needed: a zero timer still lets every pending event run in between.
  timer_.setInterval(0);
  connect(&timer_, &QTimer::timeout, this, &ComputeStepper::Tick);
}

void ComputeStepper::Start() { timer_.start(); }

void ComputeStepper::LetEventsRun() { QCoreApplication::processEvents(); }

void ComputeStepper::Tick() {
  if (stepping_) return;
  stepping_ = true;
  const bool more = step_();
  stepping_ = false;
  if (more) return;
  timer_.stop();
  emit Finished();
}

}  // namespace quor::ui
