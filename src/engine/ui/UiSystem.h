#pragma once
// The UI part of the engine: pointer input for the canvases and their drawing.
//
// Input: each pointer event (window pixels) is mapped onto the canvases and
// hit-tested top-most first: canvases by descending sortingOrder (later in
// scene order first on ties), then elements in reverse drawing order. An
// element takes a hit when it has an enabled Graphic with raycastTarget over
// the point and no CanvasGroup above it blocks hits (blocksRaycasts off or
// alpha 0). Notifications go to the nearest component on the hit element or
// an ancestor implementing the handler (PointerEvent.h). Up goes to the
// handler that the down found, even when the pointer has left it or the
// handler's object was hidden meanwhile (so presses always end); drag goes to
// the drag handler the down found while it is active; click goes to the click
// handler the down found if the release is over an element resolving to the
// same handler.
//
// Keys: Escape and Return become the key commands Back and Submit, offered
// to IKeyCommandHandler components of the visible screen, top-most first
// (KeyCommand.h).
//
// A pointer that goes down on no element at all is a missed press: it and
// its moves and release go to `onMissedPointer` when set. Scenes normally
// give world-space touch detection a full-screen transparent Image with the
// handlers instead, which then receives the press like any element.
//
// Drawing: every frame a draw list is built (per canvas in drawing order,
// objects depth first, active ones only) and compared with the last drawn
// one; the frame draws nothing when they are equal. Letterbox bars are black
// and stay plain: every item is clipped to its canvas's area, and a canvas
// takes no pointer hits outside it. A new surface size lays every text out
// and renders it again at the new scale.
// With partialRedraw on, a changed frame redraws only the areas that differ
// (each clipped, cleared and drawn again; a scaled picture crossing an
// area's edge is redrawn whole, so the result matches a full redraw pixel
// for pixel); parts that an unchanged opaque item above every change hides
// (a banner over a fade) are left as they are. That needs a renderer whose surface keeps the last frame
// (software renderers do, GPU ones do not). A frame the engine forces
// without a change of ours, a new surface size, and damage over half the
// surface are drawn whole.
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
// layer and draws what lies above them there. On a renderer that draws large pictures from
// their packed copies a layer larger than MAX_STREAMED_LAYER_BYTES (it
// would hold more than every picture shown) is made only by a frame that
// needs it and goes with the first frame drawn without it, or the first
// that draws nothing: it lasts as long as the fade it serves.
// Items hidden whole by a later opaque fill are not drawn at all.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/runtime/Engine.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/FontCache.h"
#include "engine/ui/ImageDecoder.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/Texture.h"
#include "engine/ui/TextureHost.h"
#include "engine/ui/UiScene.h"

namespace kagi {

class UiSystem : public EngineSystem {
public:
    /// Draws text with `font` (an empty file draws no text).
    explicit UiSystem(UiFont font = {});
    ~UiSystem() override;

    /// Routes this frame's pointer events (see the header comment).
    void OnInput(Engine& engine, const std::vector<InputEvent>& events) override;
    /// Builds this frame's draw list; true when it differs from the one last drawn.
    bool NeedsRedraw(Engine& engine) const override;
    /// Clears to black and draws this frame's list.
    bool OnDraw(Engine& engine, Renderer& renderer) override;

    static constexpr std::size_t MAX_DAMAGE_AREAS = 4;  ///< more changed areas are merged into one
    static constexpr float FULL_REDRAW_SHARE = 0.5f;  ///< damage over this share of the surface draws whole
    /// Over a layer, damage up to this share of the surface is redrawn in parts
    /// (the layer's part and what lies above it; see the header comment).
    static constexpr float MAX_LAYERED_DAMAGE_SHARE = 0.8f;

    /// Receives presses that hit no element, with their moves and release.
    std::function<void(InputEventType, const PointerEvent&)> onMissedPointer;
    /// Redraw only changed areas; also on whenever the renderer keeps its last
    /// frame (Renderer::KeepsLastFrame). Off by default: see the header comment.
    bool partialRedraw = false;
    /// Keep the unchanged bottom of the list in a layer (see the header comment).
    bool layerCache = true;
    /// A layer is made only when at most this many items lie above the part
    /// kept (a close-up cross-fading in under its view's buttons, item bar and banner).
    static constexpr std::size_t MAX_LAYER_TOP = 32;
    /// On a renderer that draws large pictures from their packed copies
    /// (Renderer::StreamedBytes) a layer of more bytes than this (4 a pixel)
    /// is kept only while frames draw from it (see the header comment).
    static constexpr std::size_t MAX_STREAMED_LAYER_BYTES = 4 << 20;

    /// Decodes `texture` on the engine's renderer now instead of at its first
    /// draw (loading screens); false when it cannot be decoded or there is no renderer.
    bool Preload(Engine& engine, Texture& texture);
    /// Starts decoding, on worker threads, every loaded picture not yet
    /// decoded on the engine's renderer (see ImageDecoder); returns at once.
    /// Nothing when the renderer draws no frames (headless runs).
    void DecodeAhead(Engine& engine);
    /// Loads the pictures that scene `sceneName` names (finding their files,
    /// no decoding) and decodes ahead those it shows at its start (see
    /// DecodeShown): called before a first scene is built.
    void DecodeAhead(Engine& engine, const std::string& sceneName);
    /// A scene was loaded: the pictures of the one it replaced are released,
    /// and every picture of the new one (its Images and RawImages, inactive
    /// ones too) is queued to be decoded and packed ahead, behind what is
    /// asked for first (ImageDecoder::Urgency::Later). Nothing headless.
    void OnSceneLoaded(Engine& engine) override;
    /// Decodes ahead, on a worker, the pictures of every Image and RawImage
    /// under `root` (inactive ones too) not yet decoded, ahead of what is
    /// queued: for what may be shown next (the views next to the current
    /// one). Nothing without a UiSystem drawing frames, or while headless.
    static void DecodeAheadUnder(const GameObject& root);
    /// DecodeAheadUnder for several roots at once, the first root's pictures
    /// first (what the player most likely reaches first goes first).
    static void DecodeAheadUnder(const std::vector<const GameObject*>& roots);
    /// Decodes `pictures` ahead on a worker, behind what is queued
    /// (ImageDecoder::Urgency::Later): for what may be shown some time later.
    /// Nothing as for DecodeAheadUnder.
    static void DecodeAheadLater(const std::vector<std::shared_ptr<Texture>>& pictures);
    /// Decodes ahead what scene `sceneName` shows at its start (as
    /// DecodeAhead does for a first scene), ahead of what is queued: for the
    /// scene the game changes to next, behind a fade. Nothing as for
    /// DecodeAheadUnder.
    static void DecodeSceneAhead(const std::string& sceneName);
    /// A background load has loaded the next scene's assets: decodes ahead
    /// what it shows at its start, on fewer threads (the load has time), and
    /// the pictures of the persistent objects (inactive ones too) that the
    /// scene's first frames may show over it.
    void OnScenePrepared(Engine& engine, const std::string& sceneName) override;
    /// While that load waits for its activation: makes the textures of those
    /// pictures as their decodes finish (see MakeAhead), so that the frame
    /// that first shows the scene only draws. They are kept through the
    /// scene change.
    void OnSceneWaiting(Engine& engine, const std::string& sceneName) override;
    /// A frame that draws nothing: textures made ahead (MakeAhead), and the
    /// layer's texture while there is none for this surface (see the header
    /// comment), so that the first frame of a fade need not make it.
    void OnIdle(Engine& engine) override;
    /// Decodes `pictures` ahead on a worker, then makes their textures as
    /// their decodes finish, in frames that wait for a background load, that
    /// draw or that are idle: a surface's worth of bytes a frame at most (at
    /// least one picture). For what is about to show (a full-screen ad loading), so
    /// that its first frame only draws. Nothing without a UiSystem drawing
    /// frames, or while headless.
    static void MakeAhead(const std::vector<std::shared_ptr<Texture>>& pictures);
    /// Decodes ahead, on up to `threads` workers, the pictures of the objects
    /// of scene `sceneName` not marked inactive in its data, in scene order,
    /// as many as the picture cache's texture budget of whole textures holds
    /// (PictureCache::Budget(surface), on any renderer); the
    /// others decode when first drawn. Pictures are made at DecodeScale.
    /// Returns the pictures chosen.
    std::vector<std::shared_ptr<Texture>> DecodeShown(Engine& engine, const std::string& sceneName, unsigned threads);
    /// Scale of pictures decoded ahead for a surface: that of one texel per canvas unit.
    static float DecodeScale(PixelSize surface);
    /// Decodes every picture queued to decode ahead on the calling thread,
    /// now: start-up, where there are no decoding threads (HAS_THREADS
    /// false), so that the first frame does not decode them. Main thread.
    void DecodeQueuedNow();
    /// Key commands (KeyCommand.h) that a handler acted on so far in this
    /// process: a page tells by it whether its back button closed something.
    static std::uint64_t KeyCommandsTaken();
    /// Workers that decode a background-loaded scene's pictures (fewer at
    /// once: less memory in flight, and the load has time).
    static constexpr unsigned BACKGROUND_DECODE_THREADS = 2;
    /// The decoder in use, or null before the first DecodeAhead.
    const ImageDecoder* Decoder() const { return decoder_.get(); }
    /// The element a pointer at `screenPoint` (surface pixels) would hit now, or null.
    GameObject* HitTest(Engine& engine, Vec2 screenPoint);
    /// The list of the frame last drawn.
    const DrawList& LastDrawn() const { return drawn_; }
    /// Leading items the last drawn frame copied from the layer (0: none).
    std::size_t LastLayered() const { return layered_; }
    /// Areas the last drawn frame redrew (surface pixels); empty when it drew everything.
    const std::vector<Rect>& LastDamage() const { return damage_; }
    /// Pixel size of the surface the engine draws on (1080 x 1920 when it has none).
    static PixelSize SurfaceOf(Engine& engine);

private:
    struct Press {
        Handle<Component> down;
        Handle<Component> up;
        Handle<Component> drag;
        Handle<Component> click;
        ObjectHandle target;
        CanvasScaler scaler;
        Vec2 pressPosition;
        Vec2 lastPosition;  ///< canvas units
        bool missed = false;
    };
    void PointerDown(Engine& engine, const InputEvent& e);
    void PointerMove(Engine& engine, const InputEvent& e);
    void PointerUp(Engine& engine, const InputEvent& e);
    /// Offers the key's command (KeyCommand.h) along the key route.
    void KeyDown(Engine& engine, Key key);
    PointerEvent MakeEvent(const Press& press, const InputEvent& e, Vec2 canvasPoint) const;
    void Build(Engine& engine) const;
    /// The unchanged bottom of the list, drawn once into a layer.
    struct Layer {
        HostedTexture texture;  ///< surface-sized
        DrawList items;         ///< the leading items the layer shows
    };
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
    const std::shared_ptr<TextureHost>& Host(Renderer& renderer);

    UiFont font_;
    std::map<int, Press> presses_;  ///< by pointer id
    mutable UiScene scene_;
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
    bool layerMade_ = false;  ///< this frame made the layer's texture (the next fills it)
    bool guessedBottom_ = false;  ///< the last frame took the layer's bottom from the item fading in it (DrawLayer)
    std::unique_ptr<ImageDecoder> decoder_;  ///< joins its workers when the system goes
    /// MakeAhead on this system's renderer.
    void QueueToMake(Engine& engine, const std::vector<std::shared_ptr<Texture>>& pictures);
    /// The decoder of the system drawing the current engine's frames; null
    /// when there is none or its renderer draws no frames (headless).
    static ImageDecoder* WorkingDecoder();
    /// Makes the textures of toMake_ whose decodes have finished, within this
    /// frame's share (see MakeAhead).
    void MakeReady(Renderer& renderer);
    std::vector<std::shared_ptr<Texture>> toMake_;  ///< decoded ahead, textures to make (MakeAhead)
    std::vector<std::shared_ptr<Texture>> made_;    ///< made so since the last scene change: kept through it
    std::size_t aheadBytes_ = 0;                    ///< bytes of made_ (at most the host's texture budget)
    std::string preparedScene_;                     ///< the scene a background load has prepared
    PixelSize layerFailed_;                         ///< surface size for which the renderer made no layer
    long long makeFrame_ = -1;                      ///< host frame that madeBytes_ counts
    std::size_t madeBytes_ = 0;                     ///< bytes of textures made ahead in that frame
};

}  // namespace kagi
