/*
 * Scopes a store transaction: construction begins it, Commit ends it, and destruction rolls back
 * anything left open, including after a failed commit.
 */
#include "engine/store/store_transaction.h"

#include "engine/store/tolv_rkv_file.h"

namespace quor {

StoreTransaction::StoreTransaction(TolvRkvFile& store)
    : store_(store), begin_status_(store.BeginTransaction()), open_(begin_status_ == 0) {}

StoreTransaction::~StoreTransaction() {
  if (open_) store_.RollbackTransaction();
}

std::int32_t StoreTransaction::Commit() {
  // When beginning failed there is nothing to commit, so the begin status is returned and the
  // destructor does nothing.
  if (!open_) return begin_status_;
  const std::int32_t status = store_.CommitTransaction();
  if (status == 0) open_ = false;
  return status;
}

}  // namespace quor
