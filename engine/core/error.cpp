/*
 * Builds the error table from errors.def and provides the engine's Error exception and RaiseError,
 * which every raise goes through.
 */
#include "engine/core/error.h"

#include <array>
#include <utility>

namespace quor {

namespace {

// Expands errors.def in the same order as ErrorId, so an ErrorId's value is the index of its
// entry; at() throws std::out_of_range past the end.
constexpr std::array kErrorTable = {
#define QUOR_ERROR(name, number, source, text) ErrorEntry{number, source, text},
#include "engine/core/errors.def"
#undef QUOR_ERROR
};

}  // namespace

Error::Error(std::int64_t number_in, std::string description_in, std::string source_in)
    : std::runtime_error(description_in),
      number(number_in),
      description(std::move(description_in)),
      source(std::move(source_in)) {}

const ErrorEntry& ErrorInfo(ErrorId id) { return kErrorTable.at(static_cast<std::size_t>(id)); }

void RaiseError(std::int64_t number, std::string description, std::string source) {
  if (source.empty()) source = kApplicationTitle;
  throw Error(number, std::move(description), std::move(source));
}

}  // namespace quor
