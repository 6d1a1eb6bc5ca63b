// record_checks.cpp: refusals of damaged records, each naming the record and what was expected.
#include "record_checks.h"

#include <cstring>
#include <limits>

#include "status.h"
#include "text_field.h"

namespace tolv {
namespace {

// Counts reach callers as 32-bit numbers, so a stored count above INT32_MAX counts as damage.
constexpr std::int64_t kCountLimit = std::numeric_limits<std::int32_t>::max();

// Every refusal is CORRUPT_RECORD with the record's pathname text in front of the reason.
[[noreturn]] void Refuse(const Pathname& record, const std::string& what) {
  Raise(Status::kCorruptRecord, record.Text() + ": " + what);
}

}  // namespace

std::vector<float> CheckedFloats(const std::vector<std::byte>& bytes, const Pathname& record) {
  // A 10-byte blob fails, as 10 % 4 = 2; an empty blob passes and gives no values.
  if (bytes.size() % sizeof(float) != 0) {
    Refuse(record, "the values blob has " + std::to_string(bytes.size()) + " bytes, not a multiple of " +
                       std::to_string(sizeof(float)));
  }
  // Copied with memcpy rather than read through a cast pointer, since blob bytes need not be
  // aligned for float; skipped when empty, as an empty vector's data() may be null.
  std::vector<float> values(bytes.size() / sizeof(float));
  if (!values.empty()) std::memcpy(values.data(), bytes.data(), bytes.size());
  return values;
}

// Taken by value and handed back unchanged when it fits.
std::string CheckedUnits(std::string text, const Pathname& record, const char* what) {
  if (text.size() > kUnitsMax) {
    Refuse(record, std::string(what) + " \"" + text + "\" is longer than " + std::to_string(kUnitsMax) + " characters");
  }
  return text;
}

void CheckPairedRecord(std::int64_t ordinates, std::int64_t curves, const PairedRecord& record,
                       const Pathname& pathname) {
  // The counts are bounded first so that the product below cannot overflow.
  if (ordinates < 1 || ordinates > kCountLimit || curves < 1 || curves > kCountLimit) {
    Refuse(pathname, std::to_string(ordinates) + " ordinates and " + std::to_string(curves) +
                         " curves, expected positive counts");
  }
  // Both are below 2^31, so the product fits in 64 bits.
  const std::int64_t expected = ordinates * (curves + 1);
  // Example: 3 ordinates and 2 curves need 3 x 3 = 9 values, one column of ordinates and one per
  // curve; a product above INT32_MAX fails before the size is compared.
  if (expected > kCountLimit || static_cast<std::size_t>(expected) != record.values.size()) {
    Refuse(pathname, std::to_string(record.values.size()) + " values stored, expected " + std::to_string(ordinates) +
                         " ordinates x " + std::to_string(curves + 1) + " columns");
  }
  // A record without labels passes once counts and values agree.
  if (!record.labels) return;
  if (static_cast<std::int64_t>(record.labels->size()) != curves) {
    Refuse(pathname, std::to_string(record.labels->size()) + " labels stored, expected one per curve (" +
                         std::to_string(curves) + ")");
  }
  // Label lengths are looked at only after their count matches the curves.
  for (const std::string& label : *record.labels) {
    if (label.size() > kLabelMax) {
      Refuse(pathname, "label \"" + label + "\" is longer than " + std::to_string(kLabelMax) + " characters");
    }
  }
}

}  // namespace tolv
