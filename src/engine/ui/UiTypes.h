#pragma once
// Registers the UI component types (rectangles, canvases, graphics,
// controls, layout, transitions) under their public names, so scene data
// can build them and the driver can read them.

namespace kagi {

/// Registers every UI type (idempotent).
void RegisterUiTypes();

}  // namespace kagi
