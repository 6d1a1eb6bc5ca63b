// Opening a connection to the store library for a data set's reads and writes.
#pragma once

#include <memory>
#include <string>

#include "engine/store/tolv_rkv_file.h"

namespace quor {

// A new store file object; a library that cannot be loaded raises its own number with the object-error
// bit set and the text "Unable to connect to Tolv-RKV driver." after its own.
std::unique_ptr<TolvRkvFile> ConnectToStoreLibrary();

// A store file object with `file` open; a failing opening raises 700 naming the file.
std::unique_ptr<TolvRkvFile> OpenStoreFile(const std::string& file);

// A store file object with `file` open for writing; none when the library cannot be loaded, the file
// cannot be opened or the store answers that it is read-only.
std::unique_ptr<TolvRkvFile> OpenWritableStore(const std::string& file);

}  // namespace quor
