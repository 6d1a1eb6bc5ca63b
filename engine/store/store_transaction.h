// One unit of work on an open store as one transaction: all of its writes, or none of them.
#pragma once

#include <cstdint>

namespace quor {

class TolvRkvFile;

class StoreTransaction {
 public:
  // Begins the transaction; Status tells whether it began.
  explicit StoreTransaction(TolvRkvFile& store);
  // Rolls back unless Commit succeeded, so that a failure part-way leaves the store as it was.
  ~StoreTransaction();
  StoreTransaction(const StoreTransaction&) = delete;
  StoreTransaction& operator=(const StoreTransaction&) = delete;

  std::int32_t Status() const { return begin_status_; }
  // The store status of the commit (or of the failed begin).
  std::int32_t Commit();

 private:
  TolvRkvFile& store_;
  std::int32_t begin_status_;
  bool open_;
};

}  // namespace quor
