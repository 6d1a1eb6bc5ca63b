#include "engine/analysis/arrays_store_writes.h"

#include <utility>

#include "engine/analysis/array_dump.h"
#include "engine/analysis/store_connection.h"
#include "engine/core/error.h"

namespace quor {

ArraysStoreWrites::ArraysStoreWrites(std::string file, Notifier& notifier, WhenUnopened when_unopened)
    : file_(std::move(file)), notifier_(notifier), when_unopened_(when_unopened) {}

ArraysStoreWrites::~ArraysStoreWrites() {
  // The write's own error, if any, goes with it: the transaction is rolled back anyway.
  if (background_.valid()) background_.wait();
}

void ArraysStoreWrites::WriteInBackground(Write write) {
  WaitForBackground();
  if (!store_) return;
  background_ =
      std::async(std::launch::async, [this, write = std::move(write)] { return write(*store_, background_notices_); });
}

void ArraysStoreWrites::WaitForBackground() {
  if (!background_.valid()) return;
  std::future<std::int32_t> running = std::move(background_);
  running.wait();
  background_notices_.ShowTo(notifier_);
  Check(running.get());
}

ArraysStoreWrites::Access ArraysStoreWrites::Open() {
  WaitForBackground();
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
