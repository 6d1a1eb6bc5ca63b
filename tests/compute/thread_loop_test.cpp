/*
 * Checks ForEachOnThreads, which calls a function once for each index from 0 to count-1 across the
 * given number of threads. It also checks the failure rule: when several indices throw, every
 * index still runs and the exception of the lowest index is rethrown.
 */
#include "editor/compute/thread_loop.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

namespace quor {
namespace {

TEST(ThreadLoopTest, EveryIndexRunsOnceWhateverTheCountAndThreads) {
  for (const std::size_t threads : {1U, 2U, 4U}) {
    for (const std::size_t count : {0U, 1U, 2U, 3U, 100U}) {
      SCOPED_TRACE(std::to_string(count) + " on " + std::to_string(threads));
      // The counters are atomic because indices may run at the same time on different threads; a
      // count above 1 would show a repeated index.
      std::vector<std::atomic<int>> runs(count);
      ForEachOnThreads(count, threads, [&](std::size_t index) { ++runs[index]; });
      for (const std::atomic<int>& ran : runs) EXPECT_EQ(ran.load(), 1);
    }
  }
}

TEST(ThreadLoopTest, TheLowestFailingIndexIsThrownAfterTheOthersRan) {
  constexpr std::size_t kCount = 40;
  std::vector<std::atomic<int>> runs(kCount);
  try {
    ForEachOnThreads(kCount, 4, [&](std::size_t index) {
      ++runs[index];
      if (index == 7 || index == 30) throw std::runtime_error(std::to_string(index));
    });
    ADD_FAILURE() << "nothing thrown";
  } catch (const std::runtime_error& failure) {
    EXPECT_STREQ(failure.what(), "7");
  }
  for (const std::atomic<int>& ran : runs) EXPECT_EQ(ran.load(), 1);
}

}  // namespace
}  // namespace quor
