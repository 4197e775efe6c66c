#pragma once
// How the game asks for its platform backend: headless or windowed, which
// renderer for the window, which platform to claim, and the size of the
// offscreen surface of headless runs. Also parses the command-line values
// of these options ("--renderer", "--platform").

#include <optional>
#include <string>
#include <string_view>

#include "engine/device/Device.h"

namespace kagi {

/// Renderer for the window. Auto takes the accelerated renderer unless the
/// only OpenGL is a software rasteriser, in which case SDL's own software
/// renderer is faster; the other two force a choice.
enum class RendererChoice { Auto, Software, Accelerated };

struct BackendOptions {
    bool headless = false;                          ///< no window, no audio device
    RendererChoice renderer = RendererChoice::Auto; ///< windowed runs only
    PlatformKind platform = PlatformKind::Desktop;  ///< what Services::Platform answers
    PixelSize headlessSize{1080, 1920};             ///< offscreen surface, pixels (headless only)
    std::string windowTitle = "Kagi";               ///< window caption (windowed only)
};

/// "auto", "software" or "accelerated" (case-insensitive); nullopt otherwise.
std::optional<RendererChoice> ParseRendererChoice(std::string_view text);
/// "desktop", "android" or "iphone" (case-insensitive); nullopt otherwise.
std::optional<PlatformKind> ParsePlatformKind(std::string_view text);

}  // namespace kagi
