// The missing-value test: -901, text that is not a number, or a missing-data identifier.
#pragma once

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/enumerations.h"
#include "engine/core/ordered_dictionary.h"

namespace quor {

// Missing-data identifiers: key = the value's text, item = the value as a number. Shared with the
// project document, which edits it.
using MissingIdentifierDictionary = OrderedDictionary<std::string, double>;

// A snapshot of the identifiers, taken once per pass over a series so that the numeric keys are
// converted once rather than for every value, and no value's text has to be formed.
class MissingValueTest {
 public:
  explicit MissingValueTest(const MissingIdentifierDictionary* identifiers);

  // Missing when the text is an identifier, is not a number, is -901, or equals a numeric
  // identifier as a single-precision number.
  bool IsMissingText(std::string_view text) const { return ValueOrMissing(text) == kMissingValue; }
  // The number of a text that is not missing; kMissingValue for a missing one. Not an optional number:
  // GCC builds a returned one on the stack and reads it back, a stall paid for every value of a data file.
  float ValueOrMissing(std::string_view text) const;
  // The same test on the standard text of a stored value; inline, as it runs for every day of a series.
  // The standard text of a finite value is always numeric, so only the numeric comparisons and the
  // exact key text remain to be checked.
  bool IsMissingValue(float value) const {
    if (!std::isfinite(value) || value == kMissingValue) return true;
    return std::ranges::find(missing_numbers_, value) != missing_numbers_.end();
  }
  // True when the standard text of the value is exactly an identifier.
  bool IsIdentifier(float value) const;

 private:
  const MissingIdentifierDictionary* identifiers_;
  std::vector<float> numeric_keys_;
  // Every single-precision value whose standard text is exactly a key.
  std::vector<float> values_with_key_text_;
  // The finite values that are missing: the numeric keys and the values with a key's text.
  std::vector<float> missing_numbers_;
};

}  // namespace quor
