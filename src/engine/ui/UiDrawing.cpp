#include "engine/ui/UiDrawing.h"

#include <algorithm>

#include "engine/runtime/Engine.h"
#include "engine/ui/PictureCache.h"
#include "engine/ui/UiInput.h"
#include "engine/ui/UiScene.h"

namespace kagi {
namespace {

const Color LETTERBOX{0.0f, 0.0f, 0.0f, 1.0f};

// True when `item` is a fill over every pixel of `surface`.
bool CoversWhole(const DrawItem& item, const Rect& surface) {
    const auto holds = [&](const Rect& r) {
        return r.x <= surface.x && r.y <= surface.y && r.x + r.w >= surface.x + surface.w &&
               r.y + r.h >= surface.y + surface.h;
    };
    return item.kind == DrawKind::Fill && holds(item.dst) && (item.clip.Empty() || holds(item.clip));
}

}  // namespace

UiDrawing::UiDrawing(UiScene& scene, UiFont font) : scene_(scene), font_(std::move(font)) {}

UiDrawing::~UiDrawing() { ReleaseLayer(); }

FontCache* UiDrawing::Fonts(Engine& engine) const {
    FontLibrary* library = engine.GetDevice().fonts;
    if (!fonts_ || library != fontLibrary_) {
        fonts_ = std::make_unique<FontCache>(library, font_);
        fontLibrary_ = library;
    }
    return fonts_.get();
}

void UiDrawing::Build(Engine& engine) const {
    World& world = engine.GetWorld();
    scene_.Refresh(world);
    current_.Clear();
    scene_.BuildDrawList(UiInput::SurfaceOf(engine), Fonts(engine), current_);
    current_.DropHidden();
    builtFrame_ = world.FrameCount();
}

bool UiDrawing::NeedsRedraw(Engine& engine) const {
    Build(engine);
    changed_ = !(current_ == drawn_);
    return changed_;
}

const std::shared_ptr<TextureHost>& UiDrawing::Host(Renderer& renderer) {
    if (!host_ || &host_->renderer != &renderer) {
        host_ = std::make_shared<TextureHost>(TextureHost{renderer});
        host_->textureBudget = PictureCache::Budget(renderer.OutputSize(), renderer).textures;
    }
    return host_;
}

std::vector<Rect> UiDrawing::ChangedAreas(PixelSize surface) const {
    std::vector<Rect> areas = DrawList::Damage(drawn_, current_, MAX_DAMAGE_AREAS);
    const Rect whole{0.0f, 0.0f, static_cast<float>(surface.w), static_cast<float>(surface.h)};
    DrawList::CutCovered(drawn_, current_, whole, areas);
    current_.CoverScaled(areas);
    return areas;
}

bool UiDrawing::DrawDamage(Renderer& renderer, PixelSize surface) {
    damage_ = ChangedAreas(surface);
    float damaged = 0.0f;
    for (const Rect& r : damage_) damaged += r.w * r.h;
    if (damage_.empty() ||
        damaged > FULL_REDRAW_SHARE * static_cast<float>(surface.w) * static_cast<float>(surface.h)) {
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

std::size_t UiDrawing::DrawLayer(Renderer& renderer, PixelSize surface) {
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

bool UiDrawing::LayerFleeting(const Renderer& renderer, PixelSize surface) const {
    const std::size_t bytes = static_cast<std::size_t>(surface.w) * static_cast<std::size_t>(surface.h) * 4;
    return renderer.Caps().streamedBytes != SIZE_MAX && bytes > MAX_STREAMED_LAYER_BYTES;
}

void UiDrawing::ReleaseLayer() {
    layer_.texture.Release();
    layer_.items.Clear();
}

void UiDrawing::DrawWhole(Renderer& renderer, PixelSize surface, bool partial) {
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

void UiDrawing::Idle(Renderer& renderer, bool busy) {
    const PixelSize surface = renderer.OutputSize();
    if (LayerFleeting(renderer, surface)) {
        ReleaseLayer();  // made only by a frame that needs it
        return;
    }
    if (!layerCache || drawnOn_ != &renderer || busy) return;
    if (!renderer.Caps().layers) return;
    const auto& host = Host(renderer);
    HostedTexture& texture = layer_.texture;
    if (texture.On(host) && texture.size.w == surface.w && texture.size.h == surface.h) return;
    if (layerFailed_.w == surface.w && layerFailed_.h == surface.h) return;  // failed for this size: asked once
    ReleaseLayer();
    const TextureId id = renderer.CreateLayer(surface);
    if (id == 0) {
        layerFailed_ = surface;
        return;
    }
    texture = HostedTexture{host, id, surface};
}

void UiDrawing::Draw(Engine& engine, Renderer& renderer) {
    if (builtFrame_ != engine.GetWorld().FrameCount()) NeedsRedraw(engine);
    const PixelSize surface = renderer.OutputSize();
    // Only a change of our own, on a surface still showing our last frame, may be drawn in parts.
    const bool partial = (partialRedraw || renderer.Caps().keepsLastFrame) && changed_ && drawnOn_ == &renderer &&
                         surface.w == drawnSurface_.w && surface.h == drawnSurface_.h;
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
}

}  // namespace kagi
