#include "engine/core/heap_setup.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

namespace quor {

namespace {

constexpr int kHeapStep = 64 << 20;

// Grows the heap by one step and asks for huge pages over it. The heap grows in place later, but a
// growth past the marked part is not marked; a compute's arrays and documents fit in the first step.
void BackHeapWithHugePages() {
  const auto before = reinterpret_cast<std::uintptr_t>(sbrk(0));
  // Volatile, so that the compiler keeps an allocation that is freed at once.
  void* volatile growth = std::malloc(1 << 20);
  std::free(growth);
  const auto after = reinterpret_cast<std::uintptr_t>(sbrk(0));
  const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  const std::uintptr_t start = (before + page - 1) & ~(page - 1);
  // Another allocator (a sanitizer's) leaves the break where it was. Without huge pages the advice is
  // refused, which changes nothing.
  if (after > start) madvise(reinterpret_cast<void*>(start), after - start, MADV_HUGEPAGE);
}

}  // namespace

void SetUpHeapForCompute() {
  // Blocks up to 32 MB come from the heap, where a freed block is reused, rather than from mappings
  // that are unmapped when freed; up to 256 MB free at the heap's top stays in the process.
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  mallopt(M_TRIM_THRESHOLD, 256 << 20);
  mallopt(M_TOP_PAD, kHeapStep);
  BackHeapWithHugePages();
}

}  // namespace quor
