// Reads a mutated flow regime text file, with and without the missing-value test.
#include <cstddef>
#include <cstdint>

#include "engine/analysis/missing_value_test.h"
#include "engine/analysis/text_series_file.h"
#include "engine/core/error.h"
#include "fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The reader takes the file name as a string, so the written path is converted once and used by
  // both passes.
  const std::string file = quor::fuzz::WriteInput(data, size, "regime.txt").string();
  quor::MissingIdentifierDictionary identifiers;
  identifiers.Add("-999", -999.0);
  const quor::MissingValueTest missing(&identifiers);
  // The first pass reads with no missing-value test (a null pointer), the second with a test that
  // knows "-999" as -999.0; a quor::Error from either pass counts as a refusal.
  for (const quor::MissingValueTest* test : {static_cast<const quor::MissingValueTest*>(nullptr), &missing}) {
    try {
      quor::ReadTextSeriesFile(file, test);
    } catch (const quor::Error&) {
    }
  }
  return 0;
}
