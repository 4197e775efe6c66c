#pragma once
// Where the strips of a packed picture (PackedPicture.h) land when a part of
// it is drawn from them rather than from a whole texture: the draw of some
// source rows onto some target rows becomes one draw for each strip that
// holds some of those rows, onto its own band of target rows. Only rows
// matter: every band spans the draw's whole width.
//
// Source row r's top edge lands on target row
//     targetTop + round((r - sourceTop) * targetRows / sourceRows)
// so a draw at one texel per pixel only shifts rows (the bands join exactly
// as the whole picture would be drawn), and a scaled one gives consecutive
// bands a shared edge: no gap and no overlap between them.

#include <vector>

namespace kagi {

/// One strip's share of a draw.
struct StripBand {
    int strip = 0;       ///< index of the strip
    int sourceTop = 0;   ///< first source row drawn, counted from the strip's first row
    int sourceRows = 0;  ///< source rows drawn (at least 1)
    int targetTop = 0;   ///< first target row
    int targetRows = 0;  ///< target rows (at least 1)

    friend bool operator==(const StripBand&, const StripBand&) = default;
};

/// A draw of a picture's rows onto target rows.
struct StripDraw {
    int stripRows = 1;      ///< rows of every strip but the last (PackedPicture::StripRows)
    int height = 0;         ///< rows of the picture
    int sourceTop = 0;      ///< first source row drawn (clamped to the picture)
    int sourceRows = 0;     ///< source rows drawn
    int targetTop = 0;      ///< where the first one lands
    int targetRows = 0;     ///< target rows they fill
    int visibleTop = 0;     ///< target rows seen (a clip): those outside are not drawn
    int visibleBottom = 0;  ///< exclusive
};

/// The bands of `draw`, top to bottom, into `out` (emptied first): those of
/// the strips holding source rows drawn whose target rows meet the visible
/// ones. A band that a scaled draw squeezes to no target row is left out.
/// Nothing for an empty draw (no source or target rows).
void PlanStrips(const StripDraw& draw, std::vector<StripBand>& out);

}  // namespace kagi
