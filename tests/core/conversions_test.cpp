#include "engine/core/conversions.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace quor {
namespace {

TEST(ConversionsTest, LeadingNumberReadsThePrefixOnly) {
  const std::pair<const char*, double> cases[] = {
      {"12abc", 12.0}, {"abc", 0.0}, {"", 0.0},  {"  -3.5", -3.5}, {"1 2", 12.0}, {"2.5e2x", 250.0},
      {"1e", 1.0},     {".5", 0.5},  {"-", 0.0}, {"7/15", 7.0},    {"+4", 4.0},   {"1D3", 1000.0},
  };
  for (const auto& [text, expected] : cases) EXPECT_DOUBLE_EQ(LeadingNumber(text), expected) << text;
}

TEST(ConversionsTest, RoundHalfEvenToWholeAndDecimals) {
  const std::pair<double, std::int64_t> whole[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {-2.5, -2}, {2.6, 3}, {-0.4, 0}};
  for (const auto& [value, expected] : whole) EXPECT_EQ(RoundHalfEven(value), expected) << value;
  EXPECT_DOUBLE_EQ(RoundHalfEven(0.125, 2), 0.12);
  EXPECT_DOUBLE_EQ(RoundHalfEven(1.0 / 3.0, 8), 0.33333333);
}

TEST(ConversionsTest, IsNumericWantsTheWholeText) {
  const std::pair<const char*, bool> cases[] = {
      {"12", true},   {" -3.5 ", true}, {"1e5", true},  {".5", true}, {"", false},
      {"abc", false}, {"12abc", false}, {"1 2", false}, {"-", false}, {"-901", true},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(IsNumeric(text), expected) << text;
}

// The one-pass reading of a data file's usual field must give what IsNumeric and LeadingNumber give, to
// the bit, and leave every other text to them.
TEST(ConversionsTest, PlainDecimalAgreesWithTheGeneralReading) {
  const std::string long_digits(400, '7');
  const std::string tiny = "0." + std::string(400, '0') + "1";
  const std::pair<std::string, bool> cases[] = {
      {"35.3", true},
      {"-3.5", true},
      {"0", true},
      {"-0", true},
      {"00012", true},
      {".5", true},
      {"5.", true},
      {"-.5", true},
      {"-99", true},
      {"-99.0", true},
      {"-901", true},
      // Fifteen digits are read by one division, more by the library: one division of the last two, their
      // whole number rounded first, would be a bit off.
      {"999999999999999", true},
      {"0.000000000000001", true},
      {"-1234567.12345678", true},
      {"1234567890123456", true},
      {"9007199254740993", true},
      {"955430966832521.1", true},
      {"821.72843949926903", true},
      {"0.3000000000000000444", true},
      {"12345678901234567890.5", true},
      // Single precision rounds these differently from the double read first: 16777217 is between two
      // floats, and the last lies just above the midpoint of 1 and the next float.
      {"16777217", true},
      {"0.1", true},
      {"1.000000059604644775390625000001", true},
      {"+4", false},
      {"-", false},
      {".", false},
      {"-.", false},
      {"", false},
      {" 5", false},
      {"5\r", false},
      {"1 2", false},
      {"1\t2", false},
      {"1e5", false},
      {"1E5", false},
      {"1d3", false},
      {"1D3", false},
      {"1e", false},
      {"1.2.3", false},
      {"--5", false},
      {"5-", false},
      {"1,5", false},
      {"0x10", false},
      {"nan", false},
      {"inf", false},
      {long_digits, false},
      {"-" + long_digits, false},
      {long_digits + ".5", false},
      {tiny, false},
  };
  for (const auto& [text, plain] : cases) {
    const std::optional<double> fast = PlainDecimal(text);
    EXPECT_EQ(fast.has_value(), plain) << text;
    const std::optional<double> general = IsNumeric(text) ? std::optional(LeadingNumber(text)) : std::nullopt;
    const std::optional<double> value = NumericValue(text);
    ASSERT_EQ(value.has_value(), general.has_value()) << text;
    if (!general) continue;
    EXPECT_EQ(std::bit_cast<std::uint64_t>(*value), std::bit_cast<std::uint64_t>(*general)) << text;
    if (fast) {
      EXPECT_EQ(std::bit_cast<std::uint64_t>(*fast), std::bit_cast<std::uint64_t>(*general)) << text;
    }
  }
}

TEST(ConversionsTest, BooleansFromTextInAnyCaseOrNumber) {
  EXPECT_EQ(BoolFromText("TRUE"), true);
  EXPECT_EQ(BoolFromText("False"), false);
  EXPECT_EQ(BoolFromText("0"), false);
  EXPECT_EQ(BoolFromText("-1"), true);
  EXPECT_EQ(BoolFromText("2"), true);
  EXPECT_EQ(BoolFromText("yes"), std::nullopt);
  EXPECT_EQ(BoolFromText(""), std::nullopt);
}

TEST(ConversionsTest, DecimalRoundingHalfUp) {
  const struct {
    float value;
    int decimals;
    float expected;
  } cases[] = {
      {2.345F, 2, 2.35F},
      {-2.5F, 0, -2.0F},
      {-2.6F, 0, -3.0F},
      {2.5F, 0, 3.0F},
      {0.1234565F, 6, 0.123457F},
      {-2.345F, 2, -2.35F},
      {0.0F, 3, 0.0F},
      // Single-precision values just below the half round down: 9.995 is 9.99499988...
      {9.995F, 2, 9.99F},
      {0.4994995F, 6, 0.499499F},
      {0.5005005F, 6, 0.500501F},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RoundDecimalHalfUp(c.value, c.decimals), c.expected) << c.value << " to " << c.decimals;
  }
}

}  // namespace
}  // namespace quor
