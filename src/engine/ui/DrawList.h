#pragma once
// What one frame of the UI draws, as a compact list of items in surface
// pixels. The list is built every frame (cheap) and compared with the one
// drawn last; an equal list means the screen is already right and nothing is
// drawn. Items name their texture source instead of holding texture ids, so
// building a list never decodes an image or renders a text line: that
// happens when a list is executed.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/device/Device.h"
#include "engine/math/Math.h"
#include "engine/ui/TextureHost.h"

namespace kagi {

/// Something that owns textures an item draws: an image asset, a text label.
class DrawSource {
public:
    virtual ~DrawSource() = default;
    /// The texture of `part` on `host` (made on first use); 0 when there is none.
    /// Sets `size` to its pixel size. `drawScale`: surface pixels per pixel of
    /// the part's PartSize where it is drawn now; a source may make a smaller
    /// texture for a scale below 1 (it is then drawn at about one texel per pixel).
    virtual TextureId Acquire(std::uint32_t part, const std::shared_ptr<TextureHost>& host, PixelSize& size,
                              float drawScale = 1.0f) = 0;
    /// Pixel size of the texture of `part` if known without making it (0 x 0 otherwise).
    virtual PixelSize PartSize(std::uint32_t part) const = 0;
    /// Pixel size of the texture `part` is drawn from as made now (smaller
    /// than PartSize when made for a smaller draw); PartSize when none is made.
    virtual PixelSize MadeSize(std::uint32_t part) const { return PartSize(part); }
    /// True when every pixel of `part` is known to be opaque without making
    /// it: drawn unturned at full alpha, it hides whatever lies under its target.
    virtual bool Opaque(std::uint32_t) const { return false; }
};

enum class DrawKind : std::uint8_t {
    Fill,      ///< a plain colour rectangle
    Texture,   ///< a sub-rectangle of a texture
    TextLine,  ///< the left part of a rendered text line, drawn at its texture's own height
};

struct DrawItem {
    DrawKind kind = DrawKind::Fill;
    DrawSource* source = nullptr;  ///< null for Fill
    std::uint32_t part = 0;        ///< which texture of the source (a text line's index)
    std::uint64_t version = 0;     ///< content version of the source; a new one forces a redraw
    Rect src;                      ///< Texture: uv (0..1 of the texture); TextLine: src.w = visible width, px
    Rect dst;                      ///< surface pixels; for TextLine the line box (visible width, line height)
    Color tint;                    ///< colour and alpha; textures are multiplied by it
    float angle = 0.0f;            ///< Texture: degrees about dst's centre, clockwise on screen
    Rect clip;                     ///< surface pixels the item may touch (its canvas's area); empty: anywhere

    friend bool operator==(const DrawItem&, const DrawItem&) = default;
};

class DrawList {
public:
    std::vector<DrawItem> items;

    /// Empties the list (keeps its capacity).
    void Clear() { items.clear(); }
    /// Appends an item.
    void Add(const DrawItem& item) { items.push_back(item); }
    /// Number of items.
    std::size_t Size() const { return items.size(); }
    friend bool operator==(const DrawList& a, const DrawList& b) { return a.items == b.items; }

    /// Draws every item on `host`'s renderer, in order, each within its clip;
    /// leaves the renderer without a clip.
    void Execute(const std::shared_ptr<TextureHost>& host) const;
    /// Draws the items from index `first` on, as Execute(host) does (no clear).
    void ExecuteFrom(const std::shared_ptr<TextureHost>& host, std::size_t first) const;
    /// Drops the items that a later cover hides whole: an opaque fill filling
    /// its whole canvas (a screen cover), or an opaque picture drawn unturned
    /// at full alpha (the largest few). The pixels drawn stay the same, fewer
    /// are drawn, and changes under a cover ask for no redraw.
    void DropHidden();
    /// Number of leading items equal in both lists.
    static std::size_t CommonHead(const DrawList& a, const DrawList& b);
    /// Index in `after` of its first picture or text line that `before`
    /// holds with only another tint (a fade going on); after's size when
    /// there is none.
    static std::size_t FirstRetinted(const DrawList& before, const DrawList& after);
    /// Draws the items from index `first` on that may touch `area` (surface
    /// pixels), in order, each within `area` and its own clip; leaves the
    /// renderer clipped to `area`.
    void Execute(const std::shared_ptr<TextureHost>& host, const Rect& area, std::size_t first = 0) const;

    /// Surface areas (whole pixels) that differ between two frames: where an
    /// item of either list changed, appeared or went. At most `maxAreas`
    /// rectangles; overlapping ones are merged, and too many become one.
    static std::vector<Rect> Damage(const DrawList& before, const DrawList& after, std::size_t maxAreas);
    /// Grows `areas` until no scaled texture crosses an area's edge: a
    /// renderer clipping a scaled texture samples it differently from a whole
    /// draw (the clipped source starts at another phase), so such a texture
    /// is redrawn whole. Textures drawn one texel per pixel and text lines clip
    /// exactly. Areas that come to overlap are merged.
    void CoverScaled(std::vector<Rect>& areas) const;
    /// Cuts from `areas` what an item of both lists' common tail (the items
    /// equal from the top down) hides whole: an opaque fill or an opaque
    /// picture drawn unturned at full alpha, on whole pixels and within its clip. There the surface already shows that item and the unchanged
    /// ones above it. An area is cut only where it stays a rectangle (the
    /// item spans it across, within `surface`) and goes when the item
    /// encloses it; call it before CoverScaled.
    static void CutCovered(const DrawList& before, const DrawList& after, const Rect& surface,
                           std::vector<Rect>& areas);
    /// Surface area an item may touch (a rendered text line can overhang its
    /// line box; a turned texture reaches round its centre), within its clip.
    static Rect Reach(const DrawItem& item);

private:
    /// Reach before the item's clip.
    static Rect Unclipped(const DrawItem& item);
};

/// Smallest rectangle holding both (an empty one adds nothing).
Rect Union(const Rect& a, const Rect& b);
/// True when the rectangles share some area.
bool Overlaps(const Rect& a, const Rect& b);
/// The area both rectangles share (empty when they share none).
Rect Intersection(const Rect& a, const Rect& b);

}  // namespace kagi
