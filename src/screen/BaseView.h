#pragma once
// A view of the room: a picture (Image, which also carries the view's
// transition effect) and a container of hot spots that is shown only while
// the view is the one being played. Base of MainView (wide, scrolling) and
// SpotView (close-up). The view controller opens and closes views through
// the virtual operations below; a view's object carries the tag "View".
//
// Opening: Forward(), show the object, then either run the completion at
// once or play the transition effect's Show and run the completion after
// the effect's duration. Closing mirrors it with Backward() and Hide, and the
// object is hidden after the completion when the effect is used, before it
// otherwise.

#include <functional>
#include <string>
#include <vector>

#include "core/Action.h"
#include "engine/scene/Component.h"
#include "engine/scene/Enum.h"
#include "engine/scene/Handle.h"
#include "engine/scene/TypeBuilderFwd.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TransitionEffect.h"
#include "screen/ControlButton.h"
#include "screen/ViewType.h"

namespace kagi {

class BaseView : public Component {
public:
    static constexpr const char* VIEW_TAG = "View";  ///< tag of every view's object

    kagi::ViewType ViewType = kagi::ViewType::Main;  ///< how the controller opens and closes it
    std::string DisplayName;                         ///< shown in the view name label
    Flags<ControlButton> ControlButtons;             ///< buttons this view wants (main views rewrite Left/Right)
    std::string BackSign;           ///< words its back button shows as a sign in place of the arrow; "": the arrow
    Handle<BaseView> PreviousView;  ///< view current when this one was opened (set by the controller)
    ObjectHandle _eventObjects;     ///< container of the view's hot spots
    Handle<kagi::Image> Image;      ///< the view's picture; carries its transition effect

    virtual ~BaseView() = default;

    /// Whether the hot-spot container is shown (false when there is none).
    bool IsEnabledEventObjects() const;
    /// Shows or hides the hot-spot container (nothing when there is none).
    void SetIsEnabledEventObjects(bool enabled);
    /// Width of Image's rectangle in canvas units (0 without an image).
    float ImageWidth() const;
    /// The transition effect on Image's object, found at first use and kept; may be null.
    kagi::TransitionEffect* TransitionEffect();
    /// Image's rectangle, found at first use and kept; may be null.
    RectTransform* ImageRectTransform();
    /// The views a turn or a door from this one shows next, each once, in
    /// the order the player most likely reaches them: here the main views
    /// its hot spots open (another room); a main view puts its left, right
    /// and back views first. The close-ups its hot spots open are left out
    /// (they are decoded when first drawn: ahead, they would delay these).
    virtual std::vector<const BaseView*> LinkedViews() const;

    // The virtual operations, in slot order.
    /// Scrolls left; nothing here.
    virtual void MoveLeft() {}
    /// Scrolls right; nothing here.
    virtual void MoveRight() {}
    /// Nothing (no caller).
    virtual void Back() {}
    /// The view becomes the one being played: shows its hot spots.
    virtual void Forward();
    /// The view stops being played: hides its hot spots.
    virtual void Backward();
    /// Called as the opening effect starts; nothing here.
    virtual void OnOpenTransitionStart() {}
    /// Called after the opening effect's completion; nothing here.
    virtual void OnOpenTransitionFinish() {}
    /// Called as the closing effect starts; nothing here.
    virtual void OnCloseTransitionStart() {}
    /// Called after the closing effect's completion; nothing here.
    virtual void OnCloseTransitionFinish() {}
    /// Forward(), shows the object; with the effect runs `onFinish` (optional)
    /// after the opening effect, without it at once.
    virtual void Open(bool transitionEffect, Action onFinish);
    /// Backward(); with the effect runs `onFinish` (optional) after the closing
    /// effect and then hides the object; without it hides the object, then runs `onFinish`.
    virtual void Close(bool transitionEffect, Action onFinish);

    /// OnOpenTransitionStart(); plays the effect from factor 0 up to 1; after
    /// the effect's duration (seconds of game time) runs `onFinish`, then OnOpenTransitionFinish().
    void OpenTransitionEffect(Action onFinish);
    /// OnCloseTransitionStart(); plays the effect from factor 1 down to 0; after
    /// the effect's duration runs `onFinish`, then OnCloseTransitionFinish().
    void CloseTransitionEffect(Action onFinish);

    static void Describe(TypeBuilder<BaseView>& t);

private:
    /// Starts the effect (Show or Hide) and returns its duration; 0 with a warning when there is none.
    float PlayEffect(bool show);

    Handle<kagi::TransitionEffect> _transitionEffect;
    Handle<RectTransform> _imageRectTransform;
};

}  // namespace kagi
