// The arrays store held open for the writes of one relationship.
#pragma once

#include <atomic>
#include <cassert>
#include <cstdint>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/notifier.h"
#include "engine/core/recorded_notices.h"
#include "engine/core/worker_thread.h"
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
  // Drops the writes in the background not yet begun, waits for the one running, then rolls back what
  // was not committed.
  ~ArraysStoreWrites();
  ArraysStoreWrites(const ArraysStoreWrites&) = delete;
  ArraysStoreWrites& operator=(const ArraysStoreWrites&) = delete;

  // Opens the store in its transaction when first asked, asking Abort, Retry or Ignore while it cannot
  // be opened for writing (asked again at the next request after Abort or Ignore; kIgnored without
  // asking for kSkip); kStopped after a failed write (one in the background counts once waited for).
  Access Open();
  // The open store; only after Open answered kOpen, and with no write in the background.
  TolvRkvFile& Store() {
    assert(background_.empty());
    return *store_;
  }
  const std::string& File() const { return file_; }
  // A write answered `status`: unless it is 0 the transaction is rolled back, the failure told, and
  // nothing more is written.
  void Check(std::int32_t status);
  // Commits what was written and closes the store; a failing commit is told.
  void Commit();

  // Records written into the open store, giving its status; notices go to the notifier given.
  using Write = std::function<std::int32_t(TolvRkvFile& store, Notifier& notices)>;
  // Runs `write` on a second thread, after the writes given before it, while the caller goes on
  // (evaluating the next regime, say). A write that fails or raises drops the writes after it. Commit
  // and WaitForBackground wait for them all: then their notices are shown, the first failure's status
  // checked as Check does, and an error raised is raised again.
  void WriteInBackground(Write write);
  void WaitForBackground();

 private:
  void Stop(std::int32_t status);

  std::string file_;
  Notifier& notifier_;
  WhenUnopened when_unopened_;
  std::unique_ptr<TolvRkvFile> store_;
  std::unique_ptr<StoreTransaction> transaction_;
  bool stopped_ = false;
  // The writes given to the background, in order; set when one failed, so that the rest are dropped.
  std::deque<std::future<std::int32_t>> background_;
  std::atomic<bool> background_failed_ = false;
  RecordedNotices background_notices_;
  // Started with the first write in the background. Declared last, so that it ends first, while what
  // its writes use is still there.
  std::optional<WorkerThread> worker_;
};

}  // namespace quor
