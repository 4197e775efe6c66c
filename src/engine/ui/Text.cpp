/*
 * Lays out a label and draws it as one textured item per visible line. BuildDraws runs first: it
 * picks the font for the current scale, calls Relayout if anything relevant changed, and emits
 * items that name a line by index. Acquire later turns such an index into a texture, rendering the
 * line on first request. layout_.Lines() and lines_ therefore have to stay parallel.
 */
#include "engine/ui/Text.h"

#include <atomic>
#include <cmath>

#include "engine/scene/Registry.h"
#include "engine/text/Utf8.h"
#include "engine/ui/FontCache.h"

namespace kagi {
namespace {

// One counter serves every Text in the process, so no two layouts share a version, even across
// labels. Counting starts at 1, leaving 0 for a label not laid out yet. Relaxed order suffices
// because only uniqueness matters.
std::uint64_t NextVersion() {
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

HorizontalAlign ToHorizontal(TextAnchor a) {
    const float f = HorizontalFraction(a);
    return f == 0.0f ? HorizontalAlign::Left : f == 1.0f ? HorizontalAlign::Right : HorizontalAlign::Center;
}

VerticalAlign ToVertical(TextAnchor a) {
    const float f = VerticalFraction(a);
    return f == 0.0f ? VerticalAlign::Top : f == 1.0f ? VerticalAlign::Bottom : VerticalAlign::Middle;
}

}  // namespace

Text::Text() { color = {0.2f, 0.2f, 0.2f, 1.0f}; }

std::size_t Text::CharacterCount() const { return Utf8::Count(text); }

// Reads font_, which the caller must have set to the font named in `key` beforehand.
void Text::Relayout(const LayoutKey& key) {
    TextLayoutOptions options;
    options.wrapWidth = key.wrapWidth;
    options.boxWidth = key.boxWidth;
    options.boxHeight = key.boxHeight;
    options.horizontal = ToHorizontal(key.alignment);
    options.vertical = ToVertical(key.alignment);
    options.lineSpacing = key.lineSpacing;
    layout_.Layout(text, *font_, options);
    // A line texture is kept only while the font (its pixel size) stays: a new
    // canvas scale renders every line again.
    const bool sameFont = laidOut_ && key_.font == key.font;
    // Must follow the sameFont test, which compares against the previous key.
    key_ = key;
    laidOut_ = true;
    version_ = NextVersion();

    // Keep the textures of lines whose content did not change.
    std::vector<LineTexture> old = std::move(lines_);
    lines_.clear();
    for (const TextLine& line : layout_.Lines()) {
        LineTexture entry;
        entry.content = layout_.Text().substr(line.byteBegin, line.drawEnd - line.byteBegin);
        // Lines are matched by content, not position: when "A", "B" becomes "X", "A", "B", only
        // "X" needs rendering. A failed line has no texture to hand over, so its new entry starts
        // with `failed` cleared and is tried again.
        for (LineTexture& candidate : old) {
            if (!sameFont) break;
            if (candidate.texture.id == 0 || candidate.content != entry.content) continue;
            entry.texture = std::move(candidate.texture);
            // Emptying the candidate keeps a second line with equal content from claiming the same
            // texture, and keeps the release loop below from freeing it.
            candidate.texture = HostedTexture{};
            break;
        }
        lines_.push_back(std::move(entry));
    }
    for (LineTexture& stale : old) stale.texture.Release();
}

float Text::PrefixWidth(std::string_view visible) const {
    float width = 0.0f;
    for (std::size_t at = 0; at < visible.size();) {
        const Utf8Char c = Utf8::Decode(visible, at);
        // A zero-size character would never advance `at`, so the loop stops there.
        if (c.size == 0) break;
        width += font_->Advance(c.codePoint);
        at += c.size;
    }
    return width;
}

void Text::BuildDraws(const Rect& rect, float alpha, const GraphicContext& context, DrawList& out) {
    if (text.empty() || visibleCharacters == 0 || !context.fonts) return;
    // Font size 40 at scale 0.5 asks for a 20 pixel font; a size that rounds to 0 draws nothing.
    const int pixelSize = static_cast<int>(std::lround(static_cast<float>(fontSize) * context.scaler.scale));
    if (pixelSize <= 0) return;
    std::shared_ptr<Font> font = context.fonts->Get(pixelSize);
    if (!font) return;
    const Rect box = context.scaler.ToScreen(rect);
    const LayoutKey key{font.get(), wrapping ? box.w : 0.0f, box.w, box.h, alignment, lineSpacing};
    // The text is compared separately because the key leaves it out. The key holds a bare font
    // pointer, which is reliable since font_ keeps that font alive and its address from being
    // reused.
    if (!laidOut_ || !(key == key_) || layout_.Text() != text) {
        font_ = std::move(font);
        Relayout(key);
    }
    // Any negative count shows everything; zero has already returned above.
    const std::size_t shown = visibleCharacters < 0 ? layout_.CharacterCount()
                                                    : static_cast<std::size_t>(visibleCharacters);
    layout_.VisibleLines(shown, visible_);
    const Color tint = DrawColor(alpha);
    const float lineHeight = font_->LineHeight();
    for (const VisibleLine& v : visible_) {
        const TextLine& line = layout_.Lines()[v.line];
        // A partly typed line measures its prefix and passes that width in src, cutting the line's
        // texture; a whole line passes 0 there and uses the layout's width.
        const bool whole = v.text.size() == line.drawEnd - line.byteBegin;
        const float width = whole ? line.width : PrefixWidth(v.text);
        DrawItem item;
        item.kind = DrawKind::TextLine;
        item.source = this;
        item.part = static_cast<std::uint32_t>(v.line);
        item.version = version_;
        item.src = {0.0f, 0.0f, whole ? 0.0f : width, 0.0f};
        // Rounding puts each line on whole surface pixels.
        item.dst = {std::round(box.x + v.x), std::round(box.y + v.y), width, lineHeight};
        item.tint = tint;
        out.Add(item);
    }
}

TextureId Text::Acquire(std::uint32_t part, const std::shared_ptr<TextureHost>& host, PixelSize& size, float) {
    size = {};
    if (!host || !font_ || part >= lines_.size()) return 0;
    LineTexture& line = lines_[part];
    if (!line.texture.On(host)) {
        // Remembers a failed render so it is not repeated at every draw; the next Relayout builds
        // fresh entries and clears it.
        if (line.failed) return 0;
        line.texture = HostedTexture{};
        PixelSize rendered;
        const TextureId id = font_->RenderLine(host->renderer, line.content, &rendered);
        if (id == 0) {
            line.failed = true;
            return 0;
        }
        line.texture = HostedTexture{host, id, rendered};
    }
    size = line.texture.size;
    return line.texture.id;
}

PixelSize Text::PartSize(std::uint32_t part) const {
    return part < lines_.size() ? lines_[part].texture.size : PixelSize{};
}

void Text::OnDestroy() {
    for (LineTexture& line : lines_) line.texture.Release();
    // With no entries left, Acquire answers 0 and PartSize an empty size for any part still asked
    // for.
    lines_.clear();
}

void Text::Describe(TypeBuilder<Text>& t) {
    t.Inherits<Graphic>()
        .Field("text", &Text::text)
        .Field("fontSize", &Text::fontSize, NumberRange{1, MAX_FONT_SIZE})
        .Field("alignment", &Text::alignment)
        .Field("lineSpacing", &Text::lineSpacing, NumberRange{0, 100})
        .Field("wrapping", &Text::wrapping)
        .Field("visibleCharacters", &Text::visibleCharacters);
}

}  // namespace kagi
