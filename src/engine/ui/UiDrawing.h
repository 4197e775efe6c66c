#pragma once
// Drawing of the canvases (one part of the UiSystem).
//
// Every frame a draw list is built (per canvas in drawing order, objects
// depth first, active ones only) and compared with the last drawn one; the
// frame draws nothing when they are equal. Letterbox bars are black and stay
// plain: every item is clipped to its canvas's area. A new surface size lays
// every text out and renders it again at the new scale.
// With partialRedraw on, a changed frame redraws only the areas that differ
// (each clipped, cleared and drawn again; a scaled picture crossing an
// area's edge is redrawn whole, so the result matches a full redraw pixel
// for pixel); parts that an unchanged opaque item above every change hides
// (a banner over a fade) are left as they are. That needs a renderer whose
// surface keeps the last frame (RendererCaps::keepsLastFrame). A frame the engine forces without a change
// of ours, a new surface size, and damage over half the surface are drawn whole.
// A frame drawn whole whose first items are those of the frame before, with
// only a few items above them changed (a fade over a still screen), keeps
// those first items in a layer (when the renderer has layers): the next
// frames with the same first items copy the layer and draw only the rest.
// The layer's texture, once made, stays for the next layer (until the
// surface's size changes); it is made in a frame that draws nothing, or else
// by the frame that needs it, which then draws whole while the layer is
// filled from the frame after. Where the surface keeps the last frame, a
// frame over the layer whose changes cover at most MAX_LAYERED_DAMAGE_SHARE
// of it (a picture cross-fading in a view), or that a fade's cover over
// the whole layer makes (at any share), copies only those areas of the
// layer and draws what lies above them there. On a renderer that draws large
// pictures from their packed copies a layer larger than
// MAX_STREAMED_LAYER_BYTES (it would hold more than every picture shown) is
// made only by a frame that needs it and goes with the first frame drawn
// without it, or the first that draws nothing: it lasts as long as the fade
// it serves.
// Items hidden whole by a later opaque fill are not drawn at all.

#include <memory>
#include <vector>

#include "engine/device/Device.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/FontCache.h"
#include "engine/ui/TextureHost.h"

namespace kagi {

class Engine;
class UiScene;

class UiDrawing {
public:
    /// Draws `scene` (shared with the input; it must outlive this object),
    /// its text with `font` (an empty file draws no text).
    UiDrawing(UiScene& scene, UiFont font);
    ~UiDrawing();
    UiDrawing(const UiDrawing&) = delete;
    UiDrawing& operator=(const UiDrawing&) = delete;

    /// Builds this frame's draw list; true when it differs from the one last drawn.
    bool NeedsRedraw(Engine& engine) const;
    /// Clears to black and draws this frame's list (see the header comment).
    void Draw(Engine& engine, Renderer& renderer);
    /// A frame that draws nothing: makes the layer's texture while there is
    /// none for this surface (unless `busy`: this frame made textures
    /// already), so that the first frame of a fade need not make it.
    void Idle(Renderer& renderer, bool busy);
    /// The host that textures are made on for `renderer` (made anew for another renderer).
    const std::shared_ptr<TextureHost>& Host(Renderer& renderer);
    /// True when a host for `renderer` was made already.
    bool HasHost(const Renderer& renderer) const { return host_ && &host_->renderer == &renderer; }

    static constexpr std::size_t MAX_DAMAGE_AREAS = 4;  ///< more changed areas are merged into one
    static constexpr float FULL_REDRAW_SHARE = 0.5f;    ///< damage over this share of the surface draws whole
    /// Over a layer, damage up to this share of the surface is redrawn in parts
    /// (the layer's part and what lies above it; see the header comment).
    static constexpr float MAX_LAYERED_DAMAGE_SHARE = 0.8f;
    /// A layer is made only when at most this many items lie above the part
    /// kept (a close-up cross-fading in under its view's buttons, item bar and banner).
    static constexpr std::size_t MAX_LAYER_TOP = 32;
    /// On a renderer that draws large pictures from their packed copies
    /// (RendererCaps::streamedBytes) a layer of more bytes than this (4 a pixel)
    /// is kept only while frames draw from it (see the header comment).
    static constexpr std::size_t MAX_STREAMED_LAYER_BYTES = 4 << 20;

    /// Redraw only changed areas; also on whenever the renderer keeps its last
    /// frame (RendererCaps::keepsLastFrame). Off by default: see the header comment.
    bool partialRedraw = false;
    /// Keep the unchanged bottom of the list in a layer (see the header comment).
    bool layerCache = true;

    /// The list of the frame last drawn.
    const DrawList& LastDrawn() const { return drawn_; }
    /// Leading items the last drawn frame copied from the layer (0: none).
    std::size_t LastLayered() const { return layered_; }
    /// Areas the last drawn frame redrew (surface pixels); empty when it drew everything.
    const std::vector<Rect>& LastDamage() const { return damage_; }

private:
    /// The unchanged bottom of the list, drawn once into a layer.
    struct Layer {
        HostedTexture texture;  ///< surface-sized
        DrawList items;         ///< the leading items the layer shows
    };
    void Build(Engine& engine) const;
    /// Areas (surface pixels) that differ from the frame drawn last, less
    /// what unchanged opaque items on top hide, grown over scaled pictures.
    std::vector<Rect> ChangedAreas(PixelSize surface) const;
    bool DrawDamage(Renderer& renderer, PixelSize surface);
    /// Clears and draws the whole list, the bottom from the layer where it
    /// serves; with `partial` (the surface shows the last frame drawn) and a
    /// layer, only the areas that changed when they are small enough.
    void DrawWhole(Renderer& renderer, PixelSize surface, bool partial);
    /// Makes the layer ready for this frame (making it anew when the bottom of
    /// the list changed and a layer is worth it); returns how many leading
    /// items it shows, 0 when there is no layer to draw.
    std::size_t DrawLayer(Renderer& renderer, PixelSize surface);
    void ReleaseLayer();
    /// True when a layer of `surface`'s size lasts only while frames draw from it (MAX_STREAMED_LAYER_BYTES).
    bool LayerFleeting(const Renderer& renderer, PixelSize surface) const;
    FontCache* Fonts(Engine& engine) const;

    UiScene& scene_;
    UiFont font_;
    mutable std::unique_ptr<FontCache> fonts_;
    mutable FontLibrary* fontLibrary_ = nullptr;
    mutable DrawList current_;
    mutable long long builtFrame_ = -1;
    mutable bool changed_ = false;  ///< this frame's list differs from the drawn one
    DrawList drawn_;
    const Renderer* drawnOn_ = nullptr;  ///< the renderer whose surface shows drawn_
    PixelSize drawnSurface_;
    std::vector<Rect> damage_;
    std::shared_ptr<TextureHost> host_;
    Layer layer_;
    std::size_t layered_ = 0;
    bool layerMade_ = false;      ///< this frame made the layer's texture (the next fills it)
    bool guessedBottom_ = false;  ///< the last frame took the layer's bottom from the item fading in it (DrawLayer)
    PixelSize layerFailed_;       ///< surface size for which the renderer made no layer
};

}  // namespace kagi
