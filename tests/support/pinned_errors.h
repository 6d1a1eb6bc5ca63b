// Checks an error table against rows that spell out every entry's number, source and text, so that a
// changed number or a typo in a message users see fails a test.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <span>
#include <string_view>
#include <utility>

#include "engine/core/error.h"

namespace quor {

template <ErrorTableId Id>
struct PinnedError {
  Id id;
  std::int64_t number;
  std::string_view source;
  std::string_view text;
};

// `table` lists every id of the table with its name (taken from the table's .def file: only the names).
template <ErrorTableId Id>
void ExpectPinnedErrors(std::span<const PinnedError<Id>> pinned,
                        std::span<const std::pair<Id, std::string_view>> table) {
  for (const PinnedError<Id>& row : pinned) {
    const ErrorEntry& entry = ErrorInfo(row.id);
    SCOPED_TRACE(row.text);
    EXPECT_EQ(entry.number, row.number);
    EXPECT_EQ(entry.source, row.source);
    EXPECT_EQ(entry.text, row.text);
  }
  for (const auto& [id, name] : table) {
    const bool found =
        std::any_of(pinned.begin(), pinned.end(), [id](const PinnedError<Id>& row) { return row.id == id; });
    EXPECT_TRUE(found) << name << " has no pinned row";
  }
}

}  // namespace quor
