// The arrays store held open for the writes of one relationship.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/notifier.h"
#include "engine/store/store_transaction.h"
#include "engine/store/tolv_rkv_file.h"

namespace quor {

// Every purge and record of one relationship, its computation arrays and eco values on every flow
// regime, go into one transaction, committed when the relationship is done: a kill or a failing write
// leaves each regime's records of the previous compute or all of this one's, and the store syncs once
// per relationship rather than once per regime and kind of record.
class ArraysStoreWrites {
 public:
  enum class Access { kOpen, kIgnored, kAborted, kStopped };
  // Whether the user is asked while the store cannot be opened, or the writes are skipped silently.
  enum class WhenUnopened { kAsk, kSkip };

  ArraysStoreWrites(std::string file, Notifier& notifier, WhenUnopened when_unopened = WhenUnopened::kAsk);
  // Rolls back what was not committed.
  ~ArraysStoreWrites();
  ArraysStoreWrites(const ArraysStoreWrites&) = delete;
  ArraysStoreWrites& operator=(const ArraysStoreWrites&) = delete;

  // Opens the store in its transaction when first asked, asking Abort, Retry or Ignore while it cannot
  // be opened for writing (asked again at the next request after Abort or Ignore; kIgnored without
  // asking for kSkip); kStopped after a failed write.
  Access Open();
  // The open store; only after Open answered kOpen.
  TolvRkvFile& Store() { return *store_; }
  const std::string& File() const { return file_; }
  // A write answered `status`: unless it is 0 the transaction is rolled back, the failure told, and
  // nothing more is written.
  void Check(std::int32_t status);
  // Commits what was written and closes the store; a failing commit is told.
  void Commit();

 private:
  void Stop(std::int32_t status);

  std::string file_;
  Notifier& notifier_;
  WhenUnopened when_unopened_;
  std::unique_ptr<TolvRkvFile> store_;
  std::unique_ptr<StoreTransaction> transaction_;
  bool stopped_ = false;
};

}  // namespace quor
