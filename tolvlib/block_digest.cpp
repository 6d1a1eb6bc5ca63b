// block_digest.cpp: FNV-1a over the little-endian float32 bytes that a block's blob holds.
#include "block_digest.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>

namespace tolv {

namespace {

// The offset basis and prime of 64-bit FNV-1a.
constexpr std::uint64_t kOffsetBasis = 14695981039346656037ULL;
constexpr std::uint64_t kPrime = 1099511628211ULL;

// For each byte: XOR it in, then multiply, with unsigned arithmetic that wraps modulo 2^64; a
// digest started side by side elsewhere can be finished here.
std::uint64_t Continue(std::uint64_t digest, std::span<const std::byte> bytes) {
  for (const std::byte byte : bytes) digest = (digest ^ static_cast<std::uint64_t>(byte)) * kPrime;
  return digest;
}

constexpr std::size_t kSideBySide = 4;

}  // namespace

std::int64_t BlockDigest(std::span<const float> values) {
  // The bytes are the floats as they sit in memory; bit_cast keeps all 64 bits, so digests at or
  // above 2^63 come out negative.
  return std::bit_cast<std::int64_t>(Continue(kOffsetBasis, std::as_bytes(values)));
}

std::vector<std::int64_t> BlockDigests(std::span<const std::span<const float>> blocks) {
  std::vector<std::int64_t> digests;
  digests.reserve(blocks.size());
  std::size_t first = 0;
  // Blocks are taken four at a time; the 0 to 3 left at the end are digested one by one.
  for (; first + kSideBySide <= blocks.size(); first += kSideBySide) {
    std::array<std::span<const std::byte>, kSideBySide> bytes;
    std::array<std::uint64_t, kSideBySide> digest;
    for (std::size_t k = 0; k < kSideBySide; ++k) {
      bytes[k] = std::as_bytes(blocks[first + k]);
      digest[k] = kOffsetBasis;
    }
    // The bytes all four blocks have, side by side; then each block's own rest.
    const std::size_t common = std::ranges::min(bytes, {}, &std::span<const std::byte>::size).size();
    for (std::size_t i = 0; i < common; ++i) {
      for (std::size_t k = 0; k < kSideBySide; ++k) {
        digest[k] = (digest[k] ^ static_cast<std::uint64_t>(bytes[k][i])) * kPrime;
      }
    }
    for (std::size_t k = 0; k < kSideBySide; ++k) {
      digests.push_back(std::bit_cast<std::int64_t>(Continue(digest[k], bytes[k].subspan(common))));
    }
  }
  for (; first < blocks.size(); ++first) digests.push_back(BlockDigest(blocks[first]));
  return digests;
}

}  // namespace tolv
