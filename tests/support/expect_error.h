// Expects a call to raise an error with an exact number and text.
#pragma once

#include <gtest/gtest.h>

#include <concepts>
#include <cstdint>
#include <string_view>

#include "engine/core/error.h"

namespace quor {

// Fails the test unless `call` raises `number` with exactly `text`.
template <std::invocable Call>
void ExpectError(Call&& call, std::int64_t number, std::string_view text) {
  try {
    call();
    ADD_FAILURE() << "no error raised; expected " << number << " \"" << text << "\"";
  } catch (const Error& error) {
    EXPECT_EQ(error.number, number);
    EXPECT_EQ(error.description, text);
  }
}

// Fails the test unless `call` raises the table entry `id` with its fields filled from `args`.
template <std::invocable Call, typename... Args>
void ExpectError(Call&& call, ErrorId id, const Args&... args) {
  ExpectError(call, ErrorInfo(id).number, ErrorText(id, args...));
}

}  // namespace quor
