/*
 * Plays a show or hide factor over game time and rewrites a graphic's draw items to match it. Show
 * and Hide start a playback, Update derives the factor from the time elapsed, and Apply fades the
 * items or cuts them into tiles. Apply reads only the current factor, so a value set directly
 * works without a playback.
 */
#include "engine/ui/TransitionEffect.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Registry.h"
#include "engine/scene/World.h"

namespace kagi {
namespace {

// A playback ends once this close to its end (frame deltas summed in floating point).
constexpr double END_TOLERANCE = 1e-6;

// Maps the part `part` of an item's target back to the matching part of its source.
Rect SourceOf(const DrawItem& item, const Rect& part) {
    // An empty target would divide by zero, so it keeps the whole source. Otherwise positions
    // carry over as fractions: a part starting 50 into a target 200 wide starts a quarter of the
    // way into the source.
    if (item.dst.w <= 0.0f || item.dst.h <= 0.0f) return item.src;
    const float u = (part.x - item.dst.x) / item.dst.w;
    const float v = (part.y - item.dst.y) / item.dst.h;
    return {item.src.x + u * item.src.w, item.src.y + v * item.src.h, part.w / item.dst.w * item.src.w,
            part.h / item.dst.h * item.src.h};
}

}  // namespace

void TransitionEffect::Show(std::function<void()> onFinished) {
    // Set at once, so a draw before the next Update already shows the starting state.
    effectFactor = 0.0f;
    Play(+1, std::move(onFinished));
}

void TransitionEffect::Hide(std::function<void()> onFinished) {
    effectFactor = 1.0f;
    Play(-1, std::move(onFinished));
}

void TransitionEffect::Play(int direction, std::function<void()> onFinished) {
    direction_ = direction;
    startTime_ = world().Time();
    // Replaces the completion of a playback still running, which is then never called.
    onFinished_ = std::move(onFinished);
}

void TransitionEffect::Stop() {
    direction_ = 0;
    onFinished_ = nullptr;
}

void TransitionEffect::Update() {
    if (direction_ == 0) return;
    // A duration of zero or less finishes at the first Update.
    const double t = duration > 0.0f ? (world().Time() - startTime_) / duration : 1.0;
    const bool done = t >= 1.0 - END_TOLERANCE;
    const float progress = done ? 1.0f : Clamp01(static_cast<float>(t));
    effectFactor = direction_ > 0 ? progress : 1.0f - progress;
    if (!done) return;
    direction_ = 0;
    // The playback is closed and the completion moved out before the call, so the completion can
    // itself start a new Show or Hide without having it overwritten.
    auto finished = std::move(onFinished_);
    onFinished_ = nullptr;
    if (finished) finished();
}

void TransitionEffect::EmitTiles(const DrawItem& item, float cell, std::vector<DrawItem>& out) const {
    const Rect& area = item.dst;
    const int cols = std::max(1, static_cast<int>(std::ceil(area.w / cell)));
    const int rows = std::max(1, static_cast<int>(std::ceil(area.h / cell)));
    const float diagonals = static_cast<float>(std::max(1, cols + rows - 2));
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            // Tiles on later diagonals start later; every tile is whole at factor 1.
            const float delay = static_cast<float>(c + r) / diagonals;
            // Twice the factor leaves room for delays from 0 to 1. In a 2 x 2 grid the delays are
            // 0, 0.5, 0.5 and 1, so at factor 0.5 the first tile is whole, the middle two are half
            // size and the last is not drawn yet.
            const float grown = Clamp01(effectFactor * 2.0f - delay);
            if (grown <= 0.0f) continue;
            const float left = area.x + static_cast<float>(c) * cell;
            const float top = area.y + static_cast<float>(r) * cell;
            // Cells in the last column and row are cut at the edge: 300 units with a cell of 120
            // give three columns, the last 60 wide.
            const float w = std::min(cell, area.x + area.w - left);
            const float h = std::min(cell, area.y + area.h - top);
            const Rect part{left + w * (1.0f - grown) * 0.5f, top + h * (1.0f - grown) * 0.5f, w * grown, h * grown};
            DrawItem tile = item;
            tile.dst = part;
            if (item.kind == DrawKind::Texture) tile.src = SourceOf(item, part);
            out.push_back(tile);
        }
    }
}

void TransitionEffect::Apply(DrawList& list, std::size_t first, float scale) const {
    if (effectFactor >= 1.0f || first >= list.items.size()) return;
    if (effectFactor <= 0.0f) {
        list.items.resize(first);
        return;
    }
    // At least one surface pixel, which keeps the division in EmitTiles valid for a tile size of
    // zero or less.
    const float cell = std::max(1.0f, tileSize * scale);
    // Results gather in a buffer kept between calls, because one item can become many tiles or
    // none. Items before `first` belong to other graphics and stay untouched, and the drawing
    // order is preserved.
    scratch_.clear();
    for (std::size_t i = first; i < list.items.size(); ++i) {
        DrawItem item = list.items[i];
        if (look == TransitionLook::Fade || item.kind == DrawKind::TextLine) {
            item.tint.a *= effectFactor;
            scratch_.push_back(item);
            continue;
        }
        EmitTiles(item, cell, scratch_);
    }
    list.items.resize(first);
    list.items.insert(list.items.end(), scratch_.begin(), scratch_.end());
}

void TransitionEffect::Describe(TypeBuilder<TransitionEffect>& t) {
    t.Field("effectFactor", &TransitionEffect::effectFactor)
        .Field("duration", &TransitionEffect::duration)
        .Field("look", &TransitionEffect::look)
        .Field("tileSize", &TransitionEffect::tileSize)
        .Property("isPlaying", [](TransitionEffect& e) { return e.IsPlaying(); })
        .Method("Show", static_cast<void (TransitionEffect::*)()>(&TransitionEffect::Show))
        .Method("Hide", static_cast<void (TransitionEffect::*)()>(&TransitionEffect::Hide));
}

}  // namespace kagi
