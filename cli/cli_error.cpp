/*
 * Fills the table from cli_errors.def in the same order as CliErrorId's enumerators, so an id's
 * value indexes its entry.
 */
#include "cli/cli_error.h"

#include <array>

namespace quor::cli {

namespace {

constexpr std::array kCliErrorTable = {
#define QUOR_ERROR(name, number, source, text) ErrorEntry{number, source, text},
#include "cli/cli_errors.def"
#undef QUOR_ERROR
};

}  // namespace

const ErrorEntry& ErrorInfo(CliErrorId id) { return kCliErrorTable.at(static_cast<std::size_t>(id)); }

}  // namespace quor::cli
