#include "engine/core/number_format.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/conversions.h"

namespace quor {
namespace {

struct PatternCase {
  double value;
  const char* pattern;
  const char* expected;
};

TEST(NumberFormatTest, PatternsKeepTheirQuirks) {
  const PatternCase cases[] = {
      {3.0, "0.#######", "3."},
      {0.5, "0.#######", "0.5"},
      {-901.0, "0.#######", "-901."},
      {1.23456789, "0.#######", "1.2345679"},
      {0.00000004, "0.#######", "0."},
      {0.00000005, "0.#######", "0.0000001"},
      {0.25, "#.00000", ".25000"},
      {0.0, "#.00000", ".00000"},
      {12.5, "#.00000", "12.50000"},
      {2.25, "0.0", "2.3"},
      {-2.25, "0.0", "-2.3"},
      {7.0, "0.0", "7.0"},
      {0.125, "0.##", "0.13"},
      {3.0, "0.##", "3."},
      {0.0, "#", ""},
      {5.0, "#", "5"},
      {2.5, "#", "3"},
      {999.9999999, "0.#######", "999.9999999"},
      {9.99999996, "0.#######", "10."},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatPattern(c.value, c.pattern), c.expected) << c.value << " in " << c.pattern;
  }
}

TEST(NumberFormatTest, SinglesFormatOnTheirOwnDigits) {
  const std::pair<float, const char*> cases[] = {
      // 0.1F is 0.100000001490116 as a double; its own shortest digits are what people read.
      {0.1F, "0.1"},
      {-901.0F, "-901."},
      {1234.567F, "1234.567"},
      {12.25F, "12.25"},
      {3.14159F, "3.14159"},
      {0.000123F, "0.000123"},
      // Beyond 2^24 and below 1E-7 the digits are rounded or padded, never written as stored.
      {16777216.0F, "16777216."},
      {3.0e38F, "300000000000000000000000000000000000000."},
      {1.0e-30F, "0."},
      {-0.0F, "0."},
      // Seven decimals are written as they stand; an eighth is rounded away, also just below a power of two.
      {1.0e-7F, "0.0000001"},
      {-8388607.5F, "-8388607.5"},
      {0.12345678F, "0.1234568"},
      {0.99999994F, "0.9999999"},
      {1024.0F, "1024."},
  };
  for (const auto& [value, expected] : cases) {
    EXPECT_EQ(FormatXmlNumber(value), expected) << value;
    EXPECT_STREQ(XmlNumberText(value).c_str(), expected) << value;
    EXPECT_EQ(XmlNumberText(value).View(), expected) << value;
    EXPECT_EQ(XmlNumberText(value).ReadBack(), NumberOrMissing(expected)) << value;
  }
}

// The read-back worked out without the text must be the text's to the bit, on values spread over every
// binade below 2^24 and above it, of both signs, and on values whose eighth decimal is a five (k/2^n).
TEST(NumberFormatTest, ReadBackWithoutTheTextIsTheTextsReadBack) {
  std::vector<float> values;
  for (std::uint32_t bits = 1; bits < 0x4C000000U; bits += 4093) values.push_back(std::bit_cast<float>(bits));
  for (int k = 1; k < 4096; k += 2) {
    for (const float power : {256.0F, 512.0F, 1024.0F, 65536.0F}) values.push_back(static_cast<float>(k) / power);
  }
  values.insert(values.end(), {0.99999997F, 9.99999905F, 16777215.0F, 0.00000005F, 0.000000049F, 1e-45F});
  for (const float value : values) {
    for (const float signed_value : {value, -value}) {
      const float expected = NumberOrMissing(FormatXmlNumber(signed_value));
      const float read_back = XmlNumberReadBack(signed_value);
      ASSERT_EQ(std::bit_cast<std::uint32_t>(read_back), std::bit_cast<std::uint32_t>(expected))
          << signed_value << " written " << FormatXmlNumber(signed_value);
    }
  }
}

TEST(NumberFormatTest, SingleTextHasSevenSignificantDigits) {
  const std::pair<float, const char*> cases[] = {
      {3.0F, "3"},
      {0.5F, "0.5"},
      {-901.0F, "-901"},
      {0.1F, "0.1"},
      {1234567.0F, "1234567"},
      {12345678.0F, "1.234568E+07"},
      {1.0e7F, "1E+07"},
      {0.0001F, "0.0001"},
      {0.00001F, "1E-05"},
      {0.0F, "0"},
      {-0.0F, "0"},
      {2.345F, "2.345"},
  };
  for (const auto& [value, expected] : cases) EXPECT_EQ(SingleText(value), expected) << value;
}

}  // namespace
}  // namespace quor
