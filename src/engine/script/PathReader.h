#pragma once
// Reads live state by public names, for the scripted driver:
//   "GameManager.EnablePlayerInput"          field of the live single instance
//   "Title:Button.interactable"              component on the object named Title
//   "ViewController.CurrentView.DisplayName" steps through references
// Steps on a component: its registered fields, "enabled", "gameObject".
// Steps on an object: "name", "tag", "layer", "activeSelf",
// "activeInHierarchy", "childCount", "position", or a registered type name
// (its first component of that type). Steps on JSON: object keys, list
// indices, and "Count" for lists and strings.

#include <string>
#include <string_view>

#include "engine/scene/FieldValue.h"

namespace kagi {

class World;

struct PathResult {
    bool ok = false;
    FieldValue value;
    std::string error;  ///< why the path could not be read
};

/// Reads `path` in `world`.
PathResult ReadPath(World& world, std::string_view path);

/// Finds the live component `Class` (the one live instance) or
/// `object:Class`; null with `error` set when none or ambiguous.
Component* FindComponentByPath(World& world, std::string_view head, std::string& error);

}  // namespace kagi
