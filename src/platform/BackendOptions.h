#pragma once
// How the game asks for its platform backend: headless or windowed, which
// renderer for the window, which platform to claim, and the size of the
// offscreen surface of headless runs. The command line's "--renderer" and
// "--platform" read their words with EnumFromWord (any case).

#include <optional>
#include <string>

#include "engine/device/Device.h"
#include "engine/scene/Enum.h"

namespace kagi {

/// Renderer for the window. Auto takes the accelerated renderer unless the
/// only OpenGL is a software rasteriser, in which case SDL's own software
/// renderer is faster; the other two force a choice.
enum class RendererChoice { Auto, Software, Accelerated };

struct BackendOptions {
    bool headless = false;                           ///< no window, no audio device
    RendererChoice renderer = RendererChoice::Auto;  ///< windowed runs only
    PlatformKind platform = PlatformKind::Desktop;   ///< what Services::Platform answers
    PixelSize headlessSize{1080, 1920};              ///< offscreen surface, pixels (headless only)
    std::string windowTitle = "Kagi";                ///< window caption (windowed only)
    /// Where to open the window (windowed only): used when it lies on a
    /// display (SdlWindow::IsOnSomeDisplay); else, and when unset, the default place.
    std::optional<WindowPlace> windowPlace;
};

}  // namespace kagi

KAGI_ENUM_NAMES(kagi::RendererChoice, Auto, Software, Accelerated)
KAGI_ENUM_NAMES(kagi::PlatformKind, Desktop, Android, IPhone)
