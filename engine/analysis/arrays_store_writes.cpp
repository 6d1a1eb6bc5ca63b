#include "engine/analysis/arrays_store_writes.h"

#include <utility>

#include "engine/analysis/array_dump.h"
#include "engine/analysis/store_connection.h"
#include "engine/core/error.h"

namespace quor {

ArraysStoreWrites::ArraysStoreWrites(std::string file, Notifier& notifier, WhenUnopened when_unopened)
    : file_(std::move(file)), notifier_(notifier), when_unopened_(when_unopened) {}

// The writes' own errors go with them: the transaction is rolled back anyway.
ArraysStoreWrites::~ArraysStoreWrites() { background_failed_ = true; }

void ArraysStoreWrites::WriteInBackground(Write write) {
  if (!store_ || stopped_) return;
  if (!worker_) worker_.emplace();
  background_.push_back(worker_->Run([this, write = std::move(write)]() -> std::int32_t {
    if (background_failed_) return 0;
    try {
      const std::int32_t status = write(*store_, background_notices_);
      if (status != 0) background_failed_ = true;
      return status;
    } catch (...) {
      background_failed_ = true;
      throw;
    }
  }));
}

void ArraysStoreWrites::WaitForBackground() {
  if (background_.empty()) return;
  std::deque<std::future<std::int32_t>> given = std::move(background_);
  background_.clear();
  for (std::future<std::int32_t>& write : given) write.wait();
  background_notices_.ShowTo(notifier_);
  background_failed_ = false;
  for (std::future<std::int32_t>& write : given) {
    // Only the first failure counts: the writes after it were dropped.
    const std::int32_t status = write.get();
    if (status != 0) {
      Check(status);
      return;
    }
  }
}

ArraysStoreWrites::Access ArraysStoreWrites::Open() {
  // A write in the background that has failed already stops the store now.
  if (background_failed_) WaitForBackground();
  if (stopped_) return Access::kStopped;
  while (!store_) {
    if (std::unique_ptr<TolvRkvFile> store = OpenWritableStore(file_)) {
      auto transaction = std::make_unique<StoreTransaction>(*store);
      store_ = std::move(store);
      if (transaction->Status() != 0) {
        Stop(transaction->Status());
        return Access::kStopped;
      }
      transaction_ = std::move(transaction);
      break;
    }
    if (when_unopened_ == WhenUnopened::kSkip) return Access::kIgnored;
    switch (notifier_.AskAbortRetryIgnore(kArraysStoreQuestionText, kArraysStoreQuestionTitle)) {
      case NotifierAnswer::kAbort:
        return Access::kAborted;
      case NotifierAnswer::kIgnore:
        return Access::kIgnored;
      case NotifierAnswer::kRetry:
        break;
    }
  }
  return Access::kOpen;
}

void ArraysStoreWrites::Check(std::int32_t status) {
  if (status != 0 && !stopped_) Stop(status);
}

void ArraysStoreWrites::Stop(std::int32_t status) {
  const std::string reason = store_->LastErrorText();
  transaction_.reset();
  store_->CloseStore();
  store_.reset();
  stopped_ = true;
  notifier_.Show(NoticeLevel::kWarning, ErrorText(ErrorId::ArraysStoreStopped, file_, status, reason),
                 kArraysStoreQuestionTitle);
}

void ArraysStoreWrites::Commit() {
  WaitForBackground();
  if (!transaction_) return;
  const std::int32_t status = transaction_->Commit();
  if (status != 0) {
    Stop(status);
    return;
  }
  transaction_.reset();
  // The purged records' pages are mostly reused by the new ones; the file is rewritten only when much
  // of it is free.
  store_->ReclaimFreeSpace();
  store_->CloseStore();
  store_.reset();
}

}  // namespace quor
