// block_digest.cpp: FNV-1a over the little-endian float32 bytes that a block's blob holds.
#include "block_digest.h"

#include <bit>
#include <cstddef>

namespace tolv {

std::int64_t BlockDigest(std::span<const float> values) {
  constexpr std::uint64_t kOffsetBasis = 14695981039346656037ULL;
  constexpr std::uint64_t kPrime = 1099511628211ULL;
  std::uint64_t digest = kOffsetBasis;
  for (const std::byte byte : std::as_bytes(values)) {
    digest = (digest ^ static_cast<std::uint64_t>(byte)) * kPrime;
  }
  return std::bit_cast<std::int64_t>(digest);
}

}  // namespace tolv
