#pragma once
// Keeps track of the view being played (CurrentView), opens and closes
// views, locks interface views on the game controller while a transition
// runs, and labels the current view.
//
// CurrentView changes only when a transition completes (or in the switch
// step of a main-view change), so during a transition it still names the
// view being left. Close-ups nest: each returns to its PreviousView.
// Left and right hand-overs between main views are immediate and take no
// lock; a faded main-view switch holds its lock over both halves of the fade.
//
// On creation it records itself as Instance() (a second one destroys its own
// object) and closes every view; before its first frame it opens InitialView.
// With ResumeLastView on (scene data), every main view the player comes to
// is remembered in the settings, and a continued game goes on, in its first
// frame (once every event has shown its saved state), at the remembered view
// when it can be reached (ViewResume).

#include <functional>
#include <string>
#include <vector>

#include "app/EffectView.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SingleInstance.h"
#include "engine/scene/TypeBuilderFwd.h"
#include "engine/ui/Text.h"
#include "screen/BaseView.h"
#include "screen/InterfaceViews.h"
#include "screen/MainView.h"
#include "screen/MainViewImageAlign.h"
#include "screen/SpotView.h"

namespace kagi {

class ViewController : public Component, public SingleInstance<ViewController> {
public:
    /// A listener given the scene-object names of the view being left and of the other view.
    using ViewListener = std::function<void(const std::string&, const std::string&)>;

    static constexpr float FADE_DURATION = 1.0f;             ///< seconds per half of a faded main-view switch
    static constexpr float FADE_INTERVAL = 0.0f;             ///< seconds between the halves
    static constexpr int DISABLED_VIEWS_ON_TRANSITION = 27;  ///< Operation | ItemList | Menu | Event

    Handle<BaseView> CurrentView;           ///< the view being played
    Handle<BaseView> InitialView;           ///< opened before the first frame (scene data)
    Handle<kagi::EffectView> EffectView;    ///< fade layer of faded main-view switches (scene data)
    Handle<Text> ViewNameText;              ///< shows the current view's DisplayName (scene data)
    std::vector<ObjectHandle> ViewHistory;  ///< empty; not used by the navigation
    std::vector<ViewListener> onBack;       ///< run by BackView: (current, previous), in order added
    std::vector<ViewListener> onOpen;       ///< run by OpenView: (current or "", next), in order added
    InterfaceViewsMask disabledViewsOnTransition{DISABLED_VIEWS_ON_TRANSITION};  ///< locked during transitions
    /// Remember the main view the player is on and resume there on Continue.
    /// Off on creation: a continued game starts at InitialView. Scene data.
    bool ResumeLastView = false;

    /// Text of ViewNameText ("" without a label).
    std::string ViewName() const;
    /// Sets the text of ViewNameText (nothing without a label).
    void SetViewName(const std::string& name);

    /// Runs onOpen, then opens `nextView` as a main view (centred) or a close-up by its ViewType.
    void OpenView(BaseView* nextView, bool transitionEffect);
    /// Opens a close-up over the current view under a transition lock.
    void OpenSpotView(SpotView* view, bool transitionEffect);
    /// Closes a close-up under a transition lock and returns to its PreviousView.
    void CloseSpotView(SpotView* view, bool transitionEffect);
    /// Switches to a main view: at once without the effect, else behind a fade
    /// (1 s out, 1 s in) under a transition lock. `align` None keeps its position.
    void OpenMainView(MainView* view, bool transitionEffect, MainViewImageAlign align);
    /// Goes back from the current view: a close-up closes, a main view opens
    /// its LinkedBackView (faded, centred). Nothing without a PreviousView.
    /// Always uses the transition; `transitionEffect` is not consulted.
    void BackView(bool transitionEffect);
    /// Closes (without effect) every view on an active object tagged "View".
    void CloseAllViews();
    /// Same as CloseAllViews().
    void Init();

    /// Records the instance (a duplicate destroys its own object), then Init().
    void Awake() override;
    /// Opens InitialView without the effect.
    void Start() override;
    /// In the first frame of a continued game with ResumeLastView: opens the
    /// remembered view without the effect when it can be reached.
    void Update() override;
    /// Forgets the instance.
    void OnDestroy() override;

    static void Describe(TypeBuilder<ViewController>& t);

private:
    /// The switch step of OpenMainView.
    void SwitchMainView(MainView* view, MainViewImageAlign align);
    /// Takes a disable lock of disabledViewsOnTransition; "" without a game controller.
    std::string LockTransition();
    /// Releases a lock taken by LockTransition.
    static void UnlockTransition(const std::string& key);
    /// Makes `view` current and labels it.
    void MakeCurrent(BaseView& view);
    /// Prefetches the pictures (hidden ones too) of the views linked from
    /// `view` (BaseView::LinkedViews), ahead of everything queued.
    static void DecodeAround(const BaseView& view);

    bool resumePending_ = false;  ///< the first frame is still to look for the remembered view
};

}  // namespace kagi
