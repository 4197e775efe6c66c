#pragma once
// Picture prefetch (one part of the UiSystem): decodes pictures on worker
// threads before they are first drawn (ImageDecoder), and makes textures of
// what is about to show in frames that have time, so that the frames that
// show them only draw. Nothing of it runs while the renderer draws no frames
// (headless runs).
//
// The engine's scene changes drive it (a scene's first pictures before it
// is built, the rest of it behind, a background load's pictures while its
// loading screen shows); game code states what the player may see next
// through Current(): the views linked from the one shown, a template drawn
// at a size, a picture about to show, the scene it changes to next.

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/ui/ImageDecoder.h"
#include "engine/ui/Texture.h"

namespace kagi {

class Engine;
class GameObject;
class Prefab;
class Renderer;
class UiDrawing;

class PicturePrefetch {
public:
    /// How soon pictures asked for are wanted.
    enum class When {
        Next,   ///< decoded ahead of what is queued: what the player may reach next
        Later,  ///< decoded behind what is queued: what may show some time later
        Made,   ///< decoded, then made into textures as frames have time: about to show
    };

    /// The prefetch of the UI drawing the current engine's frames; null when
    /// there is no engine or it has no UiSystem.
    static PicturePrefetch* Current();
    /// The pictures of every Image and RawImage under `root`, inactive ones
    /// too, each expecting the scale its Image draws it at.
    static std::vector<std::shared_ptr<Texture>> PicturesUnder(const GameObject& root);
    /// The pictures that `prefab` names, each expecting to be drawn to fit
    /// an area of `size` canvas units (keeping its aspect).
    static std::vector<std::shared_ptr<Texture>> PicturesOf(const Prefab& prefab, Vec2 size);

    /// Prefetches the pictures of the views under `roots` (the views linked
    /// from the one shown), the first root's first, ahead of what is queued.
    void Views(const std::vector<const GameObject*>& roots);
    /// Prefetches `pictures` as `when` says.
    void Pictures(const std::vector<std::shared_ptr<Texture>>& pictures, When when);
    /// Prefetches what scene `sceneName` shows at its start (as DecodeAhead
    /// does for a first scene), ahead of what is queued: the scene the game
    /// changes to next, behind a fade.
    void Scene(const std::string& sceneName);

    /// Makes textures on the host of `drawing` (which must outlive this object).
    explicit PicturePrefetch(UiDrawing& drawing) : drawing_(drawing) {}
    /// Loads the pictures that scene `sceneName` names (finding their files,
    /// no decoding) and decodes ahead those it shows at its start (see
    /// DecodeShown): called before a first scene is built.
    void DecodeAhead(Engine& engine, const std::string& sceneName);
    /// Decodes every picture queued on the calling thread, now: start-up,
    /// where there are no decoding threads (HAS_THREADS false). Main thread.
    void DecodeQueuedNow();
    /// A scene was loaded: the pictures of the one it replaced are released,
    /// and every picture of the new one (its Images and RawImages, inactive
    /// ones too) is queued behind what is asked for first (When::Later).
    void SceneLoaded(Engine& engine);
    /// A background load has loaded the next scene's assets: decodes ahead
    /// what it shows at its start, on fewer threads (the load has time), and
    /// makes the textures of those and of the persistent objects' pictures
    /// (inactive ones too) that its first frames may show over it.
    void ScenePrepared(Engine& engine, const std::string& sceneName);
    /// While that load waits for its activation: makes textures as their decodes finish.
    void SceneWaiting(Engine& engine, const std::string& sceneName);
    /// A frame that draws nothing: where there are no decoding threads, a
    /// piece of decoding when one is queued (then true: that is the frame's
    /// work); else textures made (When::Made) and false.
    bool Idle(Renderer& renderer);
    /// True when textures were made ahead in the host frame now running.
    bool MadeThisFrame() const { return madeBytes_ > 0; }
    /// After a frame drew `shown` on `renderer`: what was made ahead is kept
    /// as if shown, the picture cache is trimmed to its budget, textures
    /// are made (When::Made) within the frame's share, and where there are
    /// no decoding threads a smaller piece of decoding is done than in an
    /// idle frame (ImageDecoder::ROWS_PER_DRAWN_STEP: a fade goes on for seconds).
    void Drawn(Renderer& renderer, const DrawList& shown);
    /// Decodes ahead, on up to `threads` workers, the pictures of the objects
    /// of scene `sceneName` not marked inactive in its data, in scene order,
    /// as many as the picture cache's texture budget of whole textures holds
    /// (PictureCache::Budget(surface), on any renderer); the others decode
    /// when first drawn. Pictures are made at DecodeScale. Returns those chosen.
    std::vector<std::shared_ptr<Texture>> DecodeShown(Engine& engine, const std::string& sceneName, unsigned threads);
    /// Scale of pictures decoded ahead for a surface: that of one texel per canvas unit.
    static float DecodeScale(PixelSize surface);
    /// Workers that decode a background-loaded scene's pictures (fewer at
    /// once: less memory in flight, and the load has time).
    static constexpr unsigned BACKGROUND_DECODE_THREADS = 2;

private:
    /// The decoder for `renderer`'s host, made when missing.
    ImageDecoder& DecoderFor(Renderer& renderer);
    /// The decoder when the current engine's renderer draws frames and one was made; null otherwise.
    ImageDecoder* Working() const;
    /// When::Made on `renderer`.
    void QueueToMake(Renderer& renderer, const std::vector<std::shared_ptr<Texture>>& pictures);
    /// Makes the textures of toMake_ whose decodes have finished, within this
    /// frame's share: a surface's worth of bytes a frame at most (at least one picture).
    void MakeReady(Renderer& renderer);

    UiDrawing& drawing_;
    std::unique_ptr<ImageDecoder> decoder_;         ///< joins its workers when the prefetch goes
    std::vector<std::shared_ptr<Texture>> toMake_;  ///< decoded ahead, textures to make (When::Made)
    std::vector<std::shared_ptr<Texture>> made_;    ///< made so since the last scene change: kept through it
    std::size_t aheadBytes_ = 0;                    ///< bytes of made_ (at most the host's texture budget)
    std::string preparedScene_;                     ///< the scene a background load has prepared
    long long makeFrame_ = -1;                      ///< host frame that madeBytes_ counts
    std::size_t madeBytes_ = 0;                     ///< bytes of textures made ahead in that frame
};

}  // namespace kagi
