// The number text forms that result documents, project files and arrays use.
#pragma once

#include <string>
#include <string_view>

namespace quor {

// Formats by a digit pattern such as "0.#######", "#.00000", "0.0", "0.##" or "#": the integer
// part is "0" (at least one digit) or "#" (none when below 1); after the point, "0" places are
// always written and "#" places only when not zero; the point stays even with no decimals
// (3 in "0.#######" is "3."). Halves round away from zero on the decimal digits.
std::string FormatPattern(double value, std::string_view pattern);
std::string FormatPattern(float value, std::string_view pattern);

// "0.#######", the form of numbers written as XML text.
std::string FormatXmlNumber(double value);
std::string FormatXmlNumber(float value);

// The number FormatXmlNumber's text of `value` reads back as (NumberOrMissing of it): the value itself
// when the text is its shortest decimal, found without writing the text.
float XmlNumberReadBack(float value);

// FormatXmlNumber's text of a single-precision value held in place, for the bulk of the arrays
// documents: a day's value costs no string of its own.
class XmlNumberText {
 public:
  explicit XmlNumberText(float value);
  const char* c_str() const { return text_; }
  std::string_view View() const { return {text_, length_}; }
  // The number the text reads back as (NumberOrMissing of it): the value itself when the text is the
  // value's shortest decimal, read back without parsing; otherwise the text rounded it and is parsed.
  float ReadBack() const;

 private:
  // The longest: a sign, the 39 whole digits of the largest float, the point and seven decimals.
  char text_[56];
  std::size_t length_ = 0;
  float value_;
  bool shortest_ = false;
};

// The general text of a single-precision number: at most seven significant digits, exponent
// form ("1E+07", "1E-05") outside 1E-04 .. 9999999.
std::string SingleText(float value);

}  // namespace quor
