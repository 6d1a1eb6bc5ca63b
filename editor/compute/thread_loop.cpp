/*
 * Spreads indexed work over the calling thread and joinable helper threads, collecting each
 * index's exception and rethrowing the lowest one after all threads end.
 */
#include "editor/compute/thread_loop.h"

#include <atomic>
#include <exception>
#include <thread>
#include <vector>

namespace quor {

void ForEachOnThreads(std::size_t count, std::size_t threads, const std::function<void(std::size_t)>& work) {
  // One slot per index, so each thread writes only the slots of the indexes it took.
  std::vector<std::exception_ptr> failures(count);
  std::atomic<std::size_t> next{0};
  const auto take_until_done = [&] {
    // next++ is atomic, so each index is taken by exactly one thread.
    for (std::size_t index = next++; index < count; index = next++) {
      try {
        work(index);
      } catch (...) {
        failures[index] = std::current_exception();
      }
    }
  };
  {
    // The jthreads join when this block ends, so failures is scanned only after every helper has
    // finished.
    std::vector<std::jthread> helpers;
    for (std::size_t helper = 1; helper < threads && helper < count; ++helper) helpers.emplace_back(take_until_done);
    take_until_done();
  }
  // Scanning in index order rethrows the lowest failure; failures at indexes 5 and 2 rethrow the
  // one from 2.
  for (const std::exception_ptr& failure : failures) {
    if (failure) std::rethrow_exception(failure);
  }
}

}  // namespace quor
