#include "editor/compute/data_set_work.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace quor {
namespace {

// A failed piece is raised with its data set named, and only after the pieces started after it end:
// the driver drops the data sets next, which those pieces still work on.
TEST(DataSetWorkTest, AFailureNamesItsDataSetAfterTheLaterPiecesEnd) {
  DataSetWork work;
  std::atomic<int> ended = 0;
  work.Start("Regime 1", [&ended] { ++ended; });
  work.Start("Regime 2", [] { throw std::runtime_error("disk full"); });
  work.Start("Regime 3", [&ended] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ++ended;
  });
  std::string failed;
  EXPECT_THROW(work.Finish(failed), std::runtime_error);
  EXPECT_EQ(failed, "Regime 2");
  EXPECT_EQ(ended, 2);
}

// Work on another thread waits for a piece through the future Start gives: a copy for its table.
TEST(DataSetWorkTest, WorkElsewhereWaitsForAPieceThroughItsFuture) {
  DataSetWork tables;
  DataSetWork copies;
  std::mutex mutex;
  std::vector<std::string> order;
  const auto note = [&](const char* what) {
    const std::scoped_lock lock(mutex);
    order.emplace_back(what);
  };
  const std::shared_future<void> table = tables.Start("Regime 1", [&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    note("table");
  });
  copies.Start("Regime 1", [&, table] {
    table.get();
    note("copy");
  });
  std::string failed;
  copies.Finish(failed);
  tables.Finish(failed);
  EXPECT_EQ(order, (std::vector<std::string>{"table", "copy"}));
}

}  // namespace
}  // namespace quor
