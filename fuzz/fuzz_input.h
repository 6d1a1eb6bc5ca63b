// The fuzzers' input as a file: the readers under test take file names, as users give them.
#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace quor::fuzz {

inline std::filesystem::path ScratchPath() {
  return std::filesystem::temp_directory_path() / ("quor-fuzz-" + std::to_string(::getpid()));
}

inline void RemoveScratchFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(ScratchPath(), ignored);
}

// A folder of this process's own, made once and removed when the fuzzer exits.
inline const std::filesystem::path& ScratchFolder() {
  static const std::filesystem::path folder = [] {
    const std::filesystem::path path = ScratchPath();
    std::filesystem::create_directories(path);
    std::atexit(RemoveScratchFolder);
    return path;
  }();
  return folder;
}

// Writes the input to `name` in the scratch folder, replacing what an earlier input left there.
inline std::filesystem::path WriteInput(const std::uint8_t* data, std::size_t size, const char* name) {
  const std::filesystem::path path = ScratchFolder() / name;
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  return path;
}

}  // namespace quor::fuzz
