/*
 * Reads and writes the store information as a JSON object through one list that pairs each key
 * with its member. Reading runs through the list for every key it meets, while writing runs
 * through it once.
 */
#include "app/AppInfo.h"

#include <utility>

namespace kagi {
namespace {

// The fields in one list, so reading and writing cannot drift apart.
template <class Fn>
void ForEachField(AppInfo& info, Fn&& fn) {
    fn("AppName", info.AppName);
    fn("iOS_AppUrl", info.iOS_AppUrl);
    fn("iOS_ReviewUrl", info.iOS_ReviewUrl);
    fn("iOS_OtherApps", info.iOS_OtherApps);
    fn("Android_AppUrl", info.Android_AppUrl);
    fn("Android_ReviewUrl", info.Android_ReviewUrl);
    fn("Android_OtherApps", info.Android_OtherApps);
}

}  // namespace

bool FieldCodec<AppInfo>::Read(const nlohmann::json& j, AppInfo& out, BindContext& ctx) {
    if (!j.is_object()) {
        ctx.Error("expected an object of store links");
        return false;
    }
    // Starts empty and replaces out as a whole, so a key left out of the data clears that field.
    AppInfo read;
    bool ok = true;
    for (const auto& [key, value] : j.items()) {
        bool known = false;
        ForEachField(read, [&](const char* name, std::string& field) {
            if (key != name) return;
            known = true;
            if (value.is_string()) field = value.get<std::string>();
            else ok = false;
        });
        if (!known) {
            ctx.Error("unknown store field \"" + key + "\"");
            ok = false;
        }
    }
    // A bad entry does not stop the loop: the good fields still reach out although the result is
    // false.
    if (!ok) ctx.Error("store fields must be strings");
    out = std::move(read);
    return ok;
}

FieldValue FieldCodec<AppInfo>::Write(const AppInfo& v) {
    nlohmann::json j = nlohmann::json::object();
    // ForEachField hands out mutable references, so the const value is copied first.
    AppInfo copy = v;
    ForEachField(copy, [&](const char* name, std::string& field) { j[name] = field; });
    return {j};
}

}  // namespace kagi
