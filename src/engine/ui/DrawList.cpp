#include "engine/ui/DrawList.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace kagi {
namespace {

void DrawTextured(Renderer& renderer, const DrawItem& item, const std::shared_ptr<TextureHost>& host) {
    PixelSize size;
    float scale = 1.0f;
    if (item.kind == DrawKind::Texture && item.source) {
        // Surface pixels per picture pixel, the larger of both ways.
        const PixelSize full = item.source->PartSize(item.part);
        // The scale stays 1 when the size is unknown. A 1000x1000 picture with full uv drawn at
        // 250x300 gives max(0.25, 0.3) = 0.3, so a reduced texture has enough pixels for the more
        // demanding direction.
        if (full.w > 0 && full.h > 0 && item.src.w > 0.0f && item.src.h > 0.0f) {
            scale = std::max(item.dst.w / (item.src.w * static_cast<float>(full.w)),
                             item.dst.h / (item.src.h * static_cast<float>(full.h)));
        }
    }
    const TextureId texture = item.source ? item.source->Acquire(item.part, host, size, scale) : 0;
    if (texture == 0 || size.w <= 0 || size.h <= 0) return;
    const float w = static_cast<float>(size.w);
    const float h = static_cast<float>(size.h);
    if (item.kind == DrawKind::Texture) {
        // The uv is multiplied by the size Acquire reported, not by PartSize, so a source that
        // returned a smaller texture still shows the same portion of the picture.
        const Rect src{item.src.x * w, item.src.y * h, item.src.w * w, item.src.h * h};
        renderer.DrawTexture(texture, &src, item.dst, item.tint, item.angle);
        return;
    }
    // A text line: its left part, at the texture's own pixel size.
    const float width = item.src.w <= 0.0f ? w : std::min(item.src.w, w);
    // A src.w of zero or less means the whole line, and the cap at w keeps the source rectangle
    // within the texture.
    const Rect src{0.0f, 0.0f, width, h};
    const Rect dst{item.dst.x, item.dst.y, width, h};
    renderer.DrawTexture(texture, &src, dst, item.tint);
}

void DrawOne(Renderer& renderer, const DrawItem& item, const std::shared_ptr<TextureHost>& host) {
    // Returning before Acquire means a fully transparent item never causes its texture to be made.
    if (item.tint.a <= 0.0f) return;
    if (item.kind == DrawKind::Fill) {
        renderer.FillRect(item.dst, item.tint);
        return;
    }
    DrawTextured(renderer, item, host);
}

// Whole pixels covering `r`, one more on each side for filtered edges.
Rect PixelBounds(const Rect& r) {
    // For x = 10.4 and w = 5.2, left is 10 - 1 = 9 and the right edge is 16 + 1 = 17, so the width
    // is 8.
    const float left = std::floor(r.x) - 1.0f;
    const float top = std::floor(r.y) - 1.0f;
    return {left, top, std::ceil(r.x + r.w) + 1.0f - left, std::ceil(r.y + r.h) + 1.0f - top};
}

void AddArea(std::vector<Rect>& areas, Rect area) {
    if (area.Empty()) return;
    area = PixelBounds(area);
    // Merge with every area it touches, repeatedly, so the list stays disjoint.
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < areas.size(); ++i) {
            if (!Overlaps(areas[i], area)) continue;
            area = Union(areas[i], area);
            areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(i));
            merged = true;
            // The grown area may now touch rectangles the scan already passed, so it starts over.
            // Each merge removes one entry, which bounds the repeats.
            break;
        }
    }
    areas.push_back(area);
}

}  // namespace

// Text lines can overhang their line box a little (glyph bearings, fonts whose
// glyph box exceeds the line skip). A turned texture stays inside the circle
// through its corners. Other items stay inside their target.
Rect DrawList::Reach(const DrawItem& item) {
    const Rect reach = Unclipped(item);
    return item.clip.Empty() ? reach : Intersection(reach, item.clip);
}

Rect DrawList::Unclipped(const DrawItem& item) {
    if (item.kind == DrawKind::Texture && item.angle != 0.0f) {
        // Half the diagonal reaches the corners at any angle: a 30x40 target has radius 25, so its
        // reach is a 50x50 square about the same centre.
        const float radius = 0.5f * std::hypot(item.dst.w, item.dst.h);
        const float cx = item.dst.x + item.dst.w * 0.5f;
        const float cy = item.dst.y + item.dst.h * 0.5f;
        return {cx - radius, cy - radius, 2.0f * radius, 2.0f * radius};
    }
    if (item.kind != DrawKind::TextLine) return item.dst;
    // A quarter of the line height is added on every side: a 40 pixel line reaches 10 pixels
    // beyond its box each way.
    const float margin = item.dst.h * 0.25f;
    return {item.dst.x - margin, item.dst.y - margin, item.dst.w + 2.0f * margin, item.dst.h + 2.0f * margin};
}

namespace {

// True when the texture is not drawn at one texel per pixel (a turned one never is).
bool Scaled(const DrawItem& item) {
    if (item.kind != DrawKind::Texture || !item.source) return false;
    if (item.angle != 0.0f) return true;
    const PixelSize size = item.source->MadeSize(item.part);
    if (size.w <= 0 || size.h <= 0) return true;  // unknown: assume the worst
    const float texelsW = item.src.w * static_cast<float>(size.w);
    const float texelsH = item.src.h * static_cast<float>(size.h);
    constexpr float SLACK = 0.001f;
    return std::fabs(item.dst.w - texelsW) > texelsW * SLACK || std::fabs(item.dst.h - texelsH) > texelsH * SLACK;
}

}  // namespace

void DrawList::CoverScaled(std::vector<Rect>& areas) const {
    for (bool grown = true; grown;) {
        grown = false;
        for (const DrawItem& item : items) {
            if (!Scaled(item)) continue;
            const Rect reach = Reach(item);
            for (std::size_t i = 0; i < areas.size(); ++i) {
                if (!Overlaps(reach, areas[i]) || areas[i].Encloses(reach)) continue;
                Rect area = Union(areas[i], reach);
                areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(i));
                AddArea(areas, area);
                grown = true;
                break;
            }
        }
    }
}

std::vector<Rect> DrawList::Damage(const DrawList& before, const DrawList& after, std::size_t maxAreas) {
    std::vector<Rect> areas;
    const auto& a = before.items;
    const auto& b = after.items;
    auto changed = [&](const DrawItem& item) { AddArea(areas, Reach(item)); };
    if (a.size() == b.size()) {
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (a[i] == b[i]) continue;
            // Both versions count: the old reach must be repainted where the item was, the new one
            // where it is now.
            changed(a[i]);
            changed(b[i]);
        }
    } else {
        // Items came or went: everything between the common head and tail changed.
        std::size_t head = 0;
        while (head < a.size() && head < b.size() && a[head] == b[head]) ++head;
        std::size_t tail = 0;
        // Subtracting head stops an item from being counted in both runs. For A B C becoming A X B
        // C, head is 1 and tail is 2, so only X is marked as changed, although B and C moved to
        // other indices.
        while (tail < a.size() - head && tail < b.size() - head && a[a.size() - 1 - tail] == b[b.size() - 1 - tail]) {
            ++tail;
        }
        for (std::size_t i = head; i < a.size() - tail; ++i) changed(a[i]);
        for (std::size_t i = head; i < b.size() - tail; ++i) changed(b[i]);
    }
    if (areas.size() > maxAreas) {
        Rect all;
        for (const Rect& r : areas) all = Union(all, r);
        areas.assign(1, all);
    }
    return areas;
}

namespace {

// Sets the renderer's clip to each item's clip within a base area, calling
// the renderer only when the clip changes (items of one canvas share theirs).
class ClipTracker {
public:
    ClipTracker(Renderer& renderer, const Rect* base) : renderer_(renderer), base_(base) {}
    void For(const DrawItem& item) {
        // The started_ flag forces the first item through, since its clip may equal the initial
        // current_ although the renderer has not been given it yet.
        if (started_ && item.clip == current_) return;
        started_ = true;
        current_ = item.clip;
        if (current_.Empty()) {
            renderer_.SetClip(base_);
            return;
        }
        // An item with its own clip is also held to the base area, so a partial redraw cannot
        // paint outside it.
        const Rect clip = base_ ? Intersection(current_, *base_) : current_;
        renderer_.SetClip(&clip);
    }
    void Finish() {
        if (started_) renderer_.SetClip(base_);
    }

private:
    Renderer& renderer_;
    const Rect* base_;
    Rect current_;
    bool started_ = false;
};

}  // namespace

void DrawList::Execute(const std::shared_ptr<TextureHost>& host) const { ExecuteFrom(host, 0); }

void DrawList::ExecuteFrom(const std::shared_ptr<TextureHost>& host, std::size_t first) const {
    if (!host) return;
    ClipTracker clip(host->renderer, nullptr);
    for (std::size_t i = first; i < items.size(); ++i) {
        clip.For(items[i]);
        DrawOne(host->renderer, items[i], host);
    }
    clip.Finish();
}

namespace {

// True when the item hides every pixel of its reach: an opaque fill filling
// its whole canvas, or an opaque picture drawn unturned at full alpha.
bool Covers(const DrawItem& item) {
    if (item.tint.a < 1.0f) return false;
    if (item.kind == DrawKind::Fill) return !item.clip.Empty() && item.dst.Encloses(item.clip);
    return item.kind == DrawKind::Texture && item.angle == 0.0f && item.source && item.source->Opaque(item.part);
}

float AreaOf(const Rect& r) { return r.w * r.h; }

}  // namespace

void DrawList::DropHidden() {
    // The largest covers seen so far, walking back from the top.
    constexpr std::size_t MAX_COVERS = 4;
    Rect covers[MAX_COVERS];
    std::size_t coverCount = 0;
    std::size_t kept = items.size();
    for (std::size_t i = items.size(); i-- > 0;) {
        const DrawItem& item = items[i];
        const Rect reach = Reach(item);
        bool hidden = false;
        for (std::size_t c = 0; c < coverCount && !hidden; ++c) hidden = covers[c].Encloses(reach);
        if (hidden) continue;
        items[--kept] = item;
        if (!Covers(item) || reach.Empty()) continue;
        if (coverCount < MAX_COVERS) {
            covers[coverCount++] = reach;
            continue;
        }
        Rect* smallest = std::min_element(covers, covers + MAX_COVERS,
                                          [](const Rect& a, const Rect& b) { return AreaOf(a) < AreaOf(b); });
        if (AreaOf(*smallest) < AreaOf(reach)) *smallest = reach;
    }
    items.erase(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(kept));
}

namespace {

bool Whole(float v) { return v == std::floor(v); }

// What an opaque fill or a covering picture hides for certain: its target
// on whole pixels, within its clip (empty for anything else).
Rect CoveredPixels(const DrawItem& item) {
    const bool opaque = item.kind == DrawKind::Fill ? item.tint.a >= 1.0f : Covers(item);
    if (!opaque) return {};
    const Rect& r = item.dst;
    if (!Whole(r.x) || !Whole(r.y) || !Whole(r.w) || !Whole(r.h)) return {};
    if (!item.clip.Empty() && !item.clip.Encloses(r)) return {};
    return r;
}

// `area` less what `cover` hides of it, where that leaves a rectangle; an empty one when it hides it all.
Rect CutBy(Rect area, const Rect& cover, const Rect& surface) {
    const Rect seen = Intersection(area, surface);
    if (seen.Empty() || !Overlaps(cover, seen)) return area;
    if (cover.Encloses(seen)) return {};
    const float top = cover.y;
    const float bottom = cover.y + cover.h;
    const float left = cover.x;
    const float right = cover.x + cover.w;
    if (left <= seen.x && right >= seen.x + seen.w) {  // across the area
        if (top <= seen.y) return {area.x, bottom, area.w, area.y + area.h - bottom};
        if (bottom >= seen.y + seen.h) return {area.x, area.y, area.w, top - area.y};
    }
    if (top <= seen.y && bottom >= seen.y + seen.h) {  // down the area
        if (left <= seen.x) return {right, area.y, area.x + area.w - right, area.h};
        if (right >= seen.x + seen.w) return {area.x, area.y, left - area.x, area.h};
    }
    return area;
}

}  // namespace

void DrawList::CutCovered(const DrawList& before, const DrawList& after, const Rect& surface,
                          std::vector<Rect>& areas) {
    const auto& a = before.items;
    const auto& b = after.items;
    for (std::size_t tail = 1; tail <= a.size() && tail <= b.size() && !areas.empty(); ++tail) {
        const DrawItem& item = b[b.size() - tail];
        if (!(a[a.size() - tail] == item)) break;
        const Rect cover = CoveredPixels(item);
        if (cover.Empty()) continue;
        for (Rect& area : areas) area = CutBy(area, cover, surface);
        std::erase_if(areas, [](const Rect& r) { return r.Empty(); });
    }
}

std::size_t DrawList::CommonHead(const DrawList& a, const DrawList& b) {
    std::size_t head = 0;
    while (head < a.items.size() && head < b.items.size() && a.items[head] == b.items[head]) ++head;
    return head;
}

std::size_t DrawList::FirstRetinted(const DrawList& before, const DrawList& after) {
    // Pictures and text only: two fills differ by nothing but their colour.
    const auto retinted = [](const DrawItem& a, const DrawItem& b) {
        return a.source && !(a.tint == b.tint) && a.kind == b.kind && a.source == b.source && a.part == b.part &&
               a.version == b.version && a.src == b.src && a.dst == b.dst && a.angle == b.angle && a.clip == b.clip;
    };
    for (std::size_t i = 0; i < after.items.size(); ++i) {
        const DrawItem& item = after.items[i];
        if (std::any_of(before.items.begin(), before.items.end(),
                        [&](const DrawItem& b) { return retinted(b, item); })) {
            return i;
        }
    }
    return after.items.size();
}

void DrawList::Execute(const std::shared_ptr<TextureHost>& host, const Rect& area, std::size_t first) const {
    if (!host) return;
    ClipTracker clip(host->renderer, &area);
    for (std::size_t i = first; i < items.size(); ++i) {
        const DrawItem& item = items[i];
        if (!Overlaps(Reach(item), area)) continue;
        clip.For(item);
        DrawOne(host->renderer, item, host);
    }
    clip.Finish();
}

Rect Union(const Rect& a, const Rect& b) {
    // An empty rectangle still has a position, which would stretch the result if it were not
    // ignored.
    if (a.Empty()) return b;
    if (b.Empty()) return a;
    const float left = std::min(a.x, b.x);
    const float top = std::min(a.y, b.y);
    const float right = std::max(a.x + a.w, b.x + b.w);
    const float bottom = std::max(a.y + a.h, b.y + b.h);
    return {left, top, right - left, bottom - top};
}

bool Overlaps(const Rect& a, const Rect& b) {
    // The comparisons are strict, so rectangles that merely share an edge do not overlap: spans 0
    // to 10 and 10 to 20 stay separate.
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

Rect Intersection(const Rect& a, const Rect& b) {
    // Without this check, rectangles lying apart would give a negative width or height.
    if (!Overlaps(a, b)) return {};
    const float left = std::max(a.x, b.x);
    const float top = std::max(a.y, b.y);
    const float right = std::min(a.x + a.w, b.x + b.w);
    const float bottom = std::min(a.y + a.h, b.y + b.h);
    return {left, top, right - left, bottom - top};
}

}  // namespace kagi
