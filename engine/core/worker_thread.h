// One thread kept for a compute's work ahead, so that each piece of work does not pay for starting a
// thread of its own, a good part of what one evaluation takes.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

namespace quor {

class WorkerThread {
 public:
  WorkerThread();
  // Runs the pieces still given, then ends the thread.
  ~WorkerThread();
  WorkerThread(const WorkerThread&) = delete;
  WorkerThread& operator=(const WorkerThread&) = delete;

  // Runs `work` on the thread after the pieces given before it; its result (or exception) comes out of
  // the future.
  template <class Work>
  auto Run(Work work) -> std::future<decltype(work())> {
    auto task = std::make_shared<std::packaged_task<decltype(work())()>>(std::move(work));
    std::future<decltype(work())> result = task->get_future();
    Post([task] { (*task)(); });
    return result;
  }

 private:
  void Post(std::function<void()> piece);
  void Serve();

  std::mutex mutex_;
  std::condition_variable posted_;
  std::deque<std::function<void()>> pending_;
  bool ending_ = false;
  std::thread thread_;
};

}  // namespace quor
