#pragma once
// The game's type registration: the engine's types, then each game folder's
// own registration (`<folder>/<Folder>Types.h`, `Register<Folder>Types()`) in
// the order the folders build on each other, so a base is registered before
// any type inherits it. A new folder adds its file and one call here.

namespace kagi {

/// Registers engine and game component types (idempotent).
void RegisterGameTypes();

}  // namespace kagi
