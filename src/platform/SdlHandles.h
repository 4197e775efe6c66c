#pragma once
// Owning handles for SDL objects: each unique_ptr frees its object with the
// matching SDL call, so no backend class deletes anything by hand; a
// TtfSession keeps SDL_ttf started.

#include <memory>

#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

namespace kagi {

struct SdlWindowDeleter {
    void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
};
struct SdlRendererDeleter {
    void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
};
struct SdlTextureDeleter {
    void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
};
struct SdlSurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
struct MixChunkDeleter {
    void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
};
struct MixMusicDeleter {
    void operator()(Mix_Music* music) const { Mix_FreeMusic(music); }
};
struct TtfFontDeleter {
    void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
};

using WindowPtr = std::unique_ptr<SDL_Window, SdlWindowDeleter>;
using RendererPtr = std::unique_ptr<SDL_Renderer, SdlRendererDeleter>;
using TexturePtr = std::unique_ptr<SDL_Texture, SdlTextureDeleter>;
using SurfacePtr = std::unique_ptr<SDL_Surface, SdlSurfaceDeleter>;
using ChunkPtr = std::unique_ptr<Mix_Chunk, MixChunkDeleter>;
using TtfFontPtr = std::unique_ptr<TTF_Font, TtfFontDeleter>;
using MusicPtr = std::unique_ptr<Mix_Music, MixMusicDeleter>;

/// Keeps the TrueType library started while it lives (TTF_Init is counted,
/// so sessions nest). Fonts hold a session so they can outlive their library object.
class TtfSession {
public:
    TtfSession() : started_(TTF_Init() == 0) {}
    ~TtfSession() {
        if (started_) TTF_Quit();
    }
    TtfSession(const TtfSession&) = delete;
    TtfSession& operator=(const TtfSession&) = delete;

    /// False when the library could not start (fonts cannot be opened).
    bool Started() const { return started_; }

private:
    bool started_ = false;
};

}  // namespace kagi
