// Data sets copied into the stores on a second thread while the driver populates the next ones, and
// evaluates relationships without arrays: a copy waits mostly on the disk's syncs, which the driver's
// thread need not wait for.
#pragma once

#include <deque>
#include <future>
#include <memory>
#include <optional>
#include <string>

#include "engine/analysis/qz_data.h"
#include "engine/core/worker_thread.h"

namespace quor {

class StoreCopies {
 public:
  StoreCopies() = default;
  StoreCopies(const StoreCopies&) = delete;
  StoreCopies& operator=(const StoreCopies&) = delete;

  // Copies the series of `data_set` and the rating table worked out from them into the stores, after the
  // copies started before. The data set's series and table are left alone until Finish.
  void Start(std::shared_ptr<QZData> data_set, const std::string& working_folder, const std::string& output_rkv_file);
  // Waits for every copy in the order they started. A failed copy raises its error, with
  // `failed_data_set` set to its data set's identifier; the copies after it still end before.
  void Finish(std::string& failed_data_set);
  // Waits for every copy and forgets their failures.
  void Drop();

 private:
  struct Copy {
    std::string identifier;
    std::future<void> done;
  };
  std::deque<Copy> copies_;
  // Started with the first copy. Declared last, so that it ends first.
  std::optional<WorkerThread> worker_;
};

}  // namespace quor
