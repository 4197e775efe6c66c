#pragma once
// What a registered field reads as: a JSON value, or a reference to a live
// component or object (so that a driver path can step through it).

#include <nlohmann/json.hpp>

namespace kagi {

class Component;
class GameObject;

struct FieldValue {
    nlohmann::json json;
    Component* component = nullptr;  ///< set for component references
    GameObject* object = nullptr;    ///< set for object references
    bool isReference = false;        ///< true for reference fields, even when empty
};

}  // namespace kagi
