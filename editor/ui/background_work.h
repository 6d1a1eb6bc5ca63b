// SPDX-License-Identifier: GPL-3.0-or-later
// One piece of a window's work run on a thread of its own: the window's timer asks whether it has ended
// and how far it got, and can ask it to stop early. The work reports its progress and looks at the stop
// request between its items.
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <future>

namespace quor::ui {

class BackgroundWork {
 public:
  BackgroundWork() = default;
  ~BackgroundWork();
  BackgroundWork(const BackgroundWork&) = delete;
  BackgroundWork& operator=(const BackgroundWork&) = delete;

  void Start(std::function<void(BackgroundWork&)> work);
  // Started and not yet collected by Ended.
  bool Running() const { return future_.valid(); }
  // Waits at most `wait` for the work; true once it has ended, raising what it raised.
  bool Ended(std::chrono::milliseconds wait);
  // Asks the work to stop at its next item; Ended tells when it has.
  void AskStop() { stop_ = true; }
  // Asks the work to stop and waits for it, dropping what it raised.
  void Abandon();

  // For the work itself.
  bool StopAsked() const { return stop_; }
  void SetProgress(std::size_t done) { progress_ = done; }
  std::size_t Progress() const { return progress_; }

 private:
  std::future<void> future_;
  std::atomic<bool> stop_ = false;
  std::atomic<std::size_t> progress_ = 0;
};

}  // namespace quor::ui
