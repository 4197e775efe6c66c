#pragma once
// Keeps the pictures held on a renderer within a budget of bytes. After each
// drawn frame, the pictures of that frame's list are marked in use; while the
// textures and finished decodes held exceed the budget, the picture used
// least recently (not one of this frame) is released, to be decoded again
// when next drawn. Pictures decoded ahead count as used when their decode
// started, so the ones of a scene being loaded outlast the screen being left.

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/ui/DrawList.h"
#include "engine/ui/TextureHost.h"

namespace kagi {

class Texture;

class PictureCache {
public:
    /// Budget in surfaces' worth of bytes (4 bytes a pixel): the screen's
    /// pictures, the views next to it and the interface fit in it.
    static constexpr std::size_t BUDGET_SURFACES = 6;

    /// Bytes the cache keeps at most for a surface of `surface` pixels.
    static std::size_t Budget(PixelSize surface);
    /// Marks the pictures of `shown` in use in the host's current frame, then
    /// releases the least recently used others while more than `budget` bytes
    /// are held on `host`. Returns the bytes held afterwards.
    static std::size_t Trim(const std::shared_ptr<TextureHost>& host, const DrawList& shown, std::size_t budget);
    /// Releases the textures made on `host` that were not in the last drawn
    /// frame's list (a new scene has replaced what showed them); pictures
    /// decoded ahead and not drawn yet stay.
    static void ReleaseUnshown(const std::shared_ptr<TextureHost>& host);
    /// As Trim, over `pictures` instead of every loaded texture.
    static std::size_t Trim(const std::shared_ptr<TextureHost>& host, const std::vector<std::shared_ptr<Texture>>& pictures,
                            const DrawList& shown, std::size_t budget);
};

}  // namespace kagi
