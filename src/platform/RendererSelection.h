#pragma once
// Picks the SDL renderer of the game window. A GPU driver gets the
// accelerated renderer; when the only OpenGL is a software rasteriser
// (llvmpipe, softpipe, swrast) SDL's software renderer draws into the window
// directly instead, which is cheaper than emulating a GPU on the CPU.

#include <string>
#include <string_view>

#include "platform/BackendOptions.h"
#include "platform/SdlHandles.h"

namespace kagi {

/// The renderer made for a window and why.
struct RendererSelection {
    RendererPtr renderer;   ///< null when no renderer could be made
    std::string name;       ///< SDL driver name ("opengl", "software", ...)
    std::string glRenderer; ///< OpenGL renderer string when an OpenGL driver was probed, else empty
};

/// Makes the renderer of `window` (vsync on) following `choice`. Auto and
/// Accelerated fall back to the software renderer when no accelerated one
/// can be made; Auto also when OpenGL is a software rasteriser.
RendererSelection CreateWindowRenderer(SDL_Window* window, RendererChoice choice);

/// True when an OpenGL renderer string names a software rasteriser.
bool IsSoftwareRasteriser(std::string_view glRenderer);

}  // namespace kagi
