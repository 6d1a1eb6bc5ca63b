/*
 * Creates store file objects and opens files in them. ConnectToStoreLibrary and OpenStoreFile
 * raise on failure, while OpenWritableStore returns null for every failure.
 */
#include "engine/analysis/store_connection.h"

#include "engine/core/error.h"

namespace quor {

std::unique_ptr<TolvRkvFile> ConnectToStoreLibrary() {
  try {
    return std::make_unique<TolvRkvFile>();
  } catch (const Error& failure) {
    // Rethrows with the object-error bit OR'ed into the library's own number.
    RaiseWithOffset(ErrorId::StoreDriverUnavailable, failure.number | kObjectErrorBase, failure.description);
  }
}

std::unique_ptr<TolvRkvFile> OpenStoreFile(const std::string& file) {
  std::unique_ptr<TolvRkvFile> store = ConnectToStoreLibrary();
  if (store->OpenStore(file) != 0) Raise(ErrorId::StoreConnect, file, store->LastErrorText());
  return store;
}

std::unique_ptr<TolvRkvFile> OpenWritableStore(const std::string& file) {
  std::unique_ptr<TolvRkvFile> store;
  try {
    store = std::make_unique<TolvRkvFile>();
  } catch (const Error&) {
    return nullptr;
  }
  if (store->OpenStore(file) != 0) return nullptr;
  std::string read_only;
  std::int32_t number = 0;
  store->InquireSetting("READ", read_only, number);
  // Any answer other than exactly "OFF" counts as read-only.
  if (read_only != "OFF") return nullptr;
  return store;
}

}  // namespace quor
