#pragma once
// Registers the component types of scenes/ (the bootstrap Loader, the
// title, main and ending scenes and the title's stage choice) under their
// public names, so scene data can build them and the driver can read them,
// and makes the resources build the stage's scenes, templates and tables
// from its stage file (StageAssets).

namespace kagi {

/// Registers every type of scenes/ (idempotent).
void RegisterScenesTypes();

}  // namespace kagi
