#pragma once
// Registers the component types of core/ (the runtime helpers) under their
// public names, so scene data can build them and the driver can read them.

namespace kagi {

/// Registers every type of core/ (idempotent).
void RegisterCoreTypes();

}  // namespace kagi
