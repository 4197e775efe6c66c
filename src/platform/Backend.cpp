/*
 * Chooses the concrete backend for a run; a null from either Create goes straight to the caller.
 */
#include "platform/Backend.h"

#include "platform/HeadlessBackend.h"
#include "platform/SdlBackend.h"

namespace kagi {

std::unique_ptr<Backend> CreateBackend(const BackendOptions& options) {
    if (options.headless) return HeadlessBackend::Create(options);
    return SdlBackend::Create(options);
}

}  // namespace kagi
