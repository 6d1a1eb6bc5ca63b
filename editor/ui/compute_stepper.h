// SPDX-License-Identifier: GPL-3.0-or-later
// Drives a compute from the event loop: one bounded step per timer tick, so that windows repaint and
// Cancel is served between steps. The one place that knows how a compute is advanced.
#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

namespace quor::ui {

class ComputeStepper : public QObject {
  Q_OBJECT

 public:
  // `step` runs one step and answers false once the compute has ended.
  explicit ComputeStepper(std::function<bool()> step, QObject* parent = nullptr);

  void Start();
  bool Running() const { return timer_.isActive(); }

 signals:
  void Finished();

 private:
  void Tick();

  std::function<bool()> step_;
  QTimer timer_;
};

}  // namespace quor::ui
