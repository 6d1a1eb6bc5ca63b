/*
 * Reads whole numbers from text fields. WholeOfField first requires the whole text to be numeric,
 * then takes the same path as WholeOfLeadingNumber: parse the leading number, round it and raise
 * when it does not fit. The explicit instantiations at the end supply the 16- and 32-bit forms.
 */
#include "engine/core/checked_integer.h"

#include <cstdint>

#include "engine/core/conversions.h"
#include "engine/core/error.h"

namespace quor {

template <std::integral Whole>
Whole WholeOfField(std::string_view text, std::string_view place) {
  if (!IsNumeric(text)) Raise(ErrorId::XmlNumberInvalid, text, place);
  return WholeOfLeadingNumber<Whole>(text, place);
}

template <std::integral Whole>
Whole WholeOfLeadingNumber(std::string_view text, std::string_view place, Rounding rounding) {
  const std::optional<double> number = CheckedLeadingNumber(text);
  // A number too large for a double and a rounded value outside Whole's range both end in the same
  // Overflow error.
  const std::optional<Whole> whole = number ? CheckedWhole<Whole>(*number, rounding) : std::nullopt;
  if (!whole) Raise(ErrorId::XmlNumberOverflow, text, place);
  return *whole;
}

template std::int16_t WholeOfField<std::int16_t>(std::string_view, std::string_view);
template std::int32_t WholeOfField<std::int32_t>(std::string_view, std::string_view);
template std::int16_t WholeOfLeadingNumber<std::int16_t>(std::string_view, std::string_view, Rounding);
template std::int32_t WholeOfLeadingNumber<std::int32_t>(std::string_view, std::string_view, Rounding);

}  // namespace quor
