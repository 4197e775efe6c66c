#pragma once
// Picks the SDL renderer of the game window. A GPU driver gets the
// accelerated renderer; when the only OpenGL is a software rasteriser
// (llvmpipe, softpipe, swrast) SDL's software renderer draws into the window
// directly instead, which is cheaper than emulating a GPU on the CPU. The
// automatic choice decides from cheap signs first (no GPU device, Mesa told
// to rasterise in software) so that a machine without a GPU never pays for
// making an OpenGL context it then throws away.

#include <string>
#include <string_view>

#include "platform/BackendOptions.h"
#include "platform/SdlHandles.h"

namespace kagi {

/// The renderer made for a window and why.
struct RendererSelection {
    RendererPtr renderer;    ///< null when no renderer could be made
    std::string name;        ///< SDL driver name ("opengl", "software", ...)
    std::string glRenderer;  ///< OpenGL renderer string when an OpenGL driver was probed, else empty
};

/// What the system shows about OpenGL before any of it is loaded.
struct GlSigns {
    /// Value of LIBGL_ALWAYS_SOFTWARE (empty when unset).
    std::string alwaysSoftware;
    /// Value of GALLIUM_DRIVER (empty when unset).
    std::string galliumDriver;
    /// A GPU device node this process may open (/dev/dri/card*, renderD*,
    /// /dev/nvidia*); true on systems without such nodes to look at.
    bool gpuDevice = true;
};

/// Reads the signs: two environment variables and a listing of /dev/dri and
/// /dev (no OpenGL library is loaded; well under a millisecond).
GlSigns ReadGlSigns();

/// Why the automatic choice takes the software renderer without trying
/// OpenGL (Mesa would only rasterise on the CPU, which costs about 100 ms and
/// 64 MB more than SDL's software renderer and draws no faster); empty when
/// OpenGL is worth trying.
std::string SoftwareOnlyReason(const GlSigns& signs);

/// Makes the renderer of `window` (vsync on) following `choice`. Auto takes
/// the software renderer at once when SoftwareOnlyReason(ReadGlSigns()) gives
/// a reason. Auto and Accelerated fall back to the software renderer when no
/// accelerated one can be made; Auto also when the OpenGL it made turns out
/// to be a software rasteriser.
RendererSelection CreateWindowRenderer(SDL_Window* window, RendererChoice choice);

/// True when an OpenGL renderer string names a software rasteriser.
bool IsSoftwareRasteriser(std::string_view glRenderer);

}  // namespace kagi
