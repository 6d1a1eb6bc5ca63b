// How the process's allocator hands memory back to the system.
#pragma once

namespace quor {

// Keeps freed memory in the process for the next allocations instead of returning it to the system at
// once. A compute allocates and frees the same large arrays (a century of days, a document's nodes) for
// every data set and relationship; returned memory comes back as fresh pages, each faulted in and zeroed
// by the kernel, which cost a tenth of a compute. Called once, at the start of a program that computes.
void KeepFreedMemoryForReuse();

}  // namespace quor
