// block_digest.h: the digest stored with each series block, so that a caller can learn whether the file
// already holds a series without reading or rewriting its values.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace tolv {

// FNV-1a (64 bits) of the values' bytes; stored as a signed SQLite integer of the same bits.
std::int64_t BlockDigest(std::span<const float> values);

// BlockDigest of each block in turn. Each byte of a digest waits for the multiplication before it, so
// one digest at a time leaves the processor idle between bytes; four taken side by side fill the gaps.
std::vector<std::int64_t> BlockDigests(std::span<const std::span<const float>> blocks);

}  // namespace tolv
