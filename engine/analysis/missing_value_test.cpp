#include "engine/analysis/missing_value_test.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <unordered_map>

#include "engine/core/conversions.h"
#include "engine/core/enumerations.h"
#include "engine/core/number_format.h"

namespace quor {

namespace {

// The values whose standard text is `key`. That text rounds a value to seven significant digits, so
// they form one unbroken run of neighbouring values around the value nearest to the key's number; the
// text of a value that is not finite is never numeric. The answer depends on the key alone, and a
// test is made for every pass over a series, so each key is worked out once.
const std::vector<float>& ValuesWithText(const std::string& key) {
  thread_local std::unordered_map<std::string, std::vector<float>> known;
  const auto found = known.find(key);
  if (found != known.end()) return found->second;
  std::vector<float>& values = known[key];
  constexpr float kInfinity = std::numeric_limits<float>::infinity();
  const auto has_key_text = [&](float value) { return std::isfinite(value) && SingleText(value) == key; };
  const auto nearest = static_cast<float>(LeadingNumber(key));
  for (const float start : {nearest, std::nextafter(nearest, -kInfinity), std::nextafter(nearest, kInfinity)}) {
    if (!has_key_text(start)) continue;
    for (float value = start; has_key_text(value); value = std::nextafter(value, -kInfinity)) values.push_back(value);
    for (float value = std::nextafter(start, kInfinity); has_key_text(value);
         value = std::nextafter(value, kInfinity)) {
      values.push_back(value);
    }
    break;
  }
  return values;
}

}  // namespace

MissingValueTest::MissingValueTest(const MissingIdentifierDictionary* identifiers) : identifiers_(identifiers) {
  if (identifiers_ == nullptr) return;
  for (const auto& [key, item] : *identifiers_) {
    if (!IsNumeric(key)) continue;
    numeric_keys_.push_back(static_cast<float>(LeadingNumber(key)));
    const std::vector<float>& values = ValuesWithText(key);
    values_with_key_text_.insert(values_with_key_text_.end(), values.begin(), values.end());
  }
  missing_numbers_ = numeric_keys_;
  missing_numbers_.insert(missing_numbers_.end(), values_with_key_text_.begin(), values_with_key_text_.end());
}

// A text that is an identifier needs no look-up: were it numeric, its number would be a numeric key.
float MissingValueTest::ValueOrMissing(std::string_view text) const {
  const std::optional<double> number = NumericValue(text);
  if (!number) return kMissingValue;
  const auto value = static_cast<float>(*number);
  return std::ranges::find(numeric_keys_, value) != numeric_keys_.end() ? kMissingValue : value;
}

// The text of a finite value is numeric, so only the numeric keys can be its text.
bool MissingValueTest::IsIdentifier(float value) const {
  if (!std::isfinite(value)) return identifiers_ != nullptr && identifiers_->Exists(SingleText(value));
  return std::ranges::find(values_with_key_text_, value) != values_with_key_text_.end();
}

}  // namespace quor
