#pragma once
// Registers the game's component types with the registry (idempotent), and
// the engine's first, so scene data can name every type.

namespace kagi {

/// Registers engine and game component types.
void RegisterGameTypes();

}  // namespace kagi
