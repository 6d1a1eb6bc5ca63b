// Reads a mutated store catalog text.
#include <cstddef>
#include <cstdint>

#include "engine/core/error.h"
#include "engine/store/store_catalog.h"
#include "fuzz/fuzz_input.h"

// Each input is written to a file and parsed. quor::Error is the expected outcome for malformed
// text and is swallowed; any other exception or crash reaches the fuzzer.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto file = quor::fuzz::WriteInput(data, size, "catalog.rkc");
  try {
    quor::ReadCatalogFile(file);
  } catch (const quor::Error&) {
  }
  return 0;
}
