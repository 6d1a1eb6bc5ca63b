#include "engine/core/worker_thread.h"

namespace quor {

WorkerThread::WorkerThread() : thread_([this] { Serve(); }) {}

WorkerThread::~WorkerThread() {
  {
    const std::lock_guard lock(mutex_);
    ending_ = true;
  }
  posted_.notify_one();
  thread_.join();
}

void WorkerThread::Post(std::function<void()> piece) {
  {
    const std::lock_guard lock(mutex_);
    pending_.push_back(std::move(piece));
  }
  posted_.notify_one();
}

// Pieces posted before the end are still run, so that no future is left without its result.
void WorkerThread::Serve() {
  for (;;) {
    std::function<void()> piece;
    {
      std::unique_lock lock(mutex_);
      posted_.wait(lock, [this] { return ending_ || !pending_.empty(); });
      if (pending_.empty()) return;
      piece = std::move(pending_.front());
      pending_.pop_front();
    }
    piece();
  }
}

}  // namespace quor
