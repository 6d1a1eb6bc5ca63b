// Independent pieces of work shared between the calling thread and one helper thread.
#pragma once

#include <cstddef>
#include <functional>

namespace quor {

// Calls `work` for every index below `count`, each index once, on this thread and (for two or more)
// one helper thread taking the next index as each finishes; returns when all are done. An exception
// from `work` does not stop the others; the one of the lowest index is rethrown, as a loop in order
// would have thrown first.
void ForEachOnTwoThreads(std::size_t count, const std::function<void(std::size_t)>& work);

}  // namespace quor
