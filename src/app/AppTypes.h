#pragma once
// Registers the component types of app/ (the persistent managers, the
// bootstrap and the three scenes) under their public names, so scene data
// can build them and the driver can read them.

namespace kagi {

/// Registers every type of app/ (idempotent).
void RegisterAppTypes();

}  // namespace kagi
