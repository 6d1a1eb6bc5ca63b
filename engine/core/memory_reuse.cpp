#include "engine/core/memory_reuse.h"

#include <malloc.h>

namespace quor {

void KeepFreedMemoryForReuse() {
  // Blocks up to 32 MB come from the heap, where a freed block is reused, rather than from mappings
  // that are unmapped when freed; up to 256 MB free at the heap's top stays in the process.
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  mallopt(M_TRIM_THRESHOLD, 256 << 20);
}

}  // namespace quor
