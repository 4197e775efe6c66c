#pragma once
// Small helpers for the lists of scene objects that scene data hands to game
// components (objects shown in one state, hidden in another).

#include <vector>

#include "engine/scene/Handle.h"

namespace kagi {

/// Sets the own active flag of every live object of `objects`, in list
/// order; entries whose object is gone (or was never set) are skipped.
void SetAllActive(const std::vector<ObjectHandle>& objects, bool active);

}  // namespace kagi
