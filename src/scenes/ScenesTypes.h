#pragma once
// Registers the component types of scenes/ (the bootstrap Loader and the
// title, main and ending scenes) under their public names, so scene data can
// build them and the driver can read them.

namespace kagi {

/// Registers every type of scenes/ (idempotent).
void RegisterScenesTypes();

}  // namespace kagi
