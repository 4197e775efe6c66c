/*
 * Looks a field up by key and falls back when it is absent or of another kind, so callers get a
 * usable value without testing first.
 */
#include "scenes/StageValues.h"

namespace kagi {

using json = nlohmann::json;

std::string StageValues::Text(const json& record, const char* key, const std::string& fallback) {
    auto it = record.find(key);
    return it != record.end() && it->is_string() ? it->get<std::string>() : fallback;
}

bool StageValues::Flag(const json& record, const char* key, bool fallback) {
    auto it = record.find(key);
    return it != record.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

const json& StageValues::List(const json& record, const char* key) {
    // Static, because the result is a reference: a local empty list would be gone on return.
    static const json EMPTY = json::array();
    auto it = record.find(key);
    return it != record.end() && it->is_array() ? *it : EMPTY;
}

bool StageValues::HasSpot(const json& thing) {
    const std::string layer = Text(thing, "layer", "picture");
    if (layer == "decor") return false;
    if (layer == "touch") return true;
    return Flag(thing, "spot", true);
}

}  // namespace kagi
