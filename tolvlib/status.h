// status.h: the store's status numbers and the one exception that carries a failing status with its text.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace tolv {

enum class Status : int {
#define TOLV_STATUS(name, cpp_name, number, text) k##cpp_name = number,
#include "status_codes.def"
#undef TOLV_STATUS
};

std::string_view StatusText(int status);

class StoreError : public std::runtime_error {
 public:
  StoreError(Status status, const std::string& message) : std::runtime_error(message), status_(status) {}
  Status status() const { return status_; }

 private:
  Status status_;
};

// The only way to fail inside the library: the message is the status text, then the detail.
[[noreturn]] void Raise(Status status, std::string_view detail);

}  // namespace tolv
