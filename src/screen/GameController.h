#pragma once
// The hub of the game screen in the main scene. It holds the interface views
// (text window, operation buttons, touch detection, item close-up, item bar,
// menu) so other code reaches them through Instance(); it lets any part of
// the game lock interface views for a while under a key; it wires the text
// window and the operation buttons on creation; and it carries the
// game-clear listeners.
//
// Two lock sets map a random key to a mask of InterfaceViews. A view in the
// disable set stays on screen and ignores input (its IsEnable is false); a
// view in the inactive set is hidden. Whoever takes a lock keeps its key and
// releases the lock with it. Every change re-applies the whole set to all
// five lockable views, so a release re-enables whatever no remaining lock
// covers.
//
// Several locks at once: the effective mask is the union of the masks of all
// held locks, so each holder's views stay locked until that holder's own
// release, whatever the order of taking and releasing. A drawn key that is
// already held is drawn again, so a key always names exactly one lock.
//
// The touch detection, the item bar and the item close-up are held as
// InterfaceView (any view deriving from it): they live in folders that build
// on this one. Views that are not set (or already destroyed) are
// skipped when a set is applied.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include <utility>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Enum.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SingleInstance.h"
#include "engine/scene/TypeBuilderFwd.h"
#include "engine/ui/RectTransform.h"
#include "screen/ControlButton.h"
#include "screen/InterfaceView.h"
#include "screen/InterfaceViews.h"
#include "screen/MenuView.h"
#include "screen/OperationView.h"
#include "screen/TextView.h"

namespace kagi {

class GameController : public Component, public SingleInstance<GameController> {
public:
    /// A lock set: key → mask, kept in key order.
    using LockSet = std::map<std::string, InterfaceViewsMask>;

    /// Mask the text window locks while it is shown: Operation | ItemList | Event.
    static constexpr int TEXT_VIEW_LOCK = 19;

    Handle<kagi::TextView> TextView;                 ///< the text window (scene data)
    Handle<kagi::OperationView> OperationView;       ///< the operation buttons (scene data)
    Handle<InterfaceView> EventDetector;             ///< touch detection on the game area (scene data)
    Handle<InterfaceView> ItemView;                  ///< the item close-up (scene data)
    Handle<InterfaceView> ItemsView;                 ///< the item bar (scene data)
    Handle<kagi::MenuView> MenuView;                 ///< the menu (scene data)
    LockSet InactiveInterfaceViewsDictionary;        ///< the inactive set; empty on creation
    LockSet DisableInterfaceViewsDictionary;         ///< the disable set; empty on creation
    std::vector<std::function<void()>> onGameClear;  ///< run by GameClear, in order added
    std::string textviewkey;                         ///< key of the text window's lock; "" on creation
    Handle<RectTransform> canvas;                    ///< root rectangle of the game screen's canvas (scene data)

    /// Size of `canvas` in canvas units (the reference resolution, with a warning, when not set).
    Vec2 CanvasSize() const;

    /// Takes a disable lock on `mask`, applies the set, and returns the lock's key.
    std::string AddDisableInterfaceViews(InterfaceViewsMask mask);
    /// Releases the disable lock `key` (an unknown key changes nothing) and applies the set again.
    void RemoveDisableInterfaceViews(const std::string& key);
    /// Takes an inactive lock on `mask`, applies the set, and returns the lock's key.
    std::string AddInactiveInterfaceViews(InterfaceViewsMask mask);
    /// Releases the inactive lock `key` (an unknown key changes nothing) and applies the set again.
    void RemoveInactiveInterfaceViews(const std::string& key);
    /// Writes IsEnable of the operation buttons, item bar, item close-up, menu
    /// and touch detection, in that order: false exactly where the disable set's mask has the view's bit.
    void UpdateInactiveDisabledViews();
    /// Shows or hides the objects of the same five views from the inactive set.
    void UpdateInactiveInterfaceViews();
    /// Shows the operation buttons named in `buttons`, the back button as a
    /// sign with `backSign`'s words when it is not empty.
    void UpdateControlButtons(Flags<ControlButton> buttons, const std::string& backSign = "");
    /// Runs the onGameClear listeners in order.
    void GameClear();
    /// Hides the text window's object and hooks its OnActive / OnInactive to a TEXT_VIEW_LOCK disable lock.
    void SetupTextView();
    /// Sets the operation buttons' actions: right/left → MoveRight/MoveLeft of
    /// the view controller's current view at click time; back → BackView.
    void SetupOperationView();

    /// The text window of the live game controller, or null. (The window's
    /// object is hidden before its component wakes, so TextView::Instance()
    /// is empty until a first text.)
    static kagi::TextView* TheTextView();

    /// The union of every mask held in `locks` (None when empty).
    static InterfaceViewsMask EffectiveMask(const LockSet& locks);

    /// Records the instance (a duplicate destroys its own object), then
    /// SetupTextView() and SetupOperationView(), once.
    void Awake() override;
    /// Forgets the instance.
    void OnDestroy() override;

    static void Describe(TypeBuilder<GameController>& t);

private:
    /// Stores `mask` under a fresh key that `locks` does not hold yet.
    static std::string AddLock(LockSet& locks, InterfaceViewsMask mask);
    /// The five lockable views with their bits, in the order a set is applied.
    std::vector<std::pair<InterfaceView*, InterfaceViews>> LockableViews() const;
};

}  // namespace kagi
