/*
 * Changes the calling thread's scheduling priority on Linux; does nothing elsewhere.
 */
#include "engine/runtime/Threads.h"

#if defined(__linux__)
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace kagi {

void SetThreadNiceness(int niceness) {
#if defined(__linux__)
    // Linux applies this to one thread, given its id; failure is ignored.
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), niceness);
#else
    (void)niceness;
#endif
}

}  // namespace kagi
