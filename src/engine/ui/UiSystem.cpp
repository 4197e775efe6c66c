#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/resources/Resources.h"
#include "engine/runtime/Threads.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeyCommand.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/PictureCache.h"

namespace kagi {
namespace {

const Color LETTERBOX{0.0f, 0.0f, 0.0f, 1.0f};

std::uint64_t g_keyCommandsTaken = 0;  // UiSystem::KeyCommandsTaken

template <class I>
I* AsHandler(const Handle<Component>& handle, bool mustBeActive) {
    Component* c = handle.Get();
    if (!c || (mustBeActive && !c->IsActiveAndEnabled())) return nullptr;
    return dynamic_cast<I*>(c);
}

// True when `item` is a fill over every pixel of `surface`.
bool CoversWhole(const DrawItem& item, const Rect& surface) {
    const auto holds = [&](const Rect& r) {
        return r.x <= surface.x && r.y <= surface.y && r.x + r.w >= surface.x + surface.w &&
               r.y + r.h >= surface.y + surface.h;
    };
    return item.kind == DrawKind::Fill && holds(item.dst) && (item.clip.Empty() || holds(item.clip));
}

}  // namespace

namespace {
UiSystem* g_drawing = nullptr;  ///< the system DecodeAheadUnder decodes for
}  // namespace

UiSystem::UiSystem(UiFont font) : font_(std::move(font)) { g_drawing = this; }

UiSystem::~UiSystem() {
    ReleaseLayer();
    if (g_drawing == this) g_drawing = nullptr;
}

namespace {

// The pictures of every Image and RawImage under `root`, inactive ones too.
void PicturesUnder(const GameObject& root, std::vector<std::shared_ptr<Texture>>& into) {
    for (const Image* image : root.GetComponentsInChildren<Image>(Inactive::Include)) {
        if (image->sprite) into.push_back(Texture::Load(image->sprite->Path()));
    }
    for (const RawImage* image : root.GetComponentsInChildren<RawImage>(Inactive::Include)) {
        if (image->texture) into.push_back(image->texture.value);
    }
    std::erase(into, nullptr);
}

}  // namespace

void UiSystem::OnSceneLoaded(Engine& engine) {
    Renderer* renderer = engine.GetDevice().renderer;
    const std::vector<std::shared_ptr<Texture>> made = std::move(made_);
    made_.clear();
    aheadBytes_ = 0;
    preparedScene_.clear();
    if (!renderer || !host_ || &host_->renderer != renderer) return;
    // Textures made ahead (while the load waited) are for what shows next: they stay.
    for (const auto& texture : made) texture->MarkUse(host_->frame);
    PictureCache::ReleaseUnshown(host_);
    if (!renderer->Drawing() || !decoder_ || !decoder_->For(host_)) return;
    // Everything the scene may show, behind what its views ask for first:
    // by the time the player reaches a picture it only needs unpacking.
    std::vector<std::shared_ptr<Texture>> pictures;
    for (const GameObject* root : engine.GetWorld().Roots()) PicturesUnder(*root, pictures);
    decoder_->Decode(pictures, BACKGROUND_DECODE_THREADS, ImageDecoder::Urgency::Later);
}

void UiSystem::MakeAhead(const std::vector<std::shared_ptr<Texture>>& pictures) {
    Engine* engine = Engine::Current();
    if (engine && g_drawing) g_drawing->QueueToMake(*engine, pictures);
}

void UiSystem::QueueToMake(Engine& engine, const std::vector<std::shared_ptr<Texture>>& pictures) {
    Renderer* renderer = engine.GetDevice().renderer;
    if (!renderer || !renderer->Drawing()) return;
    const auto& host = Host(*renderer);
    for (const auto& texture : pictures) {
        // Packed for another window size (smaller): packed again at this one.
        const std::shared_ptr<PendingDecode>& pending = texture ? texture->Pending(host) : nullptr;
        const float scale = texture ? texture->AheadScale(host->decodeScale) : 1.0f;
        if (texture && !texture->DecodedOn(host) && !texture->Prepared(host, scale) && (!pending || pending->Scale() < scale)) {
            texture->ReleasePacked();
        }
    }
    if (!decoder_ || !decoder_->For(host)) decoder_ = std::make_unique<ImageDecoder>(host);
    decoder_->Decode(pictures, BACKGROUND_DECODE_THREADS);
    for (const auto& texture : pictures) {
        if (texture && std::find(toMake_.begin(), toMake_.end(), texture) == toMake_.end()) toMake_.push_back(texture);
    }
}

void UiSystem::MakeReady(Renderer& renderer) {
    if (toMake_.empty() || !renderer.Drawing()) return;
    const auto& host = Host(renderer);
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

ImageDecoder* UiSystem::WorkingDecoder() {
    Engine* engine = Engine::Current();
    UiSystem* ui = g_drawing;
    if (!engine || !ui) return nullptr;
    Renderer* renderer = engine->GetDevice().renderer;
    if (!renderer || !renderer->Drawing()) return nullptr;
    return ui->decoder_.get();
}

void UiSystem::DecodeAheadUnder(const GameObject& root) { DecodeAheadUnder(std::vector<const GameObject*>{&root}); }

void UiSystem::DecodeAheadUnder(const std::vector<const GameObject*>& roots) {
    ImageDecoder* decoder = WorkingDecoder();
    if (!decoder) return;
    std::vector<std::shared_ptr<Texture>> pictures;
    for (const GameObject* root : roots) PicturesUnder(*root, pictures);
    decoder->Decode(pictures, BACKGROUND_DECODE_THREADS, ImageDecoder::Urgency::Next);
}

void UiSystem::DecodeAheadLater(const std::vector<std::shared_ptr<Texture>>& pictures) {
    if (ImageDecoder* decoder = WorkingDecoder()) {
        decoder->Decode(pictures, BACKGROUND_DECODE_THREADS, ImageDecoder::Urgency::Later);
    }
}

void UiSystem::DecodeSceneAhead(const std::string& sceneName) {
    Engine* engine = Engine::Current();
    if (!engine || !WorkingDecoder()) return;
    g_drawing->DecodeShown(*engine, sceneName, BACKGROUND_DECODE_THREADS);
}

PixelSize UiSystem::SurfaceOf(Engine& engine) {
    Device& device = engine.GetDevice();
    if (device.renderer) return device.renderer->OutputSize();
    if (device.window) return device.window->DrawableSize();
    return {static_cast<int>(Canvas::DEFAULT_RESOLUTION.x), static_cast<int>(Canvas::DEFAULT_RESOLUTION.y)};
}

// --- input -------------------------------------------------------------------

void UiSystem::OnInput(Engine& engine, const std::vector<InputEvent>& events) {
    for (const InputEvent& e : events) {
        switch (e.type) {
            case InputEventType::PointerDown: PointerDown(engine, e); break;
            case InputEventType::PointerMove: PointerMove(engine, e); break;
            case InputEventType::PointerUp: PointerUp(engine, e); break;
            case InputEventType::Key: KeyDown(engine, e.key); break;
            default: break;
        }
    }
}

GameObject* UiSystem::HitTest(Engine& engine, Vec2 screenPoint) {
    scene_.Refresh(engine.GetWorld());
    return scene_.HitTest(screenPoint, SurfaceOf(engine)).object;
}

PointerEvent UiSystem::MakeEvent(const Press& press, const InputEvent& e, Vec2 canvasPoint) const {
    PointerEvent event;
    event.position = canvasPoint;
    event.delta = canvasPoint - press.lastPosition;
    event.pressPosition = press.pressPosition;
    event.screenPosition = e.position;
    event.pointerId = e.pointerId;
    event.target = press.target;
    return event;
}

void UiSystem::PointerDown(Engine& engine, const InputEvent& e) {
    if (presses_.contains(e.pointerId)) {
        // The release of the previous press never arrived: end it here first.
        InputEvent up = e;
        up.type = InputEventType::PointerUp;
        PointerUp(engine, up);
    }
    scene_.Refresh(engine.GetWorld());
    const UiScene::Hit hit = scene_.HitTest(e.position, SurfaceOf(engine));
    Press press;
    press.scaler = hit.scaler;
    press.pressPosition = hit.canvasPoint;
    press.lastPosition = hit.canvasPoint;
    press.target = ObjectHandle(hit.object);
    press.missed = hit.object == nullptr;
    if (!press.missed) {
        press.down.Reset(PointerHandlerOf<IPointerDownHandler>(hit.object));
        press.up.Reset(PointerHandlerOf<IPointerUpHandler>(hit.object));
        press.drag.Reset(PointerHandlerOf<IDragHandler>(hit.object));
        press.click.Reset(PointerHandlerOf<IPointerClickHandler>(hit.object));
    }
    presses_[e.pointerId] = press;
    const PointerEvent event = MakeEvent(press, e, hit.canvasPoint);
    if (press.missed) {
        if (onMissedPointer) onMissedPointer(InputEventType::PointerDown, event);
        return;
    }
    if (auto* handler = AsHandler<IPointerDownHandler>(press.down, true)) handler->OnPointerDown(event);
}

void UiSystem::PointerMove(Engine&, const InputEvent& e) {
    auto it = presses_.find(e.pointerId);
    if (it == presses_.end()) return;
    Press& press = it->second;
    const Vec2 point = press.scaler.ToCanvas(e.position);
    const PointerEvent event = MakeEvent(press, e, point);
    press.lastPosition = point;
    if (press.missed) {
        if (onMissedPointer) onMissedPointer(InputEventType::PointerMove, event);
        return;
    }
    if (auto* handler = AsHandler<IDragHandler>(press.drag, true)) handler->OnDrag(event);
}

void UiSystem::PointerUp(Engine& engine, const InputEvent& e) {
    auto it = presses_.find(e.pointerId);
    if (it == presses_.end()) return;
    const Press press = it->second;
    presses_.erase(it);
    const Vec2 point = press.scaler.ToCanvas(e.position);
    const PointerEvent event = MakeEvent(press, e, point);
    if (press.missed) {
        if (onMissedPointer) onMissedPointer(InputEventType::PointerUp, event);
        return;
    }
    if (auto* handler = AsHandler<IPointerUpHandler>(press.up, false)) handler->OnPointerUp(event);
    auto* click = AsHandler<IPointerClickHandler>(press.click, true);
    if (!click) return;
    scene_.Refresh(engine.GetWorld());
    GameObject* over = scene_.HitTest(e.position, SurfaceOf(engine)).object;
    if (over && PointerHandlerOf<IPointerClickHandler>(over) == press.click.Get()) click->OnPointerClick(event);
}

void UiSystem::KeyDown(Engine& engine, Key key) {
    const KeyCommand command = KeyCommandOf(key);
    if (command == KeyCommand::None) return;
    scene_.Refresh(engine.GetWorld());
    std::vector<GameObject*> route;
    scene_.KeyRoute(route);
    // Handles first: a handler that acts may change the tree.
    std::vector<Handle<Component>> handlers;
    for (GameObject* object : route) {
        for (const auto& slot : object->ComponentSlots()) {
            if (!slot->IsDestroyed() && dynamic_cast<IKeyCommandHandler*>(slot.get())) handlers.emplace_back(slot.get());
        }
    }
    for (const Handle<Component>& handle : handlers) {
        auto* handler = AsHandler<IKeyCommandHandler>(handle, true);
        if (handler && handler->OnKeyCommand(command)) {
            ++g_keyCommandsTaken;
            return;
        }
    }
}

void UiSystem::DecodeQueuedNow() {
    if (!decoder_) return;
    while (decoder_->RunQueued()) {
    }
}

std::uint64_t UiSystem::KeyCommandsTaken() { return g_keyCommandsTaken; }

// --- drawing -------------------------------------------------------------------

FontCache* UiSystem::Fonts(Engine& engine) const {
    FontLibrary* library = engine.GetDevice().fonts;
    if (!fonts_ || library != fontLibrary_) {
        fonts_ = std::make_unique<FontCache>(library, font_);
        fontLibrary_ = library;
    }
    return fonts_.get();
}

void UiSystem::Build(Engine& engine) const {
    World& world = engine.GetWorld();
    scene_.Refresh(world);
    current_.Clear();
    scene_.BuildDrawList(SurfaceOf(engine), Fonts(engine), current_);
    current_.DropHidden();
    builtFrame_ = world.FrameCount();
}

bool UiSystem::NeedsRedraw(Engine& engine) const {
    Build(engine);
    changed_ = !(current_ == drawn_);
    return changed_;
}

bool UiSystem::Preload(Engine& engine, Texture& texture) {
    Renderer* renderer = engine.GetDevice().renderer;
    return renderer && texture.Preload(Host(*renderer));
}

void UiSystem::DecodeAhead(Engine& engine) {
    Renderer* renderer = engine.GetDevice().renderer;
    if (!renderer || !renderer->Drawing()) return;
    const auto& host = Host(*renderer);
    if (!decoder_ || !decoder_->For(host)) decoder_ = std::make_unique<ImageDecoder>(host);
    decoder_->Decode(Texture::Loaded());
}

void UiSystem::DecodeAhead(Engine& engine, const std::string& sceneName) {
    Renderer* renderer = engine.GetDevice().renderer;
    if (!renderer || !renderer->Drawing()) return;
    if (const nlohmann::json* scene = Resources::LoadJson("Scenes/" + sceneName)) {
        for (const auto& job : SceneBuilder::PreloadJobs(*scene)) job();
    }
    DecodeShown(engine, sceneName, ImageDecoder::MAX_THREADS);
}

void UiSystem::OnScenePrepared(Engine& engine, const std::string& sceneName) {
    preparedScene_ = sceneName;
    std::vector<std::shared_ptr<Texture>> pictures = DecodeShown(engine, sceneName, BACKGROUND_DECODE_THREADS);
    // What stays through the change (the screen overlay, popups, ads) may
    // show parts of it that no frame has drawn yet over the new scene.
    for (const GameObject* root : engine.GetWorld().Roots()) {
        if (root->Persistent()) PicturesUnder(*root, pictures);
    }
    QueueToMake(engine, pictures);
}

void UiSystem::OnSceneWaiting(Engine& engine, const std::string& sceneName) {
    Renderer* renderer = engine.GetDevice().renderer;
    // Without decoding threads a picture a frame decodes here instead.
    if constexpr (!HAS_THREADS) {
        if (decoder_) decoder_->RunQueued();
    }
    if (sceneName == preparedScene_ && renderer) MakeReady(*renderer);
}

std::vector<std::shared_ptr<Texture>> UiSystem::DecodeShown(Engine& engine, const std::string& sceneName,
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
    const auto& host = Host(*renderer);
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
    if (!decoder_ || !decoder_->For(host)) decoder_ = std::make_unique<ImageDecoder>(host);
    decoder_->Decode(chosen, threads);
    return chosen;
}

float UiSystem::DecodeScale(PixelSize surface) {
    const float scale = std::min(static_cast<float>(surface.w) / Canvas::DEFAULT_RESOLUTION.x,
                                 static_cast<float>(surface.h) / Canvas::DEFAULT_RESOLUTION.y);
    return surface.w > 0 && surface.h > 0 ? Texture::MadeScale(scale) : 1.0f;
}

const std::shared_ptr<TextureHost>& UiSystem::Host(Renderer& renderer) {
    if (!host_ || &host_->renderer != &renderer) {
        host_ = std::make_shared<TextureHost>(TextureHost{renderer});
        host_->textureBudget = PictureCache::Budget(renderer.OutputSize(), renderer).textures;
    }
    return host_;
}

std::vector<Rect> UiSystem::ChangedAreas(PixelSize surface) const {
    std::vector<Rect> areas = DrawList::Damage(drawn_, current_, MAX_DAMAGE_AREAS);
    const Rect whole{0.0f, 0.0f, static_cast<float>(surface.w), static_cast<float>(surface.h)};
    DrawList::CutCovered(drawn_, current_, whole, areas);
    current_.CoverScaled(areas);
    return areas;
}

bool UiSystem::DrawDamage(Renderer& renderer, PixelSize surface) {
    damage_ = ChangedAreas(surface);
    float damaged = 0.0f;
    for (const Rect& r : damage_) damaged += r.w * r.h;
    if (damage_.empty() || damaged > FULL_REDRAW_SHARE * static_cast<float>(surface.w) * static_cast<float>(surface.h)) {
        damage_.clear();
        return false;
    }
    const auto& host = Host(renderer);
    for (const Rect& area : damage_) {
        renderer.SetClip(&area);
        renderer.FillRect(area, LETTERBOX);
        current_.Execute(host, area);
    }
    renderer.SetClip(nullptr);
    return true;
}

std::size_t UiSystem::DrawLayer(Renderer& renderer, PixelSize surface) {
    if (!layerCache) {
        ReleaseLayer();
        return 0;
    }
    const auto& host = Host(renderer);
    HostedTexture& texture = layer_.texture;
    const bool fits = texture.On(host) && texture.size.w == surface.w && texture.size.h == surface.h;
    const std::size_t kept = layer_.items.Size();
    const bool holds = fits && kept > 0 && kept <= current_.Size() &&
                       std::equal(layer_.items.items.begin(), layer_.items.items.end(), current_.items.begin());
    // What stayed as it was since the last frame.
    std::size_t head = drawnOn_ == &renderer ? DrawList::CommonHead(drawn_, current_) : 0;
    // A fade starting over a screen drawn anew (a close-up fading out over
    // its view): what lies under the first item fading is taken for the
    // bottom at once, instead of from the frame after; not again right after
    // a bottom so taken did not hold.
    const bool missed = guessedBottom_ && !holds;
    guessedBottom_ = false;
    if (head == 0 && drawnOn_ == &renderer && !missed) {
        head = DrawList::FirstRetinted(drawn_, current_);
        guessedBottom_ = head > 0 && head < current_.Size();
    }
    // The bottom kept grew still further up (a fade starting as a button's
    // press ends): the layer is filled again with the longer bottom.
    const bool grown = holds && head > kept && head < current_.Size();
    if (!holds || grown) {
        // A new bottom, when only a few items above it change.
        if (head == 0 || head == current_.Size() || current_.Size() - head > MAX_LAYER_TOP) {
            // The texture stays for the next layer (making one costs about as
            // much as drawing into it); only what it showed is forgotten.
            layer_.items.Clear();
            return 0;
        }
        if (!fits) {
            // Made in this frame, which draws whole; the next one fills it:
            // the cost of a new layer is spread over two frames.
            ReleaseLayer();
            const TextureId id = renderer.CreateLayer(surface);
            if (id != 0) texture = HostedTexture{host, id, surface};
            layerMade_ = id != 0;
            return 0;
        }
        if (!renderer.SetLayer(texture.id)) {
            ReleaseLayer();
            return 0;
        }
        renderer.Clear(LETTERBOX);
        layer_.items.items.assign(current_.items.begin(), current_.items.begin() + static_cast<std::ptrdiff_t>(head));
        layer_.items.Execute(host);
        renderer.SetLayer(0);
    }
    return layer_.items.Size();
}

void UiSystem::OnIdle(Engine& engine) {
    Renderer* renderer = engine.GetDevice().renderer;
    if (!renderer || !renderer->Drawing()) return;
    if constexpr (!HAS_THREADS) {
        if (decoder_ && decoder_->RunQueued()) return;  // one picture is this frame's work
    }
    MakeReady(*renderer);
    const PixelSize surface = renderer->OutputSize();
    if (LayerFleeting(*renderer, surface)) {
        ReleaseLayer();  // made only by a frame that needs it
        return;
    }
    if (!layerCache || drawnOn_ != renderer || madeBytes_ > 0) return;
    const auto& host = Host(*renderer);
    HostedTexture& texture = layer_.texture;
    if (texture.On(host) && texture.size.w == surface.w && texture.size.h == surface.h) return;
    if (layerFailed_.w == surface.w && layerFailed_.h == surface.h) return;  // no layers here: asked once
    ReleaseLayer();
    const TextureId id = renderer->CreateLayer(surface);
    if (id == 0) {
        layerFailed_ = surface;
        return;
    }
    texture = HostedTexture{host, id, surface};
}

bool UiSystem::LayerFleeting(const Renderer& renderer, PixelSize surface) const {
    const std::size_t bytes = static_cast<std::size_t>(surface.w) * static_cast<std::size_t>(surface.h) * 4;
    return renderer.StreamedBytes() != SIZE_MAX && bytes > MAX_STREAMED_LAYER_BYTES;
}

void UiSystem::ReleaseLayer() {
    layer_.texture.Release();
    layer_.items.Clear();
}

void UiSystem::DrawWhole(Renderer& renderer, PixelSize surface, bool partial) {
    const std::size_t first = DrawLayer(renderer, surface);
    layered_ = first;
    const auto& host = Host(renderer);
    if (first == 0) {
        renderer.Clear(LETTERBOX);
        current_.ExecuteFrom(host, first);
        return;
    }
    const Rect whole{0.0f, 0.0f, static_cast<float>(surface.w), static_cast<float>(surface.h)};
    const Color plain{1.0f, 1.0f, 1.0f, 1.0f};
    // A fade over the layer: a fill over the whole surface first above it.
    const bool fade = first < current_.Size() && CoversWhole(current_.items[first], whole);
    if (partial) {
        // Over a surface still showing the last frame, only the areas that
        // changed: the layer's part there, and what lies above it. A fade's
        // areas (the surface less what stays on top of it) cost less than
        // the whole at any share.
        std::vector<Rect> areas = ChangedAreas(surface);
        float damaged = 0.0f;
        for (const Rect& r : areas) damaged += Intersection(r, whole).w * Intersection(r, whole).h;
        const float most = fade ? whole.w * whole.h : MAX_LAYERED_DAMAGE_SHARE * whole.w * whole.h;
        if (!areas.empty() && damaged < most) {
            for (const Rect& area : areas) {
                renderer.SetClip(&area);
                if (fade && renderer.DrawLayerUnderFill(layer_.texture.id, current_.items[first].tint)) {
                    current_.Execute(host, area, first + 1);
                    continue;
                }
                // Within the surface, so that the layer's part is copied one texel per pixel.
                const Rect part = Intersection(area, whole);
                renderer.DrawTexture(layer_.texture.id, &part, part, plain);
                current_.Execute(host, area, first);
            }
            renderer.SetClip(nullptr);
            damage_ = std::move(areas);
            return;
        }
    }
    if (fade && renderer.DrawLayerUnderFill(layer_.texture.id, current_.items[first].tint)) {
        current_.ExecuteFrom(host, first + 1);
        return;
    }
    renderer.DrawTexture(layer_.texture.id, nullptr, whole, plain);
    current_.ExecuteFrom(host, first);
}

bool UiSystem::OnDraw(Engine& engine, Renderer& renderer) {
    if (builtFrame_ != engine.GetWorld().FrameCount()) NeedsRedraw(engine);
    const PixelSize surface = renderer.OutputSize();
    // Only a change of our own, on a surface still showing our last frame, may be drawn in parts.
    const bool partial = (partialRedraw || renderer.KeepsLastFrame()) && changed_ && drawnOn_ == &renderer && surface.w == drawnSurface_.w &&
                         surface.h == drawnSurface_.h;
    layered_ = 0;
    PictureCache::MarkShown(Host(renderer), current_);
    if (!partial || !DrawDamage(renderer, surface)) {
        damage_.clear();
        renderer.SetClip(nullptr);
        DrawWhole(renderer, surface, partial);
    }
    // A large layer lasts only while frames draw from it (a fade), or is about to (made by this frame).
    if (layered_ == 0 && !layerMade_ && LayerFleeting(renderer, surface)) ReleaseLayer();
    layerMade_ = false;
    drawn_ = current_;
    drawnOn_ = &renderer;
    drawnSurface_ = surface;
    const auto& host = Host(renderer);
    host->decodeScale = DecodeScale(surface);
    // What was made ahead is about to show: the cache keeps it as if shown.
    for (const auto& texture : made_) texture->MarkUse(host->frame);
    const PictureCache::Budgets budget = PictureCache::Budget(surface, renderer);
    PictureCache::Trim(host, current_, budget);
    MakeReady(renderer);
    // Without decoding threads a smaller piece in a frame that draws too
    // (idle frames decode more, OnIdle): a fade goes on for seconds.
    if constexpr (!HAS_THREADS) {
        if (decoder_) decoder_->RunQueued(ImageDecoder::ROWS_PER_DRAWN_STEP);
    }
    // The first screen is up: decoding ahead yields to drawing from now on.
    if (host->frame == 0) ImageDecoder::SetWorkerNiceness(ImageDecoder::WORKER_NICENESS);
    ++host->frame;
    host->textureBudget = budget.textures;
    return true;
}

}  // namespace kagi
