/*
 * Shares one Sprite per loaded texture, keyed by its address, which stays unique because the
 * cached Sprite co-owns the texture.
 */
#include "engine/ui/Sprite.h"

#include <map>

namespace kagi {

std::shared_ptr<Sprite> Sprite::Load(std::string_view path) {
    static std::map<const Texture*, std::shared_ptr<Sprite>> cache;
    std::shared_ptr<Texture> texture = Texture::Load(path);
    if (!texture) return nullptr;
    auto& slot = cache[texture.get()];
    if (!slot) slot = std::make_shared<Sprite>(texture);
    return slot;
}

}  // namespace kagi
