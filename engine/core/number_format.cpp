#include "engine/core/number_format.h"

#include <fmt/format.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <system_error>
#include <type_traits>

#include "engine/core/conversions.h"
#include "engine/core/decimal_digits.h"

namespace quor {

namespace {

struct DigitPattern {
  bool integer_digit_required = false;
  bool has_point = false;
  int required_decimals = 0;
  int max_decimals = 0;
};

DigitPattern ParsePattern(std::string_view pattern) {
  DigitPattern result;
  const std::size_t point = pattern.find('.');
  const std::string_view integer_part = pattern.substr(0, point);
  result.integer_digit_required = integer_part.find('0') != std::string_view::npos;
  if (point != std::string_view::npos) {
    result.has_point = true;
    const std::string_view decimals = pattern.substr(point + 1);
    result.max_decimals = static_cast<int>(decimals.size());
    result.required_decimals = static_cast<int>(std::count(decimals.begin(), decimals.end(), '0'));
  }
  return result;
}

std::string FormatDigits(const DecimalDigits& rounded, const DigitPattern& pattern) {
  const auto& digits = rounded.digits;
  std::string integer_text;
  for (int i = 0; i < rounded.exponent; ++i) {
    const auto index = static_cast<std::size_t>(i);
    integer_text += index < digits.size() ? digits[index] : '0';
  }
  if (integer_text.empty() && pattern.integer_digit_required) integer_text.push_back('0');

  std::string fraction;
  for (int place = 1; place <= pattern.max_decimals; ++place) {
    const int index = rounded.exponent + place - 1;
    fraction +=
        (index >= 0 && static_cast<std::size_t>(index) < digits.size()) ? digits[static_cast<std::size_t>(index)] : '0';
  }
  while (static_cast<int>(fraction.size()) > pattern.required_decimals && fraction.back() == '0') {
    fraction.pop_back();
  }

  std::string text = rounded.negative && !digits.empty() ? "-" : "";
  text += integer_text;
  if (pattern.has_point) {
    text += '.';
    text += fraction;
  }
  return text;
}

// Below this magnitude every integer is representable, so the shortest fixed-form digits of a value
// are its shortest digits: a decimal ending in zeros before the point is an integer, which reads back
// as itself and not as the value.
template <typename Number>
constexpr Number kExactIntegerBound = static_cast<Number>(std::uint64_t{1} << std::numeric_limits<Number>::digits);

// A value's shortest fixed-form digits (as to_chars writes them), split at the point. Held by offsets
// into its own text, so that it may be copied.
class ShortestFixedDigits {
 public:
  // None for zero, infinities, NaN and magnitudes from the bound on, and for tiny values with more
  // decimals than the text holds.
  template <typename Number>
  static std::optional<ShortestFixedDigits> Of(Number value) {
    if (value == 0 || !(std::fabs(value) < kExactIntegerBound<Number>)) return std::nullopt;
    ShortestFixedDigits digits;
    const auto [end, ec] =
        std::to_chars(digits.text_, digits.text_ + sizeof digits.text_, std::fabs(value), std::chars_format::fixed);
    if (ec != std::errc()) return std::nullopt;
    digits.negative_ = value < 0;
    digits.length_ = static_cast<std::size_t>(end - digits.text_);
    digits.point_ = std::min(std::string_view(digits.text_, digits.length_).find('.'), digits.length_);
    return digits;
  }

  bool Negative() const { return negative_; }
  std::string_view Integer() const { return std::string_view(text_, point_); }
  std::string_view Fraction() const {
    return point_ < length_ ? std::string_view(text_ + point_ + 1, length_ - point_ - 1) : std::string_view();
  }
  // Whether keeping only the first `kept` decimals rounds them up: a half away from zero, judged on the
  // first decimal dropped.
  bool RoundsUpAt(std::size_t kept) const { return Fraction().size() > kept && Fraction()[kept] >= '5'; }

  static constexpr std::size_t kRoom = 64;

 private:
  char text_[kRoom] = {};
  std::size_t length_ = 0;
  std::size_t point_ = 0;
  bool negative_ = false;
};

// The pattern's text from the shortest fixed-form digits, rounded on those digits (a half away from
// zero) when they have more decimals than the pattern keeps: the digit path's result without building
// its digit strings. Nullopt where ShortestFixedDigits has none; the digit path handles those.
template <typename Number>
std::optional<std::string> FormatFixed(Number value, const DigitPattern& pattern) {
  const std::optional<ShortestFixedDigits> fixed = ShortestFixedDigits::Of(value);
  if (!fixed) return std::nullopt;
  const bool negative = fixed->Negative();
  const std::string_view integer = fixed->Integer();
  const std::string_view fraction = fixed->Fraction();
  const std::size_t kept = std::min(fraction.size(), static_cast<std::size_t>(pattern.max_decimals));

  // The integer digits then the kept decimals, after a spare zero that takes a carry.
  char digits[ShortestFixedDigits::kRoom + 1];
  digits[0] = '0';
  std::size_t count = 1;
  for (const char digit : integer) digits[count++] = digit;
  const std::size_t integer_end = count;
  for (std::size_t place = 0; place < kept; ++place) digits[count++] = fraction[place];
  if (fixed->RoundsUpAt(kept)) {
    std::size_t carry = count;
    while (digits[carry - 1] == '9') digits[--carry] = '0';
    ++digits[carry - 1];
  }

  std::string_view integer_digits(digits, integer_end);
  integer_digits.remove_prefix(std::min(integer_digits.find_first_not_of('0'), integer_digits.size()));
  std::string_view decimals(digits + integer_end, count - integer_end);
  while (static_cast<int>(decimals.size()) > pattern.required_decimals && decimals.back() == '0') {
    decimals.remove_suffix(1);
  }
  const bool rounded_to_zero = std::string_view(digits, count).find_first_not_of('0') == std::string_view::npos;

  std::string text;
  text.reserve(count + static_cast<std::size_t>(pattern.required_decimals) + 3);
  if (negative && !rounded_to_zero) text += '-';
  if (!integer_digits.empty()) {
    text += integer_digits;
  } else if (pattern.integer_digit_required) {
    text += '0';
  }
  if (pattern.has_point) {
    text += '.';
    text += decimals;
    if (static_cast<int>(decimals.size()) < pattern.required_decimals) {
      text.append(static_cast<std::size_t>(pattern.required_decimals) - decimals.size(), '0');
    }
  }
  return text;
}

// A single-precision value as the shortest decimal that reads back as it, when that has at most
// `max_decimals` decimals: `units` × 10^-`decimals`, `units` not negative. Trying 0, 1, ... decimals
// finds the fewest, as the shortest fixed form has them, and the nearest decimal with that many, as it
// does. Every step is exact in double: the value has 24 significant bits and 10^7 fewer than 24, so the
// value times a power of ten, its distance to the nearest whole number, and half the gap to the
// value's neighbours at that scale are all held exactly; a decimal reads back as the value when it lies
// inside that half gap, or on its edge with the value's last bit even (reading rounds half to even).
struct ShortDecimal {
  std::uint64_t units = 0;
  int decimals = 0;
};

// Whether a value is in the range ShortestDecimal works in, and how many decimals it may try.
bool InShortDecimalRange(float magnitude, int max_decimals) {
  return std::isnormal(magnitude) && magnitude < kExactIntegerBound<float> && max_decimals <= 7;
}

// The units of the decimal with `decimals` decimals nearest `magnitude` (positive, in range), when that
// decimal reads back as it.
std::optional<std::uint64_t> NearestDecimalReadingBack(float magnitude, int decimals) {
  static constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7};
  const std::uint32_t bits = std::bit_cast<std::uint32_t>(magnitude);
  const bool last_bit_even = (bits & 1U) == 0;
  const bool power_of_two = (bits & 0x7FFFFFU) == 0;
  const double scale = kPowersOfTen[decimals];
  // Half the gap between the value and the next float up, 2^(exponent - 24), at that scale.
  const double half_gap_up =
      std::bit_cast<double>(static_cast<std::uint64_t>((bits >> 23) - 127 - 24 + 1023) << 52) * scale;
  const double scaled = static_cast<double>(magnitude) * scale;
  // Halfway cases never read back (the half gap is then below a half), so rounding them up is as good.
  const auto units = static_cast<std::uint64_t>(scaled + 0.5);
  const double nearest = static_cast<double>(units);
  // The gap below a power of two is half the gap above it.
  const double half_gap = nearest < scaled && power_of_two ? half_gap_up / 2 : half_gap_up;
  const double distance = std::fabs(nearest - scaled);
  if (distance < half_gap || (distance == half_gap && last_bit_even)) return units;
  return std::nullopt;
}

// The fewest decimals are searched by halves: a count of decimals that gives a decimal reading back is
// followed only by counts that do too (see HasShortestDecimal; checked for every single-precision value
// below 2^24 and every count up to seven when this was written).
std::optional<ShortDecimal> ShortestDecimal(float value, int max_decimals) {
  const float magnitude = std::fabs(value);
  if (!InShortDecimalRange(magnitude, max_decimals)) return std::nullopt;
  std::optional<std::uint64_t> units = NearestDecimalReadingBack(magnitude, max_decimals);
  if (!units) return std::nullopt;
  int fewest = 0;
  int decimals = max_decimals;  // the fewest that read back lie in fewest..decimals; decimals do
  while (fewest < decimals) {
    const int middle = (fewest + decimals) / 2;
    if (const std::optional<std::uint64_t> middle_units = NearestDecimalReadingBack(magnitude, middle)) {
      decimals = middle;
      units = middle_units;
    } else {
      fewest = middle + 1;
    }
  }
  return ShortDecimal{*units, decimals};
}

// Whether ShortestDecimal finds a decimal, asked at `max_decimals` alone: a decimal with fewer decimals
// is one with `max_decimals` too, and the nearest of those is at least as close. (Nearer on the side
// where the gap halves, below a power of two, it could fall outside where the other did not only if
// the scaled gap were between 1 and 2, which is so only for 1, a whole number.)
bool HasShortestDecimal(float value, int max_decimals) {
  const float magnitude = std::fabs(value);
  return InShortDecimalRange(magnitude, max_decimals) && NearestDecimalReadingBack(magnitude, max_decimals);
}

// The pattern's text of a value whose shortest decimal fits the pattern's decimals, which needs no
// rounding, written into `text` (room for kShortestTextRoom characters: below 2^24 a value has at most
// eight whole digits); its length, or 0 when the decimal does not fit.
constexpr std::size_t kShortestTextRoom = 32;

std::size_t FormatShortest(float value, const DigitPattern& pattern, char* text) {
  const std::optional<ShortDecimal> decimal = ShortestDecimal(value, pattern.max_decimals);
  if (!decimal) return 0;
  // The digits of the units, with zeros ahead of them so that the point falls inside them.
  char digits[24] = {'0', '0', '0', '0', '0', '0', '0', '0'};
  char* const first = digits + 8;
  const char* const last = std::to_chars(first, std::end(digits), decimal->units).ptr;
  const char* point = last - decimal->decimals;
  const char* whole = std::min<const char*>(point, first);
  // Whole digits without the zeros ahead of them; none when the value is below 1.
  while (whole < point && *whole == '0') ++whole;
  char* end = text;
  if (value < 0) *end++ = '-';
  if (whole == point && pattern.integer_digit_required) *end++ = '0';
  end = std::copy(whole, point, end);
  if (pattern.has_point) {
    *end++ = '.';
    end = std::copy(point, last, end);
    end = std::fill_n(end, std::max(pattern.required_decimals - decimal->decimals, 0), '0');
  }
  return static_cast<std::size_t>(end - text);
}

template <typename Number>
std::string FormatByPattern(Number value, const DigitPattern& pattern) {
  if constexpr (std::is_same_v<Number, float>) {
    char text[kShortestTextRoom];
    if (const std::size_t length = FormatShortest(value, pattern, text); length != 0) return std::string(text, length);
  }
  if (std::optional<std::string> text = FormatFixed(value, pattern)) return std::move(*text);
  return FormatDigits(RoundHalfAwayFromZero(ToDecimalDigits(value), pattern.max_decimals), pattern);
}

// Parsed once: XML numbers are the bulk of what the arrays documents hold.
const DigitPattern kXmlNumberPattern = ParsePattern("0.#######");

// What FormatFixed's "0.#######" text of `value` reads back as, without the text: its shortest
// fixed-form digits rounded as FormatFixed rounds them, taken as a whole number of 10^-7 and divided
// once by 10^7 (seven, the pattern's decimals). Reading the text divides the same whole number (less its trailing
// zeros) by the same power of ten, both exact in double, so the one correctly rounded quotient is the same to the bit.
// None where FormatFixed has no text.
std::optional<float> RoundedXmlNumberReadBack(float value) {
  const std::optional<ShortestFixedDigits> fixed = ShortestFixedDigits::Of(value);
  if (!fixed) return std::nullopt;
  const auto kept = static_cast<std::size_t>(kXmlNumberPattern.max_decimals);
  const std::string_view fraction = fixed->Fraction();
  // Below 2^24 with seven decimals: at most fifteen digits, well inside a double's exact whole numbers.
  std::uint64_t units = 0;
  double unit_count = 1.0;  // 10^kept, exact
  for (const char digit : fixed->Integer()) units = units * 10 + static_cast<std::uint64_t>(digit - '0');
  for (std::size_t place = 0; place < kept; ++place, unit_count *= 10.0) {
    units = units * 10 + (place < fraction.size() ? static_cast<std::uint64_t>(fraction[place] - '0') : 0);
  }
  if (fixed->RoundsUpAt(kept)) ++units;
  // A value rounded to zero is written "0.", without its sign.
  if (units == 0) return 0.0F;
  const double magnitude = static_cast<double>(units) / unit_count;
  return static_cast<float>(fixed->Negative() ? -magnitude : magnitude);
}

}  // namespace

std::string FormatPattern(double value, std::string_view pattern) {
  return FormatByPattern(value, ParsePattern(pattern));
}
std::string FormatPattern(float value, std::string_view pattern) {
  return FormatByPattern(value, ParsePattern(pattern));
}

std::string FormatXmlNumber(double value) { return FormatByPattern(value, kXmlNumberPattern); }
std::string FormatXmlNumber(float value) { return FormatByPattern(value, kXmlNumberPattern); }

XmlNumberText::XmlNumberText(float value) : value_(value) {
  static_assert(sizeof text_ > kShortestTextRoom);
  length_ = FormatShortest(value, kXmlNumberPattern, text_);
  shortest_ = length_ != 0;
  if (length_ == 0) {
    const std::string text = FormatByPattern(value, kXmlNumberPattern);
    length_ = std::min(text.size(), sizeof text_ - 1);
    std::copy_n(text.data(), length_, text_);
  }
  text_[length_] = '\0';
}

// A shortest decimal reads back as the value it came from: checked against NumberOrMissing for every
// single-precision value below 2^24 when this was written.
float XmlNumberText::ReadBack() const { return shortest_ ? value_ : NumberOrMissing(text_); }

float XmlNumberReadBack(float value) {
  if (HasShortestDecimal(value, kXmlNumberPattern.max_decimals)) return value;
  if (const std::optional<float> rounded = RoundedXmlNumberReadBack(value)) return *rounded;
  return NumberOrMissing(FormatXmlNumber(value));
}

std::string SingleText(float value) {
  if (value == 0.0F) return "0";
  std::string text = fmt::format("{:.7g}", static_cast<double>(value));
  const std::size_t e = text.find('e');
  if (e == std::string::npos) return text;
  // Exponent form as "1.5E-05": capital E, sign, at least two digits.
  std::string mantissa = text.substr(0, e);
  const int exponent = std::atoi(text.c_str() + e + 1);
  return fmt::format("{}E{}{:02d}", mantissa, exponent < 0 ? '-' : '+', std::abs(exponent));
}

}  // namespace quor
