// record_checks.h: what a record read back from a file must satisfy before any of it reaches a caller.
// A file may have been damaged or written by another program: every count is checked against the blob
// that holds the values, and every size is computed without overflow.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "pathname.h"
#include "record_store.h"

namespace tolv {

// The values of a float32 blob; a blob whose length is not a whole number of values fails CORRUPT_RECORD.
std::vector<float> CheckedFloats(const std::vector<std::byte>& bytes, const Pathname& record);

// A stored units or type text of at most 8 characters; a longer one fails CORRUPT_RECORD.
std::string CheckedUnits(std::string text, const Pathname& record, const char* what);

// Ordinates and curves are positive, the values are ordinates * (curves + 1) numbers that a caller can
// count in 32 bits, and there is one label of at most 12 characters per curve; else CORRUPT_RECORD.
void CheckPairedRecord(std::int64_t ordinates, std::int64_t curves, const PairedRecord& record,
                       const Pathname& pathname);

}  // namespace tolv
