#pragma once
// Reading the values of a checked stage record (StageReader has left in it
// only values of the right kind): a field's value, or its default when the
// field is absent.

#include <string>

#include <nlohmann/json.hpp>

namespace kagi {

class StageValues {
public:
    /// Text field `key` of `record`; `fallback` when it has none.
    static std::string Text(const nlohmann::json& record, const char* key, const std::string& fallback = "");
    /// True-or-false field `key` of `record`; `fallback` when it has none.
    static bool Flag(const nlohmann::json& record, const char* key, bool fallback);
    /// List field `key` of `record`; an empty list when it has none.
    static const nlohmann::json& List(const nlohmann::json& record, const char* key);
    /// Whether thing `thing` gets a hot spot: layer touch always, decor never, the others unless spot is false.
    static bool HasSpot(const nlohmann::json& thing);
};

}  // namespace kagi
