#include "engine/core/worker_thread.h"

#include <gtest/gtest.h>

#include <future>
#include <stdexcept>
#include <vector>

namespace quor {
namespace {

TEST(WorkerThreadTest, PiecesRunInTurnAndAFailureComesOutOfItsOwnFuture) {
  std::vector<int> order;
  std::vector<std::future<int>> results;
  {
    WorkerThread worker;
    for (int piece = 0; piece < 5; ++piece) {
      results.push_back(worker.Run([piece, &order] {
        if (piece == 2) throw std::runtime_error("piece 2");
        order.push_back(piece);
        return piece * 10;
      }));
    }
    // The worker ends here: every piece posted before still runs, so no future is left broken.
  }
  EXPECT_EQ(order, (std::vector<int>{0, 1, 3, 4}));
  for (int piece = 0; piece < 5; ++piece) {
    if (piece == 2) {
      EXPECT_THROW(results[piece].get(), std::runtime_error);
    } else {
      EXPECT_EQ(results[piece].get(), piece * 10);
    }
  }
}

}  // namespace
}  // namespace quor
