#pragma once
// The hot-spot finder: a button of the menu that outlines, for
// SHOW_SECONDS, every hot spot that can be touched in the current view
// (shown, with an enabled collider, inside the view area, while the touch
// detection takes touches), dimmer where everything that listens to it is
// done. The outlines go early when the view changes or scrolls. It shows no advertisement. The
// outlines are drawn in `Layer` (a UI element over the view area), made when
// the button is pressed and destroyed when they go.
//
// It also watches the touches on the game area: after
// MissesBeforeNudge touches in one view that hit no hot spot, the menu
// button blinks in the outline colour for NUDGE_SECONDS, once per entry of
// the scene, to draw the eye to the finder in the menu.
//
// Show() does nothing while the game manager's player input is off or the
// menu is locked.

#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Registry.h"
#include "events/EventDetector.h"
#include "events/EventObject.h"
#include "screen/BaseView.h"

namespace kagi {

class HotSpotFinder : public Component {
public:
    static constexpr float SHOW_SECONDS = 2.0f;    ///< how long the outlines stay
    static constexpr float OUTLINE_WIDTH = 8.0f;   ///< canvas units
    static constexpr float DONE_ALPHA = 0.35f;     ///< opacity of the outline of a hot spot that is done
    static constexpr int MISSES_BEFORE_NUDGE = 5;  ///< empty touches in one view before the menu button blinks
    static constexpr float NUDGE_SECONDS = 3.0f;   ///< how long the menu button blinks
    static constexpr float NUDGE_PERIOD = 0.5f;    ///< seconds of one blink

    /// Where the outlines are drawn: a UI element over the view area. Scene data.
    ObjectHandle Layer;
    /// Colour of the outlines and of the menu button's blink.
    Color OutlineColor{1.0f, 0.92f, 0.02f, 1.0f};
    /// Hidden as the outlines show: the menu panel the button sits in. Optional scene data.
    ObjectHandle ClosePanel;
    /// The touch detection whose empty touches count. Optional scene data.
    Handle<EventDetector> Detector;
    /// The menu button that blinks. Optional scene data.
    ObjectHandle MenuButton;
    /// Empty touches in one view before the menu button blinks; MISSES_BEFORE_NUDGE on creation.
    int MissesBeforeNudge = MISSES_BEFORE_NUDGE;

    /// One hot spot as the finder sees it.
    struct Spot {
        const EventObject* object = nullptr;
        Rect rect;          ///< canvas units
        bool done = false;  ///< every component listening to it is done
    };

    /// The finder button: select sound, ClosePanel hidden, then the
    /// outlines of Spots() for SHOW_SECONDS (a press while they show draws
    /// them anew for the full time).
    void Show();
    /// The hot spots of the current view that can be touched now, in scene order.
    std::vector<Spot> Spots() const;
    /// Whether the outlines are on screen.
    bool IsShowing() const;
    /// Whether the menu button is blinking now.
    bool IsNudging() const;

    /// Counts the empty touches of Detector.
    void Start() override;
    /// Blinks the menu button while a nudge lasts; takes the outlines away
    /// when the view they were drawn for changed or scrolled.
    void Update() override;

    static void Describe(TypeBuilder<HotSpotFinder>& t);

private:
    /// A touch that hit no hot spot: counted for the current view.
    void OnMissed();
    /// Draws the outline of `spot` into Layer.
    void Outline(const Spot& spot, const Rect& layer);
    /// Destroys the outlines.
    void Clear();
    /// The menu button's graphic, or null.
    class Graphic* MenuGraphic() const;

    /// Where the current view's hot spots lie now (its container's rectangle).
    Rect SpotsArea() const;

    std::vector<ObjectHandle> outlines_;
    Handle<BaseView> shownView_;  ///< the view the outlines were drawn for
    Rect shownArea_;              ///< SpotsArea() when they were drawn
    int shows_ = 0;               ///< presses so far: an older hide leaves a newer press alone
    Handle<BaseView> missView_;   ///< the view the empty touches were counted in
    int misses_ = 0;
    bool nudged_ = false;
    float nudgeLeft_ = 0.0f;  ///< seconds of blinking left
    Color menuColor_;         ///< the menu button's own colour, put back after the blink
};

}  // namespace kagi
