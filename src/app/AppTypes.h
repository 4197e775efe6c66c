#pragma once
// Registers the component types of app/ (the persistent managers: game,
// screen and sound, and the effect view) under their public names, so scene
// data can build them and the driver can read them.

namespace kagi {

/// Registers every type of app/ (idempotent).
void RegisterAppTypes();

}  // namespace kagi
