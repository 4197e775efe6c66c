#pragma once
// What the engine draws with: textures, a layer, draws, fills, a clip,
// presenting and screenshots. Pictures are decoded by the renderer's codec
// (PictureCodec.h) into packed copies, which only that renderer unpacks
// into textures; what a renderer can do beyond the common calls it tells
// once, in RendererCaps.
//
// Index: TextureId, PixelSize, PictureAlpha, RendererCaps, Renderer.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>

#include "engine/math/Math.h"

namespace kagi {

/// Texture handle owned by the renderer; 0 means none.
using TextureId = std::uint32_t;

/// Pixel size of a surface.
struct PixelSize {
    int w = 0;
    int h = 0;
};

/// Whether a picture's pixels carry alpha (opaque ones draw cheaper).
enum class PictureAlpha { Opaque, Blended };

class PackedPicture;
class PictureCodec;

/// What a renderer can do beyond the calls every renderer serves.
struct RendererCaps {
    /// The surface keeps the last presented frame, so that a frame may
    /// redraw only what changed (software surfaces do; GPU back buffers do not).
    bool keepsLastFrame = false;
    /// CreateLayer makes layers (it may still fail, as any texture may).
    bool layers = false;
    /// Pictures of at least this many bytes (4 a texel) are not made into
    /// whole textures: they are drawn from their packed copies
    /// (StreamPicture). SIZE_MAX: none are.
    std::size_t streamedBytes = SIZE_MAX;
    /// Textures made by UnpackTexture of at least this many bytes, freed in
    /// a frame, are filled again by the next UnpackTexture of their size in
    /// that frame instead of making new ones. SIZE_MAX: none are.
    std::size_t refilledBytes = SIZE_MAX;
};

class Renderer {
public:
    virtual ~Renderer() = default;
    /// Size of the drawing surface in pixels.
    virtual PixelSize OutputSize() const = 0;
    /// True when draw calls of this frame reach a surface; the headless
    /// backend answers true only for a frame whose screenshot was requested.
    virtual bool Drawing() const = 0;
    /// What this renderer can do (see RendererCaps); fixed for its life,
    /// unless the renderer's own settings change it.
    virtual RendererCaps Caps() const = 0;
    /// The codec whose packed pictures this renderer unpacks (their pixels
    /// are in its layout). Lives as long as the renderer.
    virtual const PictureCodec& Codec() const = 0;

    /// Makes a texture from 32-bit RGBA pixels (R in the lowest byte), rows top first.
    virtual TextureId CreateTexture(PixelSize size, const std::uint32_t* rgba) = 0;
    /// Makes a texture from a picture this renderer's codec packed,
    /// unpacking it a strip at a time (never a second whole copy of its
    /// pixels); main thread. 0 on failure.
    virtual TextureId UnpackTexture(const PackedPicture& picture) = 0;
    /// Where Caps().streamedBytes allows: a texture that holds no pixels of
    /// its own, only `picture` (shared): each draw of it unpacks the strips
    /// it needs (those meeting the draw's source rows and the clip) and
    /// draws them one after the other, as the whole picture would be drawn.
    /// Drawn and freed like any texture; main thread. 0 when this renderer
    /// does not stream.
    virtual TextureId StreamPicture(std::shared_ptr<const PackedPicture> picture) {
        (void)picture;
        return 0;
    }
    /// Frees a texture; 0 is ignored.
    virtual void DestroyTexture(TextureId texture) = 0;

    /// Where Caps().layers: an opaque texture of `size` pixels that can be
    /// drawn into (SetLayer) and then drawn like any texture, copying its
    /// pixels exactly; 0 when it cannot be made. Free it with DestroyTexture.
    virtual TextureId CreateLayer(PixelSize size) {
        (void)size;
        return 0;
    }
    /// Directs the following draw calls into `layer` (0: back to the surface),
    /// without a clip; false when `layer` is not a layer of this renderer.
    virtual bool SetLayer(TextureId layer) { return layer == 0; }
    /// Copies `layer` (of the surface's size) over the whole surface, within
    /// the clip where one is set, with a fill of `fill` over it, pixel for
    /// pixel as DrawTexture then FillRect would, where this renderer has a
    /// cheaper way (a fade over a still screen); false, with nothing drawn,
    /// where it has none.
    virtual bool DrawLayerUnderFill(TextureId layer, Color fill) {
        (void)layer;
        (void)fill;
        return false;
    }

    /// Fills the whole surface.
    virtual void Clear(Color color) = 0;
    /// Fills a rectangle (surface pixels) with a blended colour.
    virtual void FillRect(const Rect& rect, Color color) = 0;
    /// Draws `src` (texture pixels; null = whole texture) into `dst` (surface
    /// pixels), tinted and faded by `tint`, rotated by `angleDegrees` about dst's centre.
    virtual void DrawTexture(TextureId texture, const Rect* src, const Rect& dst, Color tint,
                             float angleDegrees = 0.0f) = 0;
    /// Restricts drawing to `clip` (surface pixels); null removes the restriction.
    virtual void SetClip(const Rect* clip) = 0;
    /// Shows the frame drawn since the last Present.
    virtual void Present() = 0;
    /// Asks that the next frame be drawn and kept for SaveScreenshot.
    virtual void RequestScreenshot() = 0;
    /// Writes the last presented frame as PNG; false on failure.
    virtual bool SaveScreenshot(const std::filesystem::path& file) = 0;
};

}  // namespace kagi
