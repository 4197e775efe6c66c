#pragma once
// Where Continue puts the player: the main view they were on when they
// left. The view navigation remembers each main view the player comes to
// (a close-up counts as the main view it was opened from) in the settings'
// LastView, with the time played so far; a continued game opens it again
// when it can be reached in the saved state, that is, from the initial view
// through turns, back links and the view links of hot spots that are open
// now (their required events done, their hot spots shown). Otherwise, and
// for a view the stage no longer has, the game starts at the initial view.

#include <string>

#include "engine/scene/World.h"
#include "screen/BaseView.h"
#include "screen/MainView.h"

namespace kagi {

class ViewResume {
public:
    /// The main view `view` stands for: itself for a main view, else the
    /// first main view down its PreviousView chain; null when there is none.
    static MainView* MainViewOf(BaseView& view);
    /// Stores the scene path of MainViewOf(view) as LastView and queues a
    /// save of the settings (with the time played so far) when it changed.
    static void Remember(BaseView& view);
    /// The main view named by LastView when it is not `initial` and can be
    /// reached from it now; null otherwise (an info line says why when a
    /// view was saved).
    static MainView* Find(const World& world, BaseView& initial);
    /// True when `target` can be reached from `from` through main views'
    /// left, right and back links and the open view links of each view's hot
    /// spots (close-ups on the way included).
    static bool Reachable(BaseView& from, const BaseView& target);
};

}  // namespace kagi
