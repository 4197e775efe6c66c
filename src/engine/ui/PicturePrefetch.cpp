#include "engine/ui/PicturePrefetch.h"

#include <algorithm>

#include "engine/resources/Resources.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Threads.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PictureCache.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/UiDrawing.h"
#include "engine/ui/UiSystem.h"

namespace kagi {
namespace {

// Whether pictures taken from Images are told the scale those draw them at.
enum class DrawScale { Expected, Unsaid };

// The pictures of every Image and RawImage under `root`, inactive ones too.
void Under(const GameObject& root, DrawScale scale, std::vector<std::shared_ptr<Texture>>& into) {
    for (const Image* image : root.GetComponentsInChildren<Image>(Inactive::Include)) {
        if (!image->sprite) continue;
        auto picture = Texture::Load(image->sprite->Path());
        if (picture && scale == DrawScale::Expected) picture->ExpectDrawScale(image->PictureScale());
        into.push_back(std::move(picture));
    }
    for (const RawImage* image : root.GetComponentsInChildren<RawImage>(Inactive::Include)) {
        if (image->texture) into.push_back(image->texture.value);
    }
    std::erase(into, nullptr);
}

// The renderer of the current engine when it draws frames; null otherwise.
Renderer* DrawingRenderer() {
    Engine* engine = Engine::Current();
    Renderer* renderer = engine != nullptr ? engine->GetDevice().renderer : nullptr;
    return renderer != nullptr && renderer->Drawing() ? renderer : nullptr;
}

}  // namespace

PicturePrefetch* PicturePrefetch::Current() {
    Engine* engine = Engine::Current();
    UiSystem* ui = engine != nullptr ? engine->FindSystem<UiSystem>() : nullptr;
    return ui != nullptr ? &ui->Prefetch() : nullptr;
}

std::vector<std::shared_ptr<Texture>> PicturePrefetch::PicturesUnder(const GameObject& root) {
    std::vector<std::shared_ptr<Texture>> pictures;
    Under(root, DrawScale::Expected, pictures);
    return pictures;
}

std::vector<std::shared_ptr<Texture>> PicturePrefetch::PicturesOf(const Prefab& prefab, Vec2 size) {
    // The pictures the template names (cached loads: naming them again decodes nothing).
    std::vector<std::shared_ptr<Texture>> named;
    {
        Texture::Collector collect(named);
        const nlohmann::json scene{{"objects", nlohmann::json::array({prefab.Data()})}};
        for (const auto& job : SceneBuilder::PreloadJobs(scene)) job();
    }
    for (const auto& picture : named) picture->ExpectDrawScale(Image::PictureScale(size, picture->Size(), true));
    return named;
}

void PicturePrefetch::Views(const std::vector<const GameObject*>& roots) {
    ImageDecoder* decoder = Working();
    if (!decoder) return;
    std::vector<std::shared_ptr<Texture>> pictures;
    for (const GameObject* root : roots) Under(*root, DrawScale::Unsaid, pictures);
    decoder->Decode(pictures, BACKGROUND_DECODE_THREADS, ImageDecoder::Urgency::Next);
}

void PicturePrefetch::Pictures(const std::vector<std::shared_ptr<Texture>>& pictures, When when) {
    if (when == When::Made) {
        if (Renderer* renderer = DrawingRenderer()) QueueToMake(*renderer, pictures);
        return;
    }
    if (ImageDecoder* decoder = Working()) {
        decoder->Decode(pictures, BACKGROUND_DECODE_THREADS,
                        when == When::Next ? ImageDecoder::Urgency::Next : ImageDecoder::Urgency::Later);
    }
}

void PicturePrefetch::Scene(const std::string& sceneName) {
    Engine* engine = Engine::Current();
    if (!engine || !Working()) return;
    DecodeShown(*engine, sceneName, BACKGROUND_DECODE_THREADS);
}

ImageDecoder* PicturePrefetch::Working() const { return DrawingRenderer() != nullptr ? decoder_.get() : nullptr; }

ImageDecoder& PicturePrefetch::DecoderFor(Renderer& renderer) {
    const auto& host = drawing_.Host(renderer);
    if (!decoder_ || !decoder_->For(host)) decoder_ = std::make_unique<ImageDecoder>(host);
    return *decoder_;
}

void PicturePrefetch::SceneLoaded(Engine& engine) {
    Renderer* renderer = engine.GetDevice().renderer;
    const std::vector<std::shared_ptr<Texture>> made = std::move(made_);
    made_.clear();
    aheadBytes_ = 0;
    preparedScene_.clear();
    if (!renderer || !drawing_.HasHost(*renderer)) return;
    const auto& host = drawing_.Host(*renderer);
    // Textures made ahead (while the load waited) are for what shows next: they stay.
    for (const auto& texture : made) texture->MarkUse(host->frame);
    PictureCache::ReleaseUnshown(host);
    if (!renderer->Drawing() || !decoder_ || !decoder_->For(host)) return;
    // Everything the scene may show, behind what its views ask for first:
    // by the time the player reaches a picture it only needs unpacking.
    std::vector<std::shared_ptr<Texture>> pictures;
    for (const GameObject* root : engine.GetWorld().Roots()) Under(*root, DrawScale::Unsaid, pictures);
    decoder_->Decode(pictures, BACKGROUND_DECODE_THREADS, ImageDecoder::Urgency::Later);
}

void PicturePrefetch::QueueToMake(Renderer& renderer, const std::vector<std::shared_ptr<Texture>>& pictures) {
    const auto& host = drawing_.Host(renderer);
    for (const auto& texture : pictures) {
        // Packed for another window size (smaller): packed again at this one.
        const std::shared_ptr<PendingDecode>& pending = texture ? texture->Pending(host) : nullptr;
        const float scale = texture ? texture->AheadScale(host->decodeScale) : 1.0f;
        if (texture && !texture->DecodedOn(host) && !texture->Prepared(host, scale) &&
            (!pending || pending->Scale() < scale)) {
            texture->ReleasePacked();
        }
    }
    DecoderFor(renderer).Decode(pictures, BACKGROUND_DECODE_THREADS);
    for (const auto& texture : pictures) {
        if (texture && std::find(toMake_.begin(), toMake_.end(), texture) == toMake_.end()) toMake_.push_back(texture);
    }
}

void PicturePrefetch::MakeReady(Renderer& renderer) {
    if (toMake_.empty() || !renderer.Drawing()) return;
    const auto& host = drawing_.Host(renderer);
    if (makeFrame_ != host->frame) {
        makeFrame_ = host->frame;
        madeBytes_ = 0;
    }
    // Those made before stay in use: making room for the next releases others.
    for (const auto& texture : made_) texture->MarkUse(host->frame);
    const PixelSize surface = renderer.OutputSize();
    const std::size_t share = static_cast<std::size_t>(std::max(surface.w, 1)) *
                              static_cast<std::size_t>(std::max(surface.h, 1)) * 4;
    for (auto it = toMake_.begin(); it != toMake_.end() && madeBytes_ < share;) {
        Texture& texture = **it;
        const float scale = texture.AheadScale(host->decodeScale);
        if (texture.MadeFor(host, scale)) {
            made_.push_back(*it);
            it = toMake_.erase(it);
            continue;
        }
        // Only what a worker has decoded at this scale: the main loop decodes nothing here.
        const std::shared_ptr<PendingDecode>& pending = texture.Pending(host);
        if (pending && !pending->Delivered() && pending->Scale() >= scale) {
            ++it;  // not yet
            continue;
        }
        if (pending ? pending->Scale() < scale : !texture.Prepared(host, scale)) {
            // Decoded for another window size, or its decode was dropped: its first draw sees to it.
            it = toMake_.erase(it);
            continue;
        }
        // As many as the texture budget holds, in the order asked for.
        // A picture drawn from its packed copy holds no texture bytes.
        const PixelSize full = texture.Size();
        const PixelSize expectedSize{static_cast<int>(static_cast<float>(full.w) * scale),
                                     static_cast<int>(static_cast<float>(full.h) * scale)};
        const std::size_t expected = host->Streams(expectedSize) ? 0
                                                                 : static_cast<std::size_t>(expectedSize.w) *
                                                                       static_cast<std::size_t>(expectedSize.h) * 4;
        if (host->textureBudget != SIZE_MAX && aheadBytes_ + expected > host->textureBudget) {
            it = toMake_.erase(it);
            continue;
        }
        PixelSize size;
        if (texture.Acquire(0, host, size, scale) != 0) made_.push_back(*it);
        const std::size_t bytes = texture.HeldBytes(host);
        madeBytes_ += bytes + 1;
        aheadBytes_ += bytes;
        it = toMake_.erase(it);
    }
}

void PicturePrefetch::DecodeAhead(Engine& engine, const std::string& sceneName) {
    Renderer* renderer = engine.GetDevice().renderer;
    if (!renderer || !renderer->Drawing()) return;
    if (const nlohmann::json* scene = Resources::LoadJson("Scenes/" + sceneName)) {
        for (const auto& job : SceneBuilder::PreloadJobs(*scene)) job();
    }
    DecodeShown(engine, sceneName, ImageDecoder::MAX_THREADS);
}

void PicturePrefetch::ScenePrepared(Engine& engine, const std::string& sceneName) {
    preparedScene_ = sceneName;
    std::vector<std::shared_ptr<Texture>> pictures = DecodeShown(engine, sceneName, BACKGROUND_DECODE_THREADS);
    // What stays through the change (the screen overlay, popups, ads) may
    // show parts of it that no frame has drawn yet over the new scene.
    for (const GameObject* root : engine.GetWorld().Roots()) {
        if (root->Persistent()) Under(*root, DrawScale::Unsaid, pictures);
    }
    if (Renderer* renderer = engine.GetDevice().renderer; renderer && renderer->Drawing()) {
        QueueToMake(*renderer, pictures);
    }
}

void PicturePrefetch::SceneWaiting(Engine& engine, const std::string& sceneName) {
    Renderer* renderer = engine.GetDevice().renderer;
    // Without decoding threads a picture a frame decodes here instead.
    if constexpr (!HAS_THREADS) {
        if (decoder_) decoder_->RunQueued();
    }
    if (sceneName == preparedScene_ && renderer) MakeReady(*renderer);
}

std::vector<std::shared_ptr<Texture>> PicturePrefetch::DecodeShown(Engine& engine, const std::string& sceneName,
                                                                   unsigned threads) {
    Renderer* renderer = engine.GetDevice().renderer;
    if (!renderer || !renderer->Drawing()) return {};
    const nlohmann::json* scene = Resources::LoadJson("Scenes/" + sceneName);
    if (!scene) return {};
    // The pictures of what the scene shows at its start (cached loads: the
    // jobs only name them again), in scene order, as far as the cache holds.
    std::vector<std::shared_ptr<Texture>> named;
    {
        Texture::Collector collect(named);
        for (const auto& job : SceneBuilder::PreloadJobs(*scene, Inactive::Exclude)) job();
    }
    const auto& host = drawing_.Host(*renderer);
    const PixelSize surface = renderer->OutputSize();
    host->decodeScale = DecodeScale(surface);
    // As far as the texture budget of whole textures holds (the first frames
    // show them), also where large pictures are drawn from their packed
    // copies: more would hold back the decodes asked for next.
    const std::size_t budget = PictureCache::Budget(surface).textures;
    std::vector<std::shared_ptr<Texture>> chosen;
    std::size_t bytes = 0;
    for (const auto& texture : named) {
        if (std::find(chosen.begin(), chosen.end(), texture) != chosen.end()) continue;
        const PixelSize size = texture->Size();
        const float w = static_cast<float>(size.w) * host->decodeScale;
        const float h = static_cast<float>(size.h) * host->decodeScale;
        const auto picture = static_cast<std::size_t>(w * h * 4.0f);
        if (bytes + picture > budget) continue;
        bytes += picture;
        chosen.push_back(texture);
    }
    DecoderFor(*renderer).Decode(chosen, threads);
    return chosen;
}

float PicturePrefetch::DecodeScale(PixelSize surface) {
    const float scale = std::min(static_cast<float>(surface.w) / Canvas::DEFAULT_RESOLUTION.x,
                                 static_cast<float>(surface.h) / Canvas::DEFAULT_RESOLUTION.y);
    return surface.w > 0 && surface.h > 0 ? Texture::MadeScale(scale) : 1.0f;
}

void PicturePrefetch::DecodeQueuedNow() {
    if (!decoder_) return;
    while (decoder_->RunQueued()) {
    }
}

bool PicturePrefetch::Idle(Renderer& renderer) {
    if constexpr (!HAS_THREADS) {
        if (decoder_ && decoder_->RunQueued()) return true;  // one piece of a picture is this frame's work
    }
    MakeReady(renderer);
    return false;
}

void PicturePrefetch::Drawn(Renderer& renderer, const DrawList& shown) {
    const PixelSize surface = renderer.OutputSize();
    const auto& host = drawing_.Host(renderer);
    host->decodeScale = DecodeScale(surface);
    // What was made ahead is about to show: the cache keeps it as if shown.
    for (const auto& texture : made_) texture->MarkUse(host->frame);
    const PictureCache::Budgets budget = PictureCache::Budget(surface, renderer);
    PictureCache::Trim(host, shown, budget);
    MakeReady(renderer);
    if constexpr (!HAS_THREADS) {
        if (decoder_) decoder_->RunQueued(ImageDecoder::ROWS_PER_DRAWN_STEP);
    }
    // The first screen is up: decoding ahead yields to drawing from now on.
    if (host->frame == 0) ImageDecoder::SetWorkerNiceness(ImageDecoder::WORKER_NICENESS);
    ++host->frame;
    host->textureBudget = budget.textures;
}

}  // namespace kagi
