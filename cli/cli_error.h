// The command-line tool's own errors (cli/cli_errors.def), raised and formatted like the engine's.
#pragma once

#include "engine/core/error.h"

namespace quor::cli {

enum class CliErrorId {
#define QUOR_ERROR(name, number, source, text) name,
#include "cli/cli_errors.def"
#undef QUOR_ERROR
};

const ErrorEntry& ErrorInfo(CliErrorId id);

}  // namespace quor::cli
