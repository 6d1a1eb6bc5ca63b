// Imports a mutated CSV or agency daily-values file, as `quor-cli rkv import` does, at a daily and an
// hourly interval. (At one minute, the 200 years a series may span are 105 million values: a legal
// input that takes longer than a fuzzer's time limit.)
#include <cstddef>
#include <cstdint>

#include "cli/dated_values_reader.h"
#include "cli/regular_series_builder.h"
#include "engine/core/error.h"
#include "fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto file = quor::fuzz::WriteInput(data, size, "input.csv");
  for (const std::int32_t minutes : {1440, 60}) {
    try {
      const quor::cli::DatedValues values = quor::cli::ReadDatedValues(file, "");
      quor::cli::PlaceOnGrid(file, values, minutes);
    } catch (const quor::Error&) {
    }
  }
  return 0;
}
