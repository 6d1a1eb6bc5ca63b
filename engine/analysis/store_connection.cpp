#include "engine/analysis/store_connection.h"

#include "engine/core/error.h"

namespace quor {

std::unique_ptr<TolvRkvFile> ConnectToStoreLibrary() {
  try {
    return std::make_unique<TolvRkvFile>();
  } catch (const Error& failure) {
    RaiseWithOffset(ErrorId::StoreDriverUnavailable, failure.number | kObjectErrorBase, failure.description);
  }
}

std::unique_ptr<TolvRkvFile> OpenStoreFile(const std::string& file) {
  std::unique_ptr<TolvRkvFile> store = ConnectToStoreLibrary();
  if (store->OpenStore(file) != 0) Raise(ErrorId::StoreConnect, file);
  return store;
}

}  // namespace quor
