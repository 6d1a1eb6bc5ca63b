/*
 * Finds the folder of the engine library from the address of one of its own functions, and looks
 * for the installed data folder relative to it. When that folder is absent, it uses the build
 * tree's data folder fixed at compile time.
 */
#include "engine/core/data_directory.h"

#include <dlfcn.h>

#include <system_error>

namespace quor {

std::filesystem::path EngineLibraryDirectory() {
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&EngineLibraryDirectory), &info) == 0 || info.dli_fname == nullptr) {
    return {};
  }
  std::error_code error;
  const auto library = std::filesystem::canonical(info.dli_fname, error);
  // If canonical fails, the folder of the unresolved name is used, with its symbolic links left as
  // they are.
  return error ? std::filesystem::path(info.dli_fname).parent_path() : library.parent_path();
}

std::filesystem::path DataDirectory() {
  auto installed = (EngineLibraryDirectory() / QUOR_DATA_FROM_LIBRARY).lexically_normal();
  std::error_code error;
  if (std::filesystem::is_directory(installed, error)) return installed;
  return QUOR_BUILD_DATA_DIR;
}

}  // namespace quor
