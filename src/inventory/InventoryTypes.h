#pragma once
// Registers the inventory's component types (item bar, slot, close-up, item
// controller). Needs the screen's types first (the lockable view base).

namespace kagi {

/// Registers the inventory's component types with the registry (idempotent).
void RegisterInventoryTypes();

}  // namespace kagi
