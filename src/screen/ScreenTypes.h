#pragma once
// Registers the component types of screen/ (the game screen's views, the
// interface coordinator and the popups) under their public names, so scene
// data can build them and the driver can read them.

namespace kagi {

/// Registers every type of screen/ (idempotent).
void RegisterScreenTypes();

}  // namespace kagi
