#pragma once
// A TrueType/OpenType face at one pixel size, through SDL_ttf. Advances are
// cached per code point; lines render white with alpha coverage, so drawing
// tints them to any colour.

#include <memory>
#include <string_view>
#include <unordered_map>

#include "engine/device/Device.h"
#include "platform/SdlHandles.h"

namespace kagi {

class SdlFont final : public Font {
public:
    /// Wraps an open font; `session` keeps SDL_ttf alive as long as the font.
    SdlFont(std::shared_ptr<const TtfSession> session, TtfFontPtr font);

    /// 0 when the face cannot measure the code point.
    float Advance(char32_t codepoint) const override;
    float LineHeight() const override;
    /// The texture is made through `renderer`'s CreateTexture; 0 and 0x0 on failure.
    TextureId RenderLine(Renderer& renderer, std::string_view utf8, PixelSize* size) override;

private:
    std::shared_ptr<const TtfSession> session_;  // declared first: outlives font_
    TtfFontPtr font_;
    mutable std::unordered_map<char32_t, float> advances_;
};

}  // namespace kagi
