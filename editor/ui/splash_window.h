// SPDX-License-Identifier: GPL-3.0-or-later
// The window shown while the editor starts: closes itself after five seconds, at any key, or soon after
// the project has been opened.
#pragma once

#include <QTimer>
#include <QWidget>

namespace quor::ui {

class SplashWindow : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kShowMilliseconds = 5000;
  static constexpr int kCloseSoonMilliseconds = 800;

  SplashWindow();
  // Restarts the timer at 800 ms.
  void CloseSoon();
  int RemainingInterval() const { return timer_.interval(); }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  QTimer timer_;
  bool raised_once_ = false;
};

}  // namespace quor::ui
