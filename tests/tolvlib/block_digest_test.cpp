// block_digest_test.cpp: the stored digests' algorithm, one block at a time and side by side.
#include "block_digest.h"

#include <gtest/gtest.h>

#include <span>
#include <vector>

namespace {

// Digests already stored in files must keep matching: FNV-1a 64 of the values' little-endian bytes.
TEST(BlockDigestTest, IsFnv1aOfTheValuesBytes) {
  EXPECT_EQ(tolv::BlockDigest({}), -3750763034362895579);
  const float one[] = {1.0F};
  EXPECT_EQ(tolv::BlockDigest(one), 5436486313599315864);
  const float three[] = {1.5F, -901.0F, 0.1F};
  EXPECT_EQ(tolv::BlockDigest(three), -2453392455051022433);
}

TEST(BlockDigestTest, BlocksSideBySideDigestAsEachAlone) {
  // Blocks of a day, a year and a leap year, empty ones and lone ones, in counts around the four taken
  // side by side.
  const std::vector<std::size_t> lengths = {365, 366, 0, 1, 365, 365, 31, 366, 2, 365};
  std::vector<std::vector<float>> values;
  for (std::size_t b = 0; b < lengths.size(); ++b) {
    std::vector<float>& block = values.emplace_back();
    for (std::size_t i = 0; i < lengths[b]; ++i) block.push_back(static_cast<float>(b * 1000 + i) / 7.0F);
  }
  for (std::size_t count = 0; count <= values.size(); ++count) {
    const std::vector<std::span<const float>> blocks(values.begin(),
                                                     values.begin() + static_cast<std::ptrdiff_t>(count));
    const std::vector<std::int64_t> digests = tolv::BlockDigests(blocks);
    ASSERT_EQ(digests.size(), count);
    for (std::size_t b = 0; b < count; ++b) EXPECT_EQ(digests[b], tolv::BlockDigest(blocks[b])) << count << " " << b;
  }
}

}  // namespace
