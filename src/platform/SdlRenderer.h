#pragma once
// Renderer on an SDL_Renderer: the window's renderer (every frame is drawn
// and presented) or a software renderer on an offscreen surface for headless
// runs (only frames whose screenshot was asked for are drawn; every other
// draw call returns at once, so headless runs cost almost nothing).
//
// Screenshots: RequestScreenshot marks a frame; its pixels are read back just
// before it is presented and kept for SaveScreenshot. A request made before
// the first draw call of a frame applies to that frame, a later one to the next.
//
// Index: Frames, factories, Renderer overrides, private state.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/device/Device.h"
#include "engine/device/StripLayout.h"
#include "platform/SdlHandles.h"
#include "platform/SdlPictureCodec.h"

namespace kagi {

class SdlRenderer final : public Renderer {
public:
    /// Which frames reach the surface.
    enum class Frames { All, ScreenshotOnly };

    /// Wraps a window renderer; every frame is drawn and presented.
    /// `keepsLastFrame`: the renderer draws into a surface that persists (software).
    explicit SdlRenderer(RendererPtr renderer, bool keepsLastFrame = false);
    /// A software renderer on an offscreen surface of `size` pixels (headless);
    /// null (with an error logged) when the surface cannot be made. The
    /// surface is made at least `capacity` large, so that ResizeOffscreen can
    /// later give any size up to that.
    static std::unique_ptr<SdlRenderer> CreateOffscreen(PixelSize size, PixelSize capacity = {});
    /// Offscreen renderers: draws on the top-left `size` pixels of the surface
    /// from now on (OutputSize, screenshots); false when `size` exceeds the
    /// surface or this renderer is not offscreen. Textures stay valid.
    bool ResizeOffscreen(PixelSize size);
    ~SdlRenderer() override;

    PixelSize OutputSize() const override;
    bool Drawing() const override;
    /// Layers; keepsLastFrame as made; refilledBytes MIN_SPARE_BYTES;
    /// streamedBytes STREAMED_BYTES on a software renderer (the window's,
    /// offscreen ones), whose every draw is a copy by the CPU anyway, and
    /// SIZE_MAX on a GPU one, which would upload the pixels again at every
    /// draw (SetStreamedBytes changes it).
    RendererCaps Caps() const override;
    const PictureCodec& Codec() const override { return codec_; }
    /// A static texture filled a strip at a time from one strip's buffer.
    /// A picture texture freed earlier in the frame of the same size and
    /// format is filled again instead of making one: a large texture's fresh
    /// memory costs several times what filling it does (see MAX_SPARES).
    TextureId UnpackTexture(const PackedPicture& picture) override;
    /// Each draw unpacks the strips it needs straight into a streaming strip
    /// texture of the picture's width (locked, filled, unlocked: SDL carries
    /// out the draws queued with it before it is locked again), then copies
    /// it to its band (StripLayout.h). A picture of at most a surface's bytes
    /// drawn at one texel per pixel and below full alpha in two frames
    /// running (fading in or out) is
    /// unpacked whole into a texture that serves its draws while every frame
    /// draws it so, and goes at the end of the first frame that does not (the
    /// same pixels, without unpacking them again each frame). Null picture: 0.
    TextureId StreamPicture(std::shared_ptr<const PackedPicture> picture) override;
    TextureId CreateTexture(PixelSize size, const std::uint32_t* rgba) override;
    void DestroyTexture(TextureId texture) override;
    /// A target texture in the surface's own pixel format, copied without blending.
    TextureId CreateLayer(PixelSize size) override;
    bool SetLayer(TextureId layer) override;
    /// On a software renderer, a black fill over the layer is drawn as the
    /// black fill under a copy of the layer at the fill's alpha taken from
    /// 256: SDL blends a copy at alpha a as d + (s - d) * a / 256 rounded
    /// down, so both give the layer's pixel times (256 - a) / 256 rounded
    /// down, and the fill is a plain one. Within the clip where one is set.
    /// Other colours, alphas of 0, 1 and 255 (plain copies and fills
    /// already) or a layer drawn into: false.
    bool DrawLayerUnderFill(TextureId layer, Color fill) override;
    void Clear(Color color) override;
    /// On a software renderer a blended fill is drawn as copies of an
    /// opaque strip of its colour at the fill's alpha (FILL_STRIP_ROWS rows at
    /// a time): SDL blends such a copy two channels at once, about three
    /// times faster than it blends a fill. Opaque fills, and every fill on a
    /// GPU renderer, are SDL's own.
    void FillRect(const Rect& rect, Color color) override;
    /// Positive angles turn clockwise on screen (y grows downwards).
    void DrawTexture(TextureId texture, const Rect* src, const Rect& dst, Color tint,
                     float angleDegrees = 0.0f) override;
    void SetClip(const Rect* clip) override;
    /// Frees the spare picture textures left (see MAX_SPARES).
    void Present() override;
    void RequestScreenshot() override;
    /// False (and a warning logged) when no frame has been captured yet or the file cannot be written.
    bool SaveScreenshot(const std::filesystem::path& file) override;

    /// Number of live textures (leak checks in tests).
    std::size_t TextureCount() const { return textures_.size() + streamed_.size(); }
    /// Picture textures (made by UnpackTexture) of MIN_SPARE_BYTES or more
    /// kept after DestroyTexture for the next picture of their size and
    /// format made in the same frame, at most; the oldest goes first, and
    /// Present frees those left. Their bytes stay within MAX_SPARE_SURFACES
    /// surfaces' worth.
    static constexpr std::size_t MAX_SPARES = 4;
    /// Bytes (4 a texel) below which a freed texture is not kept: making a small one costs little.
    static constexpr std::size_t MIN_SPARE_BYTES = 1 << 20;
    /// Bytes the spares hold at most, in surfaces' worth (OutputSize, 4 bytes a pixel).
    static constexpr std::size_t MAX_SPARE_SURFACES = 4;
    /// Streamed pictures held whole now, while they fade (tests; see StreamPicture).
    std::size_t WholeStreamed() const {
        std::size_t count = 0;
        for (const auto& [id, streamed] : streamed_) count += streamed.whole != nullptr ? 1 : 0;
        return count;
    }
    /// Spare picture textures held now (tests).
    std::size_t Spares() const { return spares_.size(); }
    /// Bytes of the scratch textures held now (tests; see KEPT_SCRATCH_BYTES).
    std::size_t ScratchBytes() const {
        std::size_t bytes = 0;
        for (const Scratch& s : scratches_) bytes += static_cast<std::size_t>(s.w) * static_cast<std::size_t>(s.h) * 4;
        return bytes;
    }
    /// Rows of a blended fill's strip texture (a surface's width wide).
    static constexpr int FILL_STRIP_ROWS = 32;
    /// Fill colours whose strips are kept, the most recently used first.
    static constexpr std::size_t MAX_FILL_STRIPS = 4;
    /// Bytes (4 a texel) from which a software renderer draws pictures from
    /// their packed copies: a picture that large costs more to hold than to
    /// unpack at each draw (a few milliseconds for a screen's worth).
    static constexpr std::size_t STREAMED_BYTES = 1 << 20;
    /// Pictures of at least `bytes` are streamed from now on (SIZE_MAX: none);
    /// textures made before keep their kind.
    void SetStreamedBytes(std::size_t bytes) { streamedBytes_ = bytes; }
    /// Strip textures kept for streamed pictures, one per width and format,
    /// the one used least recently going first.
    static constexpr std::size_t MAX_STRIP_TEXTURES = 3;
    /// A scaled draw that blends or tints whose target holds more bytes (4 a
    /// pixel) is left to SDL (see CopyScaled): a 1080 x 1920 surface's worth.
    /// SDL's own path makes surfaces of the target's and the source's size
    /// for each such copy, so a scratch up to this size never holds more.
    static constexpr std::size_t MAX_SCRATCH_BYTES = 8 << 20;
    /// Scratch textures holding more bytes are freed at the end of a frame
    /// that did not draw through them: kept through a fade that draws them
    /// every frame (made once, not again each frame), let go after it.
    static constexpr std::size_t KEPT_SCRATCH_BYTES = 1 << 20;
    /// Scaled copies of pictures (CopyScaled) up to this many bytes (4 a
    /// pixel) are kept while every frame draws them: small pictures such as
    /// a close-up's dials, which would otherwise be scaled again each frame.
    static constexpr std::size_t MAX_KEPT_SCALED_BYTES = 256 << 10;
    /// At most this many scaled copies are kept at once.
    static constexpr std::size_t MAX_KEPT_SCALED = 16;

private:
    SdlRenderer(SurfacePtr target, RendererPtr renderer, Frames frames);
    TextureId Adopt(TexturePtr texture);
    /// Keeps a freed picture texture as a spare (see MAX_SPARES).
    void KeepSpare(TexturePtr texture);
    SDL_Texture* Find(TextureId texture) const;
    /// On the software renderer, a scaled copy that blends or tints (SDL's
    /// slow path, which makes and frees a surface of the target's size for
    /// every such copy) made in two steps through a kept scratch texture:
    /// `source` of `texture` scaled into it without blending or tint (SDL's
    /// fast path), then copied at one texel per pixel onto `target` with the
    /// texture's blending and tint. The same pixels as SDL's own for a copy
    /// that its clip does not cut. False, with nothing drawn, for any other
    /// copy (unscaled, plain, too large, not 32-bit). A picture's copy
    /// (`id`, not a layer) of at most MAX_KEPT_SCALED_BYTES drawn the same
    /// way in two frames running is scaled once into a texture of its own,
    /// kept while every frame draws it (a small picture fading), and only
    /// copied from it after.
    bool CopyScaled(SDL_Texture* texture, const SDL_Rect& source, const SDL_Rect& target, TextureId id = 0);
    /// Scales `source` of `texture` into `scaled` of the render target
    /// `into` (without blending or tint), leaving the renderer drawing where it was.
    bool ScaleInto(SDL_Texture* into, SDL_Texture* texture, const SDL_Rect& source, const SDL_Rect& scaled);
    /// The kept scaled copy of `source` of picture `id` at `scaled`'s size
    /// (see CopyScaled), made when this is its second frame running; null
    /// when there is none to draw from.
    SDL_Texture* KeptScaledCopy(TextureId id, SDL_Texture* texture, const SDL_Rect& source, const SDL_Rect& scaled,
                                Uint32 format);
    /// A scratch texture of `format`, at least `w` x `h`; null when it cannot be made.
    SDL_Texture* ScratchTexture(int w, int h, Uint32 format);
    /// The surface's pixel format without alpha (RGB888 when it has alpha or is unknown).
    Uint32 OpaqueSurfaceFormat() const;
    /// Draws a blended fill of `area` (surface pixels) from a strip of its
    /// colour; false when no strip can be made (then SDL fills).
    bool FillBlended(SDL_Rect area, SDL_Color color);
    /// A strip texture of `color` at least `width` texels wide, made when missing.
    SDL_Texture* FillStrip(int width, SDL_Color color);
    /// A picture drawn from its packed copy (StreamPicture).
    struct Streamed {
        std::shared_ptr<const PackedPicture> picture;
        long long drawnFrame = -2;  ///< the frame (presents_) that drew it last
        TexturePtr whole;           ///< unpacked whole while every frame draws it
    };
    /// A texture filled from `picture` a strip at a time (a spare of its size refilled when there is one).
    TexturePtr Unpacked(const PackedPicture& picture);
    /// The whole texture of `streamed` for a draw of `source` onto `target`
    /// in this frame (see StreamPicture); null when the draw goes by strips.
    SDL_Texture* WholeFor(Streamed& streamed, const SDL_Rect& source, const SDL_FRect& target, Color tint,
                          float angleDegrees);
    /// DrawTexture of a streamed picture; `source` and `target` as DrawTexture gives them to SDL.
    void DrawStreamed(const PackedPicture& picture, const SDL_Rect& source, const SDL_FRect& target, Color tint,
                      float angleDegrees);
    /// The strip texture for strips of `picture` (made when there is none of its width and format).
    SDL_Texture* StripTexture(const PackedPicture& picture);
    /// Marks the frame as begun; true when this draw call should reach the surface.
    bool BeginDraw();
    void Capture();

    SdlPictureCodec codec_;
    SurfacePtr target_;        // offscreen surface (headless); outlives renderer_
    PixelSize offscreenSize_;  // the part of target_ drawn on (headless)
    RendererPtr renderer_;
    Frames frames_ = Frames::All;
    bool keepsLastFrame_ = false;  // window software renderer: its surface persists between presents
    std::unordered_map<TextureId, TexturePtr> textures_;
    std::unordered_set<TextureId> layers_;    ///< textures made by CreateLayer
    std::unordered_set<TextureId> opaque_;    ///< textures whose pixels have no alpha (drawn unblended at full alpha)
    std::unordered_set<TextureId> pictures_;  ///< textures made by UnpackTexture
    /// A freed picture texture kept for reuse.
    struct Spare {
        TexturePtr texture;
        PixelSize size;
        Uint32 format = 0;
    };
    std::vector<Spare> spares_;  ///< oldest first
    /// An opaque strip of one colour, for blended fills.
    struct FillStripTexture {
        TexturePtr texture;
        int width = 0;
        SDL_Color color{};
    };
    std::vector<FillStripTexture> fillStrips_;  ///< most recently used first
    bool software_ = false;                     ///< SDL's software renderer draws (blended fills from strips)
    std::unordered_map<TextureId, Streamed> streamed_;
    std::size_t streamedBytes_ = SIZE_MAX;
    /// A streaming texture that strips of pictures of one width and format are unpacked into.
    struct Strip {
        TexturePtr texture;
        int w = 0;
        int rows = 0;
        Uint32 format = 0;
    };
    std::vector<Strip> stripTextures_;  ///< the one used last first
    /// A render target that scaled copies are scaled into (CopyScaled), one per format.
    struct Scratch {
        TexturePtr texture;
        int w = 0;
        int h = 0;
        Uint32 format = 0;
        bool used = false;  ///< drawn through since the last Present
    };
    std::vector<Scratch> scratches_;
    /// A picture's scaled copy kept while frames draw it (see CopyScaled).
    struct KeptScaled {
        TextureId from = 0;
        SDL_Rect source{};  ///< texels of `from` scaled
        int w = 0;          ///< size scaled to
        int h = 0;
        TexturePtr texture;    ///< null while it was drawn in one frame only
        long long drawnFrame;  ///< the frame (presents_) that drew it last
    };
    std::vector<KeptScaled> keptScaled_;
    std::vector<StripBand> bands_;            ///< the bands of the draw being made (kept for its capacity)
    std::vector<std::uint32_t> stripPixels_;  ///< a strip unpacked, when a locked texture's rows are padded
    TextureId nextTexture_ = 1;
    long long presents_ = 0;   // frames presented (or flushed) so far
    bool frameBegun_ = false;  // a draw call was made since the last Present
    bool captureThisFrame_ = false;
    bool captureNextFrame_ = false;
    SurfacePtr screenshot_;  // pixels of the last captured frame
};

}  // namespace kagi
