#include "engine/ui/PictureCache.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/ui/Texture.h"

namespace kagi {

std::size_t PictureCache::Budget(PixelSize surface) {
    return BUDGET_SURFACES * static_cast<std::size_t>(std::max(surface.w, 1)) *
           static_cast<std::size_t>(std::max(surface.h, 1)) * 4;
}

void PictureCache::ReleaseUnshown(const std::shared_ptr<TextureHost>& host) {
    if (!host) return;
    for (const auto& texture : Texture::Loaded()) {
        if (texture->DecodedOn(host) && !texture->DecodePending() && texture->LastUse() < host->frame - 1) {
            texture->Release();
        }
    }
}

std::size_t PictureCache::Trim(const std::shared_ptr<TextureHost>& host, const DrawList& shown, std::size_t budget) {
    return Trim(host, Texture::Loaded(), shown, budget);
}

std::size_t PictureCache::Trim(const std::shared_ptr<TextureHost>& host,
                               const std::vector<std::shared_ptr<Texture>>& pictures, const DrawList& shown,
                               std::size_t budget) {
    if (!host) return 0;
    for (const DrawItem& item : shown.items) {
        if (auto* texture = dynamic_cast<Texture*>(item.source)) texture->MarkUse(host->frame);
    }
    std::size_t held = 0;
    std::vector<std::pair<std::shared_ptr<Texture>, std::size_t>> others;  // with their bytes
    for (const auto& texture : pictures) {
        const std::size_t bytes = texture->HeldBytes(host);
        if (bytes == 0) continue;
        held += bytes;
        if (texture->LastUse() < host->frame) others.emplace_back(texture, bytes);
    }
    if (held <= budget) return held;
    std::stable_sort(others.begin(), others.end(),
                     [](const auto& a, const auto& b) { return a.first->LastUse() < b.first->LastUse(); });
    for (auto& [texture, bytes] : others) {
        if (held <= budget) break;
        texture->Release();
        held -= bytes;
    }
    return held;
}

}  // namespace kagi
