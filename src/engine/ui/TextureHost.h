#pragma once
// The renderer that UI textures are made on, owned (shared) by the UI system
// drawing with it. Image assets and text labels keep only a weak reference
// next to the texture ids they made: once that system is gone the ids are
// stale and are made anew on the next host, never freed on a dead renderer.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/device/Device.h"

namespace kagi {

struct TextureHost {
    Renderer& renderer;
    /// Scale at which pictures decoded ahead are made (0..1 of their size):
    /// the scale pictures of one texel per canvas unit are drawn at.
    float decodeScale = 1.0f;
    /// Frames drawn on this host so far (the picture cache's clock).
    long long frame = 0;
    /// Bytes of picture textures the host holds at most (4 a texel; see
    /// PictureCache.h); before a picture's texture is made, pictures not
    /// drawn in this frame are released to keep within it. Unlimited by default.
    std::size_t textureBudget = SIZE_MAX;

    /// True when a picture of `size` texels is drawn from its packed copy on
    /// this renderer instead of a whole texture (RendererCaps::streamedBytes).
    bool Streams(PixelSize size) const {
        const std::size_t bytes = static_cast<std::size_t>(std::max(size.w, 0)) *
                                  static_cast<std::size_t>(std::max(size.h, 0)) * 4;
        return bytes > 0 && bytes >= renderer.Caps().streamedBytes;
    }
};

/// A texture id together with the host it was made on.
struct HostedTexture {
    std::weak_ptr<TextureHost> host;
    TextureId id = 0;
    PixelSize size;

    /// True when the id was made on `current` (which is alive).
    bool On(const std::shared_ptr<TextureHost>& current) const { return id != 0 && current && host.lock() == current; }
    /// Frees the texture if its host is still alive; forgets it either way.
    void Release() {
        if (auto h = host.lock(); h && id != 0) h->renderer.DestroyTexture(id);
        host.reset();
        id = 0;
        size = {};
    }
};

}  // namespace kagi
