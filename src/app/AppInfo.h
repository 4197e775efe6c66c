#pragma once
// The app's store information, set in the game manager's template. Every
// field is empty until scene data fills it.

#include <string>

#include "engine/scene/RecordCodec.h"

namespace kagi {

struct AppInfo {
    std::string AppName;
    std::string iOS_AppUrl;
    std::string iOS_ReviewUrl;  ///< held, read by no operation
    std::string iOS_OtherApps;  ///< held, read by no operation
    std::string Android_AppUrl;
    std::string Android_ReviewUrl;
    std::string Android_OtherApps;

    /// Scene data: {"AppName": "...", "Android_AppUrl": "...", ...}; unknown keys are errors.
    static void DescribeRecord(RecordFields<AppInfo>& f) {
        f.Field("AppName", &AppInfo::AppName)
            .Field("iOS_AppUrl", &AppInfo::iOS_AppUrl)
            .Field("iOS_ReviewUrl", &AppInfo::iOS_ReviewUrl)
            .Field("iOS_OtherApps", &AppInfo::iOS_OtherApps)
            .Field("Android_AppUrl", &AppInfo::Android_AppUrl)
            .Field("Android_ReviewUrl", &AppInfo::Android_ReviewUrl)
            .Field("Android_OtherApps", &AppInfo::Android_OtherApps);
    }
};

}  // namespace kagi
