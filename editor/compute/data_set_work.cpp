/*
 * Runs data-set work in start order on one worker thread, started on the first request. Finish
 * collects the pieces in that same order and rethrows the first failure.
 */
#include "editor/compute/data_set_work.h"

#include <utility>

namespace quor {

std::shared_future<void> DataSetWork::Start(std::string identifier, std::function<void()> work) {
  if (!worker_) worker_.emplace();
  std::shared_future<void> done = worker_->Run(std::move(work)).share();
  pieces_.push_back({std::move(identifier), done});
  return done;
}

void DataSetWork::Finish(std::string& failed_data_set) {
  while (!pieces_.empty()) {
    Piece piece = std::move(pieces_.front());
    pieces_.pop_front();
    try {
      // Here get rethrows the piece's exception. Drop then waits for the remaining pieces, so none
      // is still running once the error leaves.
      piece.done.get();
    } catch (...) {
      failed_data_set = piece.identifier;
      Drop();
      throw;
    }
  }
}

void DataSetWork::Drop() {
  for (Piece& piece : pieces_) piece.done.wait();
  pieces_.clear();
}

}  // namespace quor
