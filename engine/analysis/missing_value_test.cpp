#include "engine/analysis/missing_value_test.h"

#include <algorithm>
#include <cmath>

#include "engine/core/conversions.h"
#include "engine/core/enumerations.h"
#include "engine/core/number_format.h"

namespace quor {

MissingValueTest::MissingValueTest(const MissingIdentifierDictionary* identifiers) : identifiers_(identifiers) {
  if (identifiers_ == nullptr) return;
  for (const auto& [key, item] : *identifiers_) {
    if (IsNumeric(key)) numeric_keys_.push_back(static_cast<float>(LeadingNumber(key)));
  }
}

bool MissingValueTest::IsMissingText(std::string_view text) const {
  if (identifiers_ != nullptr && identifiers_->Exists(std::string(text))) return true;
  if (!IsNumeric(text)) return true;
  const auto value = static_cast<float>(LeadingNumber(text));
  return value == kMissingValue || std::ranges::find(numeric_keys_, value) != numeric_keys_.end();
}

bool MissingValueTest::IsMissingValue(float value) const {
  // The standard text of a finite value is always numeric, so only the numeric comparisons and the
  // exact key text remain to be checked; the text is formed only when there are identifiers.
  if (!std::isfinite(value) || value == kMissingValue) return true;
  if (std::ranges::find(numeric_keys_, value) != numeric_keys_.end()) return true;
  return IsIdentifier(value);
}

bool MissingValueTest::IsIdentifier(float value) const {
  return identifiers_ != nullptr && !identifiers_->Empty() && identifiers_->Exists(SingleText(value));
}

}  // namespace quor
