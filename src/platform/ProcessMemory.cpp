/*
 * Fixes two glibc malloc settings for the whole process.
 */
#include "platform/ProcessMemory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace kagi {

void ProcessMemory::Tune() {
#if defined(__GLIBC__)
    // Any explicit value also stops glibc adjusting the threshold itself.
    mallopt(M_MMAP_THRESHOLD, LARGE_BLOCK_BYTES);
    mallopt(M_ARENA_MAX, 1);
#endif
}

}  // namespace kagi
