// Reads a mutated project file. A refusal is a quor::Error; anything else escaping is a finding.
#include <cstddef>
#include <cstdint>

#include "engine/core/error.h"
#include "engine/model/model_data.h"
#include "fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto file = quor::fuzz::WriteInput(data, size, "project.quor");
  try {
    quor::ModelData model;
    model.ReadFrom(file);
  } catch (const quor::Error&) {
  }
  return 0;
}
