#pragma once
// Registers the types of the stage files' layer (the title's stage choice)
// and makes the resources build the stage's scenes, templates and tables
// from its stage file (StageAssets).

namespace kagi {

void RegisterScenesTypes();

}  // namespace kagi
