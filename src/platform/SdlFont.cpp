/*
 * Measures and renders text at one pixel size from an open SDL_ttf font that several SdlFont
 * objects may share. Each use of the font asks TtfFace::At for it again, since another SdlFont may
 * have switched the shared font to its own size in between. Advances come from a cache after the
 * first look-up, while RenderLine rasterises its line anew on each call and hands the pixels to
 * the renderer as a texture.
 */
#include "platform/SdlFont.h"

#include <cassert>
#include <cstring>
#include <string>
#include <vector>

#include "engine/log/Log.h"

namespace kagi {

TtfFace::TtfFace(std::shared_ptr<const TtfSession> session, TtfFontPtr font, int pixelSize)
    : session_(std::move(session)), font_(std::move(font)), pixelSize_(pixelSize) {
    assert(font_ != nullptr);
}

// A failed switch leaves pixelSize_ as it was, so the next call for that size tries again; the
// font returned meanwhile is still at the former size.
TTF_Font* TtfFace::At(int pixelSize) {
    if (pixelSize != pixelSize_ && TTF_SetFontSize(font_.get(), pixelSize) == 0) pixelSize_ = pixelSize;
    return font_.get();
}

SdlFont::SdlFont(std::shared_ptr<TtfFace> face, int pixelSize) : face_(std::move(face)), pixelSize_(pixelSize) {
    assert(face_ != nullptr);
    lineHeight_ = static_cast<float>(TTF_FontLineSkip(face_->At(pixelSize_)));
}

float SdlFont::Advance(char32_t codepoint) const {
    if (auto it = advances_.find(codepoint); it != advances_.end()) return it->second;
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    if (TTF_GlyphMetrics32(face_->At(pixelSize_), static_cast<Uint32>(codepoint), &minX, &maxX, &minY, &maxY,
                           &advance) != 0) {
        advance = 0;
    }
    const float result = static_cast<float>(advance);
    // A failed measurement is cached as 0 too, so SDL_ttf is asked once per code point.
    advances_.emplace(codepoint, result);
    return result;
}

float SdlFont::LineHeight() const { return lineHeight_; }

TextureId SdlFont::RenderLine(Renderer& renderer, std::string_view utf8, PixelSize* size) {
    if (size != nullptr) *size = {};
    if (utf8.empty()) return 0;
    // SDL_ttf wants a terminated C string, which a string_view need not be.
    const std::string text(utf8);
    SurfacePtr rendered(TTF_RenderUTF8_Blended(face_->At(pixelSize_), text.c_str(), SDL_Color{255, 255, 255, 255}));
    if (rendered == nullptr) {
        Log::Warning("Text cannot be rendered (" + text + "): " + TTF_GetError());
        return 0;
    }
    // ABGR8888 (packed) puts R in the lowest byte, as CreateTexture expects.
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(rendered.get(), SDL_PIXELFORMAT_ABGR8888, 0));
    if (rgba == nullptr) {
        Log::Warning(std::string("Text surface cannot be converted: ") + SDL_GetError());
        return 0;
    }
    const PixelSize pixelSize{rgba->w, rgba->h};
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(pixelSize.w) * static_cast<std::size_t>(pixelSize.h));
    const auto* rows = static_cast<const unsigned char*>(rgba->pixels);
    const std::size_t rowBytes = static_cast<std::size_t>(pixelSize.w) * sizeof(std::uint32_t);
    // Row by row, as the surface's pitch may exceed w * 4 bytes while `pixels` has no padding.
    for (int y = 0; y < pixelSize.h; ++y) {
        std::memcpy(pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(pixelSize.w),
                    rows + static_cast<std::size_t>(y) * static_cast<std::size_t>(rgba->pitch), rowBytes);
    }
    const TextureId texture = renderer.CreateTexture(pixelSize, pixels.data());
    if (texture != 0 && size != nullptr) *size = pixelSize;
    return texture;
}

}  // namespace kagi
