/*
 * Checks the whole-number readers. CheckedWhole rounds a double by the chosen rule and returns
 * nothing when the result falls outside the target type or the input is NaN or infinite. The field
 * readers turn such failures into errors that name both the text and its place.
 */
#include "engine/core/checked_integer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "engine/core/error.h"

namespace quor {
namespace {

TEST(CheckedIntegerTest, RoundsAndRefusesWhatTheTypeCannotHold) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    double value;
    Rounding rounding;
    std::optional<std::int32_t> expected;
  } cases[] = {
      {2.5, Rounding::kHalfEven, 2},
      {3.5, Rounding::kHalfEven, 4},
      {-2.7, Rounding::kTowardZero, -2},
      {2147483647.0, Rounding::kHalfEven, 2147483647},
      {2147483647.4, Rounding::kHalfEven, 2147483647},
      {2147483647.6, Rounding::kHalfEven, std::nullopt},
      {2147483647.9, Rounding::kTowardZero, 2147483647},
      {-2147483648.0, Rounding::kHalfEven, -2147483647 - 1},
      {-2147483649.0, Rounding::kTowardZero, std::nullopt},
      {9e9, Rounding::kTowardZero, std::nullopt},
      {nan, Rounding::kHalfEven, std::nullopt},
      {-inf, Rounding::kTowardZero, std::nullopt},
  };
  // Rounding happens before the range check. 2147483647.6 rounds half-even to 2147483648 and is
  // refused, while 2147483647.9 truncates to the maximum and is kept.
  for (const auto& c : cases) EXPECT_EQ(CheckedWhole<std::int32_t>(c.value, c.rounding), c.expected) << c.value;
  EXPECT_EQ(CheckedWhole<std::int16_t>(32768.0), std::nullopt);
  EXPECT_EQ(CheckedWhole<std::int64_t>(9.3e18), std::nullopt);
  // As a double, -9.2233720368547758e18 is exactly -2^63, so it fits as the int64 minimum; 9.3e18
  // lies above the int64 maximum.
  EXPECT_EQ(CheckedWhole<std::int64_t>(-9.2233720368547758e18), std::numeric_limits<std::int64_t>::min());
}

TEST(CheckedIntegerTest, FieldTextsOutOfRangeNameTheirPlace) {
  const struct {
    const char* text;
    std::string error;  // empty: read as 7
  } cases[] = {
      {"7", ""},
      {" 7.4 ", ""},
      {"9e9", ErrorText(ErrorId::XmlNumberOverflow, "9e9", "Options/Days")},
      {"-1e400", ErrorText(ErrorId::XmlNumberOverflow, "-1e400", "Options/Days")},
      {"seven", ErrorText(ErrorId::XmlNumberInvalid, "seven", "Options/Days")},
  };
  for (const auto& c : cases) {
    try {
      // Spaces around the text are allowed and the fraction is rounded away, so " 7.4 " reads as
      // 7.
      EXPECT_EQ(WholeOfField<std::int32_t>(c.text, "Options/Days"), 7) << c.text;
      EXPECT_EQ(c.error, "") << c.text;
    } catch (const Error& error) {
      EXPECT_EQ(error.description, c.error);
    }
  }
  // The readers that take the number at the start of a text read "abc" as 0 but refuse "9e99abc".
  EXPECT_EQ(WholeOfLeadingNumber<std::int32_t>("abc", "PriorCritID"), 0);
  EXPECT_THROW(WholeOfLeadingNumber<std::int32_t>("9e99abc", "PriorCritID"), Error);
}

}  // namespace
}  // namespace quor
