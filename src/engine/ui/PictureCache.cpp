/*
 * Sums the bytes that loaded pictures hold on a host and releases the least recently used until
 * textures and packed copies fit their budgets. Trim and MakeRoom both evict through
 * ReleaseOldest, offering it only pictures whose LastUse is older than the host's current frame.
 * MarkShown therefore has to run before MakeRoom, or pictures about to be drawn could be released;
 * Trim marks them itself. ReleaseUnshown ignores budgets and goes by last use and pending decodes.
 */
#include "engine/ui/PictureCache.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/ui/Texture.h"

namespace kagi {
namespace {

// Releases, least recently used first, pictures of `held` (with their bytes)
// until `total` is within `budget`; returns what is held then.
template <class ReleaseFn>
std::size_t ReleaseOldest(std::vector<std::pair<std::shared_ptr<Texture>, std::size_t>>& held, std::size_t total,
                          std::size_t budget, ReleaseFn release) {
    // Each entry's bytes must already be counted in total, or the subtraction below would wrap. If
    // the list runs out first, the result stays above budget: pictures of the current frame are
    // counted but not listed.
    if (total <= budget) return total;
    std::stable_sort(held.begin(), held.end(),
                     [](const auto& a, const auto& b) { return a.first->LastUse() < b.first->LastUse(); });
    for (auto& [texture, bytes] : held) {
        if (total <= budget) break;
        release(*texture);
        total -= bytes;
    }
    return total;
}

}  // namespace

PictureCache::Budgets PictureCache::Budget(PixelSize surface) {
    // Widened before multiplying so a large surface does not overflow int. For 1080 x 1920 this is
    // 8,294,400 bytes, giving 24,883,200 for textures and 33,177,600 packed.
    const std::size_t bytes = static_cast<std::size_t>(std::max(surface.w, 1)) *
                              static_cast<std::size_t>(std::max(surface.h, 1)) * 4;
    return {BUDGET_SURFACES * bytes, PACKED_BUDGET_SURFACES * bytes};
}

PictureCache::Budgets PictureCache::Budget(PixelSize surface, const Renderer& renderer) {
    Budgets budget = Budget(surface);
    if (renderer.Caps().streamedBytes != SIZE_MAX) {
        // Dividing by BUDGET_SURFACES gets back one surface's bytes: 24,883,200 / 3 * 0.25 leaves
        // 2,073,600.
        budget.textures = static_cast<std::size_t>(static_cast<float>(budget.textures / BUDGET_SURFACES) *
                                                   STREAMING_BUDGET_SURFACES);
    }
    return budget;
}

void PictureCache::MarkShown(const std::shared_ptr<TextureHost>& host, const DrawList& shown) {
    if (!host) return;
    for (const DrawItem& item : shown.items) {
        if (auto* texture = dynamic_cast<Texture*>(item.source)) texture->MarkUse(host->frame);
    }
}

void PictureCache::MakeRoom(const std::shared_ptr<TextureHost>& host, PixelSize size) {
    if (!host || host->textureBudget == SIZE_MAX) return;
    const std::size_t bytes = static_cast<std::size_t>(size.w) * static_cast<std::size_t>(size.h) * 4;
    std::size_t held = 0;
    std::vector<std::pair<std::shared_ptr<Texture>, std::size_t>> sameSize;
    std::vector<std::pair<std::shared_ptr<Texture>, std::size_t>> others;
    for (const auto& texture : Texture::Loaded()) {
        const std::size_t textureBytes = texture->HeldBytes(host);
        held += textureBytes;
        if (textureBytes == 0 || texture->LastUse() >= host->frame) continue;
        const PixelSize made = texture->MadeSize(host);
        (made.w == size.w && made.h == size.h ? sameSize : others).emplace_back(texture, textureBytes);
    }
    // What the textures already held may keep: with 24 MB allowed and 8 MB coming, 16 MB. A
    // picture larger than the whole budget leaves 0, so every candidate goes.
    const std::size_t budget = host->textureBudget > bytes ? host->textureBudget - bytes : 0;
    const auto release = [](Texture& t) { t.ReleaseTexture(); };
    if (bytes >= host->renderer.Caps().refilledBytes && !sameSize.empty()) {
        // Even when the new one fits: filling one's memory again costs less than fresh memory.
        held = ReleaseOldest(sameSize, held, held - sameSize.front().second, release);
        sameSize.erase(sameSize.begin());
    }
    held = ReleaseOldest(sameSize, held, budget, release);
    ReleaseOldest(others, held, budget, release);
}

void PictureCache::ReleaseUnshown(const std::shared_ptr<TextureHost>& host) {
    if (!host) return;
    for (const auto& texture : Texture::Loaded()) {
        // The frame before the current one still counts as shown: at frame 10, a last use of 9
        // stays and 8 goes.
        if (texture->DecodePending() || texture->LastUse() >= host->frame - 1) continue;
        if (texture->DecodedOn(host) || texture->PackedBytes(host) > 0) texture->Release();
    }
}

std::size_t PictureCache::Trim(const std::shared_ptr<TextureHost>& host, const DrawList& shown, Budgets budget) {
    static std::vector<std::shared_ptr<Texture>> loaded;  // main thread; kept for its capacity
    Texture::Loaded(loaded);
    const std::size_t released = Trim(host, loaded, shown, budget);
    loaded.clear();  // holds no picture past the frame
    return released;
}

std::size_t PictureCache::Trim(const std::shared_ptr<TextureHost>& host,
                               const std::vector<std::shared_ptr<Texture>>& pictures, const DrawList& shown,
                               Budgets budget) {
    if (!host) return 0;
    // Has to come before the loop, whose LastUse test would otherwise list pictures of this frame
    // for release.
    MarkShown(host, shown);
    std::size_t textures = 0;
    std::size_t packed = 0;
    // Pictures not of this frame, with their bytes.
    std::vector<std::pair<std::shared_ptr<Texture>, std::size_t>> otherTextures;
    std::vector<std::pair<std::shared_ptr<Texture>, std::size_t>> otherPacked;
    for (const auto& texture : pictures) {
        const std::size_t textureBytes = texture->HeldBytes(host);
        const std::size_t packedBytes = texture->PackedBytes(host);
        textures += textureBytes;
        packed += packedBytes;
        if (texture->LastUse() >= host->frame) continue;
        if (textureBytes > 0) otherTextures.emplace_back(texture, textureBytes);
        if (packedBytes > 0) otherPacked.emplace_back(texture, packedBytes);
    }
    ReleaseOldest(otherPacked, packed, budget.packed, [](Texture& t) { t.ReleasePacked(); });
    return ReleaseOldest(otherTextures, textures, budget.textures, [](Texture& t) { t.ReleaseTexture(); });
}

}  // namespace kagi
