/*
 * Converts the pair of unit ids of an ad slot between JSON and the struct.
 */
#include "ads/AdMobUnitId.h"

namespace kagi {

bool FieldCodec<AdMobUnitId>::Read(const nlohmann::json& j, AdMobUnitId& out, BindContext& ctx) {
    if (!j.is_object()) {
        ctx.Error(R"(expected {"iOS": "...", "Android": "..."})");
        return false;
    }
    AdMobUnitId read;
    for (const auto& [key, value] : j.items()) {
        std::string* member = key == "iOS" ? &read.iOS : key == "Android" ? &read.Android : nullptr;
        // An unknown key is reported and skipped, and the read can still succeed; a value that is
        // not a string ends it with false.
        if (member == nullptr) {
            ctx.Error("unknown ad unit key \"" + key + "\" (expected iOS or Android)");
            continue;
        }
        if (!value.is_string()) {
            ctx.Error("ad unit id \"" + key + "\" must be a string");
            return false;
        }
        *member = value.get<std::string>();
    }
    // Assigned only at the end, so a failed read leaves out as it was.
    out = read;
    return true;
}

FieldValue FieldCodec<AdMobUnitId>::Write(const AdMobUnitId& v) {
    return {nlohmann::json{{"iOS", v.iOS}, {"Android", v.Android}}};
}

}  // namespace kagi
