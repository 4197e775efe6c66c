/*
 * Shows and hides a view, at once or through the transition effect on its Image. Open and Close
 * switch the event objects first, then either finish directly or start the effect, wait for the
 * duration PlayEffect returns, and run the caller's callback followed by the finish hook. The
 * view's object must be active while the effect plays, so Open activates it beforehand and Close
 * deactivates it only afterwards.
 */
#include "screen/BaseView.h"

#include <algorithm>

#include "core/ActiveUtility.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Registry.h"
#include "screen/IViewLink.h"
#include "screen/MainView.h"

namespace kagi {

bool BaseView::IsEnabledEventObjects() const {
    const GameObject* container = _eventObjects.Get();
    return container != nullptr && container->ActiveSelf();
}

void BaseView::SetIsEnabledEventObjects(bool enabled) {
    if (GameObject* container = _eventObjects.Get()) container->SetActive(enabled);
}

float BaseView::ImageWidth() const {
    const kagi::Image* image = Image.Get();
    if (image == nullptr) return 0.0f;
    return RectTransform::RectOf(image->gameObject()).w;
}

// Looked up on first use and kept in the handle; while none is found, each call searches again.
kagi::TransitionEffect* BaseView::TransitionEffect() {
    if (!_transitionEffect) {
        if (kagi::Image* image = Image.Get())
            _transitionEffect.Reset(image->gameObject().GetComponent<kagi::TransitionEffect>());
    }
    return _transitionEffect.Get();
}

RectTransform* BaseView::ImageRectTransform() {
    if (!_imageRectTransform) {
        if (kagi::Image* image = Image.Get())
            _imageRectTransform.Reset(image->gameObject().GetComponent<RectTransform>());
    }
    return _imageRectTransform.Get();
}

// Searches inactive children too, so links not shown at the moment count. The cast drops links
// with no target or one that isn't a MainView, and a repeated target is kept once: links to A, B,
// A give A, B.
std::vector<const BaseView*> BaseView::LinkedViews() const {
    std::vector<const BaseView*> views;
    for (const IViewLink* link : gameObject().GetComponentsInChildren<IViewLink>(Inactive::Include)) {
        const auto* next = dynamic_cast<const MainView*>(link->LinkedView());
        if (next != nullptr && std::find(views.begin(), views.end(), next) == views.end()) views.push_back(next);
    }
    return views;
}

void BaseView::Forward() { SetIsEnabledEventObjects(true); }

void BaseView::Backward() { SetIsEnabledEventObjects(false); }

void BaseView::Open(bool transitionEffect, Action onFinish) {
    Forward();
    gameObject().SetActive(true);
    if (transitionEffect) {
        OpenTransitionEffect(std::move(onFinish));
        return;
    }
    if (onFinish) onFinish();
}

void BaseView::Close(bool transitionEffect, Action onFinish) {
    Backward();
    if (transitionEffect) {
        Handle<BaseView> self(this);
        // Runs as the effect's onFinish, so the order is the caller's callback, deactivation, then
        // OnCloseTransitionFinish. Without an effect the object is deactivated before the
        // callback.
        CloseTransitionEffect([self, onFinish] {
            if (onFinish) onFinish();
            if (BaseView* view = self.Get()) view->gameObject().SetActive(false);
        });
        return;
    }
    gameObject().SetActive(false);
    if (onFinish) onFinish();
}

void BaseView::OpenTransitionEffect(Action onFinish) {
    OnOpenTransitionStart();
    const float duration = PlayEffect(true);
    // A handle instead of `this`, because the view may be destroyed during the wait or by onFinish
    // itself; the hook is then skipped.
    Handle<BaseView> self(this);
    ActiveUtility::DelayActionFor(*this, duration, [self, onFinish] {
        if (onFinish) onFinish();
        if (BaseView* view = self.Get()) view->OnOpenTransitionFinish();
    });
}

void BaseView::CloseTransitionEffect(Action onFinish) {
    OnCloseTransitionStart();
    const float duration = PlayEffect(false);
    Handle<BaseView> self(this);
    ActiveUtility::DelayActionFor(*this, duration, [self, onFinish] {
        if (onFinish) onFinish();
        if (BaseView* view = self.Get()) view->OnCloseTransitionFinish();
    });
}

// Returns the seconds the caller has to wait. Without an effect that is 0, and the callback and
// finish hook still go through the same delayed path.
float BaseView::PlayEffect(bool show) {
    kagi::TransitionEffect* effect = TransitionEffect();
    if (effect == nullptr) {
        Log::Warning("BaseView: " + gameObject().Path() + ": Image has no TransitionEffect; the view switches at once");
        return 0.0f;
    }
    if (show) {
        // The factor is set to its starting end, 0 before Show and 1 before Hide, whatever value
        // an earlier effect left.
        effect->effectFactor = 0.0f;
        effect->Show(nullptr);
    } else {
        effect->effectFactor = 1.0f;
        effect->Hide(nullptr);
    }
    return effect->duration;
}

void BaseView::Describe(TypeBuilder<BaseView>& t) {
    t.Field("ViewType", &BaseView::ViewType)
        .Field("DisplayName", &BaseView::DisplayName)
        .Field("ControlButtons", &BaseView::ControlButtons)
        .Field("BackSign", &BaseView::BackSign)
        .Field("_eventObjects", &BaseView::_eventObjects)
        .Field("Image", &BaseView::Image)
        .Reference("PreviousView", [](BaseView& v) { return v.PreviousView.Get(); })
        .Property("IsEnabledEventObjects", [](BaseView& v) { return v.IsEnabledEventObjects(); })
        .Property("ImageWidth", [](BaseView& v) { return v.ImageWidth(); });
}

}  // namespace kagi
