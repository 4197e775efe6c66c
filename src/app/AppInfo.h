#pragma once
// The app's store information, set in the game manager's template. Every
// field is empty until scene data fills it.

#include <string>

#include "engine/scene/FieldCodec.h"

namespace kagi {

struct AppInfo {
    std::string AppName;
    std::string iOS_AppUrl;
    std::string iOS_ReviewUrl;   ///< held, read by no operation
    std::string iOS_OtherApps;   ///< held, read by no operation
    std::string Android_AppUrl;
    std::string Android_ReviewUrl;
    std::string Android_OtherApps;
};

/// Scene data: {"AppName": "...", "Android_AppUrl": "...", ...}; unknown keys are errors.
template <>
struct FieldCodec<AppInfo> {
    static bool Read(const nlohmann::json& j, AppInfo& out, BindContext& ctx);
    static FieldValue Write(const AppInfo& v);
};

}  // namespace kagi
