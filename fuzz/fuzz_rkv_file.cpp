// Lists a mutated RKV file as `quor-cli rkv catalog --long` does: the catalog, then every record read.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <system_error>

#include "cli/store_records.h"
#include "engine/core/error.h"
#include "engine/store/tolv_rkv_file.h"
#include "fuzz/fuzz_input.h"

namespace {

// One binding for the whole run: the engine loads the store library per binding and unloads it with
// the last one, which would drop the library's coverage counters between inputs.
quor::TolvRkvFile& Store() {
  static quor::TolvRkvFile store;
  return store;
}

void ListEveryRecord(quor::TolvRkvFile& store) {
  for (const quor::CatalogRow& row : quor::cli::ReadStoreCatalog(store)) {
    try {
      quor::cli::SummarizeRecord(store, row);
    } catch (const quor::Error&) {
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  quor::TolvRkvFile& store = Store();
  // A journal left by the last input would be rolled back into this one.
  for (const char* sibling : {"input.rkv-journal", "input.rkv-wal", "input.rkv-shm"}) {
    std::error_code ignored;
    std::filesystem::remove(quor::fuzz::ScratchFolder() / sibling, ignored);
  }
  const auto file = quor::fuzz::WriteInput(data, size, "input.rkv");
  if (store.OpenStore(file.string()) == 0) {
    try {
      ListEveryRecord(store);
    } catch (const quor::Error&) {
    }
  }
  store.CloseStore();
  return 0;
}
