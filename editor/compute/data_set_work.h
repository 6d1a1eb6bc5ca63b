// Work on the data sets run on a thread of its own while the driver populates the next ones and
// evaluates what does not need that work: the copies into the stores, which wait mostly on the disk's
// syncs, and the rating tables, which would otherwise hold up every data set's population.
#pragma once

#include <deque>
#include <functional>
#include <future>
#include <optional>
#include <string>

#include "engine/core/worker_thread.h"

namespace quor {

class DataSetWork {
 public:
  DataSetWork() = default;
  DataSetWork(const DataSetWork&) = delete;
  DataSetWork& operator=(const DataSetWork&) = delete;

  // Runs `work` on the data set named `identifier` after the work started before. The data set is left
  // alone until Finish; other work may wait on the future returned.
  std::shared_future<void> Start(std::string identifier, std::function<void()> work);
  // Waits for every piece of work in the order they started. A failed piece raises its error, with
  // `failed_data_set` set to its data set's identifier; the pieces after it still end before.
  void Finish(std::string& failed_data_set);
  // Waits for every piece and forgets their failures.
  void Drop();

 private:
  struct Piece {
    std::string identifier;
    std::shared_future<void> done;
  };
  std::deque<Piece> pieces_;
  // Started with the first piece. Declared last, so that it ends first.
  std::optional<WorkerThread> worker_;
};

}  // namespace quor
