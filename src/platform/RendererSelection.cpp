/*
 * Chooses between SDL's accelerated and software renderers for a window, in two stages.
 * Environment variables and device nodes are checked first, and a reason found there skips OpenGL
 * altogether. Otherwise an accelerated renderer is made and, while its context is current, asked
 * for its OpenGL name; under the automatic choice a software rasteriser found this way is dropped
 * for SDL's own. Each fallback ends in the same helper, whose null renderer means that nothing
 * could be made.
 */
#include "platform/RendererSelection.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <filesystem>

#include <unistd.h>

#include <SDL_opengl.h>

#include "engine/log/Log.h"

namespace kagi {
namespace {

std::string RendererName(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || info.name == nullptr) return {};
    return info.name;
}

// GL_RENDERER of the context the OpenGL renderer made current; empty when the
// renderer is not an OpenGL one or the string cannot be read.
std::string ProbeGlRenderer(const std::string& driverName) {
    // Searching back from position 0 can match only at the start, so "opengl" and "opengles2" both
    // pass while "software" or an empty name stops here.
    if (driverName.rfind("opengl", 0) != 0) return {};
    if (SDL_GL_GetCurrentContext() == nullptr) return {};
    using GetStringFn = const GLubyte*(APIENTRY*)(GLenum);
    auto getString = reinterpret_cast<GetStringFn>(SDL_GL_GetProcAddress("glGetString"));
    if (getString == nullptr) return {};
    const GLubyte* text = getString(GL_RENDERER);
    return text == nullptr ? std::string() : std::string(reinterpret_cast<const char*>(text));
}

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::string() : std::string(value);
}

// substr cuts at the end of the text, so a name shorter than the prefix, such as "car" against
// "card", compares unequal and does not throw.
bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// True when `folder` holds a device node whose name starts with one of
// `prefixes` and that this process may open for reading and writing.
bool HasOpenableDevice(const std::filesystem::path& folder, std::initializer_list<std::string_view> prefixes) {
    // With the error code a missing or unreadable folder does not throw: the loop ends and the
    // folder counts as having no device.
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const bool named = std::any_of(prefixes.begin(), prefixes.end(),
                                       [&](std::string_view prefix) { return StartsWith(name, prefix); });
        // A node that exists but denies this process read or write access is passed over, and the
        // search goes on.
        if (named && access(it->path().c_str(), R_OK | W_OK) == 0) return true;
    }
    return false;
}

RendererSelection Software(SDL_Window* window) {
    // Without this hint SDL backs the window surface with an OpenGL texture,
    // which would bring the software rasteriser back in.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    RendererSelection result;
    result.renderer.reset(SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_PRESENTVSYNC));
    if (result.renderer == nullptr) {
        Log::Error(std::string("Software renderer cannot be created: ") + SDL_GetError());
        return result;
    }
    result.name = RendererName(result.renderer.get());
    return result;
}

}  // namespace

// Matches anywhere in the text and in any case, so "LLVMpipe (LLVM 15)" counts. An empty string
// matches nothing, so an unreadable OpenGL name keeps the accelerated renderer.
bool IsSoftwareRasteriser(std::string_view glRenderer) {
    std::string lower(glRenderer);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    static constexpr std::array<std::string_view, 4> kNames{"llvmpipe", "softpipe", "swrast", "software rasterizer"};
    return std::any_of(kNames.begin(), kNames.end(),
                       [&](std::string_view name) { return lower.find(name) != std::string::npos; });
}

GlSigns ReadGlSigns() {
    GlSigns signs;
    signs.alwaysSoftware = Environment("LIBGL_ALWAYS_SOFTWARE");
    signs.galliumDriver = Environment("GALLIUM_DRIVER");
#ifdef __linux__
    signs.gpuDevice = HasOpenableDevice("/dev/dri", {"card", "renderD"}) || HasOpenableDevice("/dev", {"nvidia"});
#endif
    return signs;
}

std::string SoftwareOnlyReason(const GlSigns& signs) {
    // Only the exact texts "0" and "false" count as off; "1", "no" or "FALSE" all give a reason.
    if (!signs.alwaysSoftware.empty() && signs.alwaysSoftware != "0" && signs.alwaysSoftware != "false") {
        return "LIBGL_ALWAYS_SOFTWARE is set";
    }
    if (IsSoftwareRasteriser(signs.galliumDriver)) return "GALLIUM_DRIVER is " + signs.galliumDriver;
    if (!signs.gpuDevice) return "no GPU device";
    return {};
}

RendererSelection CreateWindowRenderer(SDL_Window* window, RendererChoice choice) {
    if (choice == RendererChoice::Software) return Software(window);
    if (choice == RendererChoice::Auto) {
        if (const std::string reason = SoftwareOnlyReason(ReadGlSigns()); !reason.empty()) {
            Log::Info("OpenGL would be a software rasteriser (" + reason + "); using the software renderer");
            return Software(window);
        }
    }
    RendererSelection result;
    result.renderer.reset(SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
    if (result.renderer == nullptr) {
        // The SDL error is read before Software runs, since its own SDL calls may replace the
        // text.
        Log::Warning(std::string("No accelerated renderer (") + SDL_GetError() + "); using the software renderer");
        return Software(window);
    }
    result.name = RendererName(result.renderer.get());
    result.glRenderer = ProbeGlRenderer(result.name);
    if (choice == RendererChoice::Auto && IsSoftwareRasteriser(result.glRenderer)) {
        // Copied out because the assignment from Software below overwrites the whole selection.
        const std::string glRenderer = result.glRenderer;
        // SDL allows one renderer per window, so the accelerated one must be gone before Software
        // makes its own.
        result.renderer.reset();
        Log::Info("OpenGL is a software rasteriser (" + glRenderer + "); using the software renderer");
        result = Software(window);
        // Put back so the caller can still report which OpenGL was turned down, next to the name
        // "software".
        result.glRenderer = glRenderer;
    }
    return result;
}

}  // namespace kagi
