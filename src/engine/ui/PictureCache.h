#pragma once
// Keeps the pictures held on a renderer within two budgets of bytes: one for
// renderer textures, one for packed copies (Texture.h). After each drawn
// frame, the pictures of that frame's list are marked in use; while the
// textures held exceed their budget, the texture of the picture used least
// recently (not one of this frame) is released, to be made again from its
// packed copy when next drawn; while the packed copies exceed theirs, the
// least recently used packed copy is released, to be decoded again from its
// file. Pictures decoded ahead count as used when their decode was asked
// for, so the ones of a scene being loaded outlast the screen being left.
// Before a texture is made, the textures of pictures not drawn in the frame
// are released as far as the new one needs room (MakeRoom): the screen
// being left makes way for the next before the next takes memory.
// A picture drawn from its packed copy (a streaming renderer's large ones,
// Texture.h) counts under the packed budget only.

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/ui/DrawList.h"
#include "engine/ui/TextureHost.h"

namespace kagi {

class Texture;

class PictureCache {
public:
    /// Texture budget in surfaces' worth of bytes (4 bytes a pixel): the
    /// screen's pictures (a wall, a close-up over it and the interface) fit
    /// in it; the others are made again from their packed copies in a few
    /// milliseconds. What one frame draws is kept even beyond it.
    static constexpr std::size_t BUDGET_SURFACES = 3;
    /// Packed budget in surfaces' worth of bytes (4 bytes a pixel). Flat art
    /// packs to a few percent of its pixels, so a stage's pictures fit many
    /// times over (this stage's: 1.6 MB at 540 x 960, 4.1 MB at 1080 x 1920).
    static constexpr std::size_t PACKED_BUDGET_SURFACES = 4;
    /// Texture budget, in surfaces' worth, on a renderer that draws large
    /// pictures from their packed copies (RendererCaps::streamedBytes): only the
    /// small ones (buttons, icons, frames) are textures there, and a screen's
    /// of them fit in it.
    static constexpr float STREAMING_BUDGET_SURFACES = 0.25f;

    /// What the cache keeps at most, in bytes.
    struct Budgets {
        std::size_t textures = 0;  ///< renderer textures, 4 bytes a texel
        std::size_t packed = 0;    ///< packed copies (PackedPicture::Bytes)
    };

    /// Bytes the cache keeps at most for a surface of `surface` pixels.
    static Budgets Budget(PixelSize surface);
    /// As Budget(surface), for pictures made on `renderer` (a smaller
    /// texture budget on one that streams large pictures).
    static Budgets Budget(PixelSize surface, const Renderer& renderer);
    /// Marks the pictures of `shown` in use in the host's current frame, then
    /// releases the least recently used others while more than `budget`
    /// bytes are held on `host` (textures and packed copies each within
    /// their own). Returns the texture bytes held afterwards.
    static std::size_t Trim(const std::shared_ptr<TextureHost>& host, const DrawList& shown, Budgets budget);
    /// Marks the pictures of `shown` in use in the host's current frame
    /// (before the frame is drawn, so that making room spares them).
    static void MarkShown(const std::shared_ptr<TextureHost>& host, const DrawList& shown);
    /// Releases textures on `host` of pictures not used in the host's
    /// current frame until a texture of `size` texels more fits in its
    /// textureBudget (or none is left to release): called before a texture
    /// is made, so that what it replaces is freed first. Those of the same
    /// size go first (the new one may fill their memory again, see
    /// RendererCaps::refilledBytes), then the least recently used; of a size the
    /// renderer refills, one goes even when the new one fits.
    static void MakeRoom(const std::shared_ptr<TextureHost>& host, PixelSize size);
    /// Releases the textures and packed copies made on `host` of the
    /// pictures not in the last drawn frame's list (a new scene has replaced
    /// what showed them); pictures decoded ahead and not drawn yet stay.
    static void ReleaseUnshown(const std::shared_ptr<TextureHost>& host);
    /// As Trim, over `pictures` instead of every loaded texture.
    static std::size_t Trim(const std::shared_ptr<TextureHost>& host,
                            const std::vector<std::shared_ptr<Texture>>& pictures, const DrawList& shown,
                            Budgets budget);
};

}  // namespace kagi
