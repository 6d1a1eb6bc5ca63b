// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/ui/compute_stepper.h"

namespace quor::ui {

ComputeStepper::ComputeStepper(std::function<bool()> step, QObject* parent) : QObject(parent), step_(std::move(step)) {
  // No delay between steps is needed: a zero timer still lets every pending event run in between.
  timer_.setInterval(0);
  connect(&timer_, &QTimer::timeout, this, &ComputeStepper::Tick);
}

void ComputeStepper::Start() { timer_.start(); }

void ComputeStepper::Tick() {
  if (step_()) return;
  timer_.stop();
  emit Finished();
}

}  // namespace quor::ui
