// Telling RKV files apart from text records, and one store file from another.
#pragma once

#include <string>
#include <string_view>

namespace quor {

// An RKV file name: ".rkv" in any case.
bool IsStoreFileName(std::string_view file);

// True when both names reach the same file: the same file on disk, or, for files not yet made, the
// same absolute name.
bool SameFile(const std::string& first, const std::string& second);

}  // namespace quor
