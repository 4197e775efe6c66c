#pragma once
// Registers the riddles and stage types with the type registry. Needs the
// event types registered first.

namespace kagi {

void RegisterStageTypes();

}  // namespace kagi
