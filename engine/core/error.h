// The one error type of the engine and the one way to raise it.
#pragma once

#include <fmt/format.h>

#include <concepts>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace quor {

// Numbers that the system reports relative to the object-error base.
inline constexpr std::int64_t kObjectErrorBase = 0x80040000;

// The title that stands as the source of errors raised without one of their own.
inline constexpr std::string_view kApplicationTitle = "Tolv-Quor";

class Error : public std::runtime_error {
 public:
  Error(std::int64_t number, std::string description, std::string source);

  std::int64_t number;
  std::string description;
  std::string source;
};

enum class ErrorId {
#define QUOR_ERROR(name, number, source, text) name,
#include "engine/core/errors.def"
#undef QUOR_ERROR
};

struct ErrorEntry {
  std::int64_t number;
  std::string_view source;
  std::string_view text;
};

const ErrorEntry& ErrorInfo(ErrorId id);

// The id of an entry of an error table: ErrorId, or a program's own table that has an ErrorInfo.
template <typename Id>
concept ErrorTableId = requires(Id id) {
  { ErrorInfo(id) } -> std::same_as<const ErrorEntry&>;
};

// Raises an error with an explicit number, text and source: every raise goes through here.
[[noreturn]] void RaiseError(std::int64_t number, std::string description, std::string source = {});

// The text of a table entry with its template fields filled in.
template <ErrorTableId Id, typename... Args>
std::string ErrorText(Id id, const Args&... args) {
  return fmt::format(fmt::runtime(ErrorInfo(id).text), args...);
}

// Raises the table entry `id`, filling its template fields with `args`.
template <ErrorTableId Id, typename... Args>
[[noreturn]] void Raise(Id id, const Args&... args) {
  const ErrorEntry& entry = ErrorInfo(id);
  RaiseError(entry.number, ErrorText(id, args...), std::string(entry.source));
}

// Raises the table entry `id` with a number offset (for errors such as base + status).
template <ErrorTableId Id, typename... Args>
[[noreturn]] void RaiseWithOffset(Id id, std::int64_t offset, const Args&... args) {
  const ErrorEntry& entry = ErrorInfo(id);
  RaiseError(entry.number + offset, ErrorText(id, args...), std::string(entry.source));
}

}  // namespace quor
