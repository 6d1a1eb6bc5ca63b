// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/ui/background_work.h"

namespace quor::ui {

// The destructor waits for any running work because the work's lambda may hold pointers into the
// object that owns this BackgroundWork.
BackgroundWork::~BackgroundWork() { Abandon(); }

// Abandon comes first so that an earlier run has ended before stop_ and progress_ are reset;
// otherwise it could still write into them.
void BackgroundWork::Start(std::function<void(BackgroundWork&)> work) {
  Abandon();
  stop_ = false;
  progress_ = 0;
  future_ = std::async(std::launch::async, [this, work = std::move(work)] { work(*this); });
}

bool BackgroundWork::Ended(std::chrono::milliseconds wait) {
  if (!future_.valid()) return true;
  if (future_.wait_for(wait) != std::future_status::ready) return false;
  // The future is moved out before get(), so Running turns false even when get() rethrows what the
  // work raised.
  std::future<void> ended = std::move(future_);
  ended.get();
  return true;
}

void BackgroundWork::Abandon() {
  if (!future_.valid()) return;
  stop_ = true;
  future_.wait();
  future_ = {};
}

}  // namespace quor::ui
