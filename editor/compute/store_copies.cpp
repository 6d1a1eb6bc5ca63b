/*
 * Queues store copies of data sets on one worker thread and keeps each copy's future with its
 * identifier, so Finish can name the data set whose copy failed.
 */
#include "editor/compute/store_copies.h"

#include <utility>

namespace quor {

void StoreCopies::Start(std::shared_ptr<QZData> data_set, const std::string& working_folder,
                        const std::string& output_rkv_file) {
  if (!worker_) worker_.emplace();
  std::string identifier = data_set->TSIdentifier();
  // The lambda holds the shared data set, so it stays alive until its copy ends.
  std::future<void> done = worker_->Run([data_set = std::move(data_set), working_folder, output_rkv_file] {
    data_set->CopyToStores(working_folder, output_rkv_file);
  });
  copies_.push_back({std::move(identifier), std::move(done)});
}

void StoreCopies::Finish(std::string& failed_data_set) {
  while (!copies_.empty()) {
    Copy copy = std::move(copies_.front());
    copies_.pop_front();
    try {
      copy.done.get();
    } catch (...) {
      failed_data_set = copy.identifier;
      // Waits for the remaining copies before rethrowing, so none still runs after Finish throws.
      Drop();
      throw;
    }
  }
}

void StoreCopies::Drop() {
  for (Copy& copy : copies_) copy.done.wait();
  copies_.clear();
}

}  // namespace quor
