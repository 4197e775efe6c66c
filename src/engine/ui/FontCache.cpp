/*
 * Opens the font once per clamped pixel size and stores the result, even a null one, so a failed
 * size is not tried again.
 */
#include "engine/ui/FontCache.h"

#include <algorithm>

namespace kagi {

std::shared_ptr<Font> FontCache::Get(int pixelSize) {
    pixelSize = std::clamp(pixelSize, MIN_PIXEL_SIZE, MAX_PIXEL_SIZE);
    if (auto it = fonts_.find(pixelSize); it != fonts_.end()) return it->second;
    std::shared_ptr<Font> font;
    if (library_ && !font_.file.empty()) font = library_->Open(font_.file, font_.faceIndex, pixelSize);
    fonts_.emplace(pixelSize, font);
    return font;
}

}  // namespace kagi
