#pragma once
// A transition on the graphic of its own object (Image, RawImage or Text):
// effectFactor 0 hides the graphic, 1 shows it as it is, and the values in
// between show it partly, in one of two looks:
//   Fade      the graphic's alpha times the factor;
//   Pattern1  a grid of square tiles, each growing from its centre to a full
//             cell as the factor rises, staggered diagonally from the
//             top-left corner to the bottom-right (tiles are drawn as parts
//             of the picture, no shader; text falls back to Fade).
// Show plays the factor from 0 up to 1 over `duration` seconds of game time,
// Hide from 1 down to 0; both start from their beginning whatever was
// playing, and call their completion once when they reach the end.

#include <functional>

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Enum.h"
#include "engine/scene/TypeBuilderFwd.h"
#include "engine/ui/DrawList.h"

namespace kagi {

enum class TransitionLook { Fade, Pattern1 };

class TransitionEffect : public Component {
public:
    static constexpr float DEFAULT_TILE_SIZE = 120.0f;  ///< canvas units

    float effectFactor = 1.0f;  ///< 0 (hidden) to 1 (fully shown)
    float duration = 1.0f;      ///< seconds of game time for Show and Hide
    TransitionLook look = TransitionLook::Fade;
    float tileSize = DEFAULT_TILE_SIZE;  ///< Pattern1: side of a grid cell, canvas units

    /// Plays the factor from 0 to 1 over `duration`, starting now; then calls `onFinished`.
    void Show(std::function<void()> onFinished);
    /// Plays the factor from 1 to 0 over `duration`, starting now; then calls `onFinished`.
    void Hide(std::function<void()> onFinished);
    /// Show without a completion (for bindings).
    void Show() { Show(nullptr); }
    /// Hide without a completion (for bindings).
    void Hide() { Hide(nullptr); }
    /// Stops a playback where it is; its completion is dropped.
    void Stop();
    /// True while Show or Hide runs.
    bool IsPlaying() const { return direction_ != 0; }

    /// Advances a running playback to the current game time.
    void Update() override;

    /// Rewrites the draw items from `first` on (those of this object's
    /// graphic) to show the current factor; `scale` is surface pixels per canvas unit.
    void Apply(DrawList& list, std::size_t first, float scale) const;

    static void Describe(TypeBuilder<TransitionEffect>& t);

private:
    void Play(int direction, std::function<void()> onFinished);
    void EmitTiles(const DrawItem& item, float cell, std::vector<DrawItem>& out) const;

    int direction_ = 0;  ///< +1 showing, -1 hiding, 0 idle
    double startTime_ = 0.0;
    std::function<void()> onFinished_;
    mutable std::vector<DrawItem> scratch_;
};

}  // namespace kagi

KAGI_ENUM_NAMES(kagi::TransitionLook, Fade, Pattern1)
