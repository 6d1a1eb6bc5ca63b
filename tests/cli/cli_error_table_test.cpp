// The number, source and text of every error of the command-line tool as users see them, spelled out
// here rather than read from the table the code raises from.
#include "cli/cli_error.h"
#include "tests/support/pinned_errors.h"

namespace quor::cli {
namespace {

// clang-format off
constexpr PinnedError<CliErrorId> kPinnedErrors[] = {
    // Store tools
    {CliErrorId::ImportCannotOpen, 5, "quor-cli", "{}: cannot open the file"},
    {CliErrorId::ImportNoValues, 5, "quor-cli", "{}: no dated values found"},
    {CliErrorId::ImportColumnNotFound, 5, "quor-cli", "{} line {}: no column named \"{}\" in the header"},
    {CliErrorId::ImportMissingField, 5, "quor-cli", "{} line {}: expected at least {} fields, found \"{}\""},
    {CliErrorId::ImportBadDate, 5, "quor-cli", "{} line {}: expected a date (M/D/YYYY, YYYY-MM-DD or DDMMMYYYY, optionally with HH:MM), found \"{}\""},
    {CliErrorId::ImportDateOrder, 5, "quor-cli", "{} line {}: date {} is not after the date of the line before"},
    {CliErrorId::ImportOffGrid, 5, "quor-cli", "{} line {}: {} is not on the {}-minute grid of the series"},
    {CliErrorId::ImportOpenQuote, 5, "quor-cli", "{} line {}: expected a closing double quote on the line, found \"{}\""},
    {CliErrorId::ImportValueRange, 5, "quor-cli", "{} line {}: \"{}\" is beyond the range of a stored value (at most 3.4e38 either side of 0)"},
    {CliErrorId::ImportBadColumn, 5, "quor-cli", "--column {}: expected a header name or a column number from 1"},
    {CliErrorId::ImportSpanTooLong, 5, "quor-cli", "{} lines {} and {}: {} to {} would need {} values at this interval, more than 200 years ({})"},
    {CliErrorId::ImportBadOptionDate, 5, "quor-cli", "{} \"{}\": expected a date (M/D/YYYY, YYYY-MM-DD or DDMMMYYYY, optionally with HH:MM)"},
    {CliErrorId::StoreBadPathname, 5, "quor-cli", "\"{}\" is not a pathname /A/B/C/D/E/F/ with a known interval in E (1DAY, 12HOUR ... 1MIN)"},
    {CliErrorId::StoreCannotOpen, 700, "quor-cli", "Unable to connect to {}: {}"},
    {CliErrorId::StoreWriteFailed, 5, "quor-cli", "{}: writing {} failed: {}"},
    {CliErrorId::StoreRecordNotFound, 5, "quor-cli", "{}: no record {}"},
    {CliErrorId::StoreBadPeriod, 5, "quor-cli", "--from {} is after --to {}"},
    {CliErrorId::StoreDamaged, 5, "quor-cli", "{}: {} problems found; the file is damaged"},
    // Compute command
    {CliErrorId::NoFlowRegimeToCompute, 5, "quor-cli", "{}: no flow regime to compute: expected a FileLocations element that is active and names a record file; the previous result documents are left as they are"},
    // Host regime lists of the plan command
    {CliErrorId::PlanRegimeLine, 5, "quor-cli", "{} line {}: expected 4 fields (identifier, record file, flow pathname, stage pathname), found {}: \"{}\""},
};
// clang-format on

TEST(CliErrorTableTest, EveryErrorHasItsPinnedNumberSourceAndText) {
  // The QUOR_ERROR macro turns each entry of cli_errors.def into its enumerator paired with the
  // enumerator's own name as a string. The number, source and text arguments of each entry are
  // dropped here. What the tool raises is then compared only against the values spelled out in
  // kPinnedErrors, not read back from the definition file that produces them.
  const std::pair<CliErrorId, std::string_view> table[] = {
#define QUOR_ERROR(name, number, source, text) {CliErrorId::name, #name},
#include "cli/cli_errors.def"
#undef QUOR_ERROR
  };
  // Hands both arrays to ExpectPinnedErrors. The pinned list carries the expected number, source
  // and text for each error, and the macro table carries every enumerator the definition file
  // declares, with a readable name for messages.
  ExpectPinnedErrors<CliErrorId>(kPinnedErrors, table);
}

}  // namespace
}  // namespace quor::cli
