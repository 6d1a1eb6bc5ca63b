// Writes a file through a temporary file in the same folder, so that a failure never leaves half a file.
#pragma once

#include <filesystem>
#include <string_view>

namespace quor::cli {

// Replaces (or creates) `target` with `contents`; raises OutputCannotWrite when that is not possible.
void ReplaceFile(const std::filesystem::path& target, std::string_view contents);

}  // namespace quor::cli
