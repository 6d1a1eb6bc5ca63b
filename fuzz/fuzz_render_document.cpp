// Renders a mutated result document through the stylesheet it names.
#include <cstddef>
#include <cstdint>

#include "editor/render/xslt_renderer.h"
#include "engine/core/data_directory.h"
#include "engine/core/error.h"
#include "fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto file = quor::fuzz::WriteInput(data, size, "document.xml");
  try {
    quor::render::RenderHtml(file, quor::DataDirectory());
  } catch (const quor::Error&) {
  }
  return 0;
}
