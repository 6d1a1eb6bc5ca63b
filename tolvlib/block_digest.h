// block_digest.h: the digest stored with each series block, so that a caller can learn whether the file
// already holds a series without reading or rewriting its values.
#pragma once

#include <cstdint>
#include <span>

namespace tolv {

// FNV-1a (64 bits) of the values' bytes; stored as a signed SQLite integer of the same bits.
std::int64_t BlockDigest(std::span<const float> values);

}  // namespace tolv
