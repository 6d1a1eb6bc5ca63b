// How the process's allocator takes memory from the system and hands it back.
#pragma once

namespace quor {

// Sets the heap up for computes, once, at the start of a program that computes. A compute allocates and
// frees the same large arrays (a century of days, a document's nodes) for every data set and
// relationship, and every page it touches for the first time is a fault that the kernel serves and
// zeroes: on the virtual machines we measured, a fault costs several microseconds, and the faults were a
// fifth of a short compute. So freed memory stays in the process for the next allocations instead of
// being returned at once, and the heap is reserved 64 MB at a time and backed by huge pages where the
// system allows them (transparent huge pages "always" or "madvise"), one fault per 2 MB instead of per 4 kB.
void SetUpHeapForCompute();

}  // namespace quor
