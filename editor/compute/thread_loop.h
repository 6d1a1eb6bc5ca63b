// Independent pieces of work shared between the calling thread and helper threads.
#pragma once

#include <cstddef>
#include <functional>

namespace quor {

// Calls `work` for every index below `count`, each index once, on this thread and up to `threads` - 1
// helper threads (no more than there are indexes), each taking the next index as it finishes one;
// returns when all are done. An exception from `work` does not stop the others; the one of the lowest
// index is rethrown, as a loop in order would have thrown first.
void ForEachOnThreads(std::size_t count, std::size_t threads, const std::function<void(std::size_t)>& work);

}  // namespace quor
