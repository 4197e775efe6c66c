#pragma once
// A text label: UTF-8 text laid out in its rectangle with the UI font,
// wrapped at the rectangle's width (Japanese line breaking) and aligned.
//
// Typing out: visibleCharacters >= 0 shows only that many characters of the
// layout of the whole text, so words never jump between lines as they appear.
//
// Cost: the layout is redone only when the text, the font pixel size or the
// box changes; each line is rendered once into a texture, kept while its
// content stays the same, and a typed-out prefix draws the left part of the
// line textures (no re-rendering per character). The font is rasterised at
// fontSize times the canvas scale, so text stays sharp at any window size.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/text/TextLayout.h"
#include "engine/ui/Alignment.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextureHost.h"

namespace kagi {

class Text : public Graphic, public DrawSource {
public:
    static constexpr int DEFAULT_FONT_SIZE = 40;  ///< canvas units (em size)
    static constexpr int MAX_FONT_SIZE = 1000;    ///< canvas units; larger scene values are refused

    std::string text;                  ///< UTF-8
    int fontSize = DEFAULT_FONT_SIZE;  ///< canvas units
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1.0f;    ///< factor on the font's line height
    bool wrapping = true;        ///< wrap at the rectangle's width; false: only at line feeds
    int visibleCharacters = -1;  ///< characters shown; -1 shows all

    /// Dark grey text (0.2, 0.2, 0.2).
    Text();

    /// Number of characters (code points) in `text`.
    std::size_t CharacterCount() const;
    /// The layout of the last drawn state, in surface pixels (for tests and tools).
    const TextLayout& Layout() const { return layout_; }

    /// Lays the text out if needed and appends one item per visible line.
    void BuildDraws(const Rect& rect, float alpha, const GraphicContext& context, DrawList& out) override;
    /// The texture of line `part`, rendered on first use.
    TextureId Acquire(std::uint32_t part, const std::shared_ptr<TextureHost>& host, PixelSize& size,
                      float drawScale = 1.0f) override;
    /// The rendered size of a line (0 x 0 before it is rendered); lines draw unscaled.
    PixelSize PartSize(std::uint32_t part) const override;
    /// Frees the line textures.
    void OnDestroy() override;

    static void Describe(TypeBuilder<Text>& t);

private:
    struct LineTexture {
        std::string content;  ///< the drawn bytes of the line
        HostedTexture texture;
        bool failed = false;
    };
    struct LayoutKey {
        const Font* font = nullptr;
        float wrapWidth = 0.0f;
        float boxWidth = 0.0f;
        float boxHeight = 0.0f;
        TextAnchor alignment = TextAnchor::UpperLeft;
        float lineSpacing = 1.0f;
        friend bool operator==(const LayoutKey&, const LayoutKey&) = default;
    };
    void Relayout(const LayoutKey& key);
    float PrefixWidth(std::string_view visible) const;

    std::shared_ptr<Font> font_;
    LayoutKey key_;
    TextLayout layout_;
    bool laidOut_ = false;
    std::uint64_t version_ = 0;
    std::vector<LineTexture> lines_;
    std::vector<VisibleLine> visible_;  // scratch, reused every frame
};

}  // namespace kagi
