#pragma once
// Registers the component types of events/ (touch detection, hot spots,
// event points, their controller and followers) under their public names,
// so scene data can build them and the driver can read them.

namespace kagi {

/// Registers every type of events/ (idempotent); needs the types of screen/.
void RegisterEventsTypes();

}  // namespace kagi
