#pragma once
// Registers the component types of ads/ (the ad unit components) under their
// public names, so scene data can build them and the driver can read them.

namespace kagi {

/// Registers every type of ads/ (idempotent).
void RegisterAdsTypes();

}  // namespace kagi
