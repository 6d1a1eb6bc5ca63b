/*
 * Compares file names. IsStoreFileName checks the extension in any case, and SameFile asks the
 * filesystem first, then compares normalized absolute paths when that fails or says no.
 */
#include "engine/store/store_files.h"

#include <filesystem>
#include <system_error>

#include "engine/core/text_case.h"

namespace quor {

bool IsStoreFileName(std::string_view file) { return EndsWithIgnoringCase(file, ".rkv"); }

bool SameFile(const std::string& first, const std::string& second) {
  std::error_code error;
  if (std::filesystem::equivalent(first, second, error)) return true;
  const auto normal = [](const std::string& file) {
    std::error_code ignored;
    return std::filesystem::absolute(file, ignored).lexically_normal();
  };
  return normal(first) == normal(second);
}

}  // namespace quor
