#pragma once
// A TrueType/OpenType face at one pixel size, through SDL_ttf. Advances are
// cached per code point; lines render white with alpha coverage, so drawing
// tints them to any colour.
//
// Every size of one face shares one open SDL_ttf font (TtfFace), switched to
// the size it is asked at: an open face of a large CJK font costs some
// megabytes (its tables and shaping data), a size switch only the glyph
// cache. Main thread only, as all drawing.

#include <memory>
#include <string_view>
#include <unordered_map>

#include "engine/device/Device.h"
#include "platform/SdlHandles.h"

namespace kagi {

/// One open face shared by the fonts of every pixel size.
class TtfFace {
public:
    /// Wraps an open font; `session` keeps SDL_ttf alive as long as the face.
    TtfFace(std::shared_ptr<const TtfSession> session, TtfFontPtr font, int pixelSize);
    /// The font set to `pixelSize` (switched only when another size was used last).
    TTF_Font* At(int pixelSize);

private:
    std::shared_ptr<const TtfSession> session_;  // declared first: outlives font_
    TtfFontPtr font_;
    int pixelSize_ = 0;  ///< size the font is set to now
};

class SdlFont final : public Font {
public:
    /// The face at `pixelSize`.
    SdlFont(std::shared_ptr<TtfFace> face, int pixelSize);
    /// 0 when the face cannot measure the code point.
    float Advance(char32_t codepoint) const override;
    float LineHeight() const override;
    /// The texture is made through `renderer`'s CreateTexture; 0 and 0x0 on failure.
    TextureId RenderLine(Renderer& renderer, std::string_view utf8, PixelSize* size) override;

private:
    std::shared_ptr<TtfFace> face_;
    int pixelSize_ = 0;
    float lineHeight_ = 0.0f;
    mutable std::unordered_map<char32_t, float> advances_;
};

}  // namespace kagi
