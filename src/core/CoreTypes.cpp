/*
 * Enters the core component type in the registry under its name.
 */
#include "core/CoreTypes.h"

#include "core/ActiveUtility.h"
#include "engine/scene/Registry.h"

namespace kagi {

void RegisterCoreTypes() { Registry::Get().Add<ActiveUtility>("ActiveUtility"); }

}  // namespace kagi
