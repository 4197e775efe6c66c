/*
 * Splits one draw of picture rows into a band per strip, leaving out those outside the visible
 * rows. The source range is first cut to the picture and the visible range to the target, then
 * each strip's share is mapped through EdgeOf. Neighbouring bands meet because both compute their
 * common edge from the same source row.
 */
#include "engine/device/StripLayout.h"

#include <algorithm>
#include <cstdint>

namespace kagi {
namespace {

// Target row on which the top edge of source row `row` lands (rounded half up).
int EdgeOf(const StripDraw& d, int row) {
    const std::int64_t offset = static_cast<std::int64_t>(row - d.sourceTop) * d.targetRows;
    // Row 1 of 4 source rows onto 2 target rows gives (2 * 2 + 4) / 8 = 1, that is 0.5 rounded up.
    return d.targetTop + static_cast<int>((2 * offset + d.sourceRows) / (2 * static_cast<std::int64_t>(d.sourceRows)));
}

}  // namespace

void PlanStrips(const StripDraw& draw, std::vector<StripBand>& out) {
    out.clear();
    if (draw.stripRows <= 0 || draw.height <= 0 || draw.sourceRows <= 0 || draw.targetRows <= 0) return;
    const int first = std::max(draw.sourceTop, 0);
    const int end = std::min(draw.sourceTop + draw.sourceRows, draw.height);
    const int visibleTop = std::max(draw.visibleTop, draw.targetTop);
    const int visibleBottom = std::min(draw.visibleBottom, draw.targetTop + draw.targetRows);
    if (first >= end || visibleTop >= visibleBottom) return;
    // A draw from row 30 with strips of 24 starts in strip 1, at its row 6.
    for (int strip = first / draw.stripRows; strip * draw.stripRows < end; ++strip) {
        const int top = std::max(strip * draw.stripRows, first);
        const int bottom = std::min((strip + 1) * draw.stripRows, end);
        const int targetTop = EdgeOf(draw, top);
        const int targetBottom = EdgeOf(draw, bottom);
        if (targetBottom <= visibleTop) continue;
        // Target edges never move up as strips advance, so no later band can be visible.
        if (targetTop >= visibleBottom) break;
        if (targetBottom <= targetTop) continue;
        out.push_back({strip, top - strip * draw.stripRows, bottom - top, targetTop, targetBottom - targetTop});
    }
}

}  // namespace kagi
