#pragma once
// Registers the engine's own component types with the registry (idempotent).

namespace kagi {

/// Registers every engine component type (UI controls, colliders, audio sources, ...).
void RegisterEngineTypes();

}  // namespace kagi
