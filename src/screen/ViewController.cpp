/*
 * Moves the player between main views and close-ups. Requests are sorted by kind of view and end
 * in MakeCurrent, which stores the new view, labels it, prefetches its neighbours and remembers
 * it. An animated change has two parts: a lock is taken and the effect started, then callbacks
 * make the change and release the lock, carrying handles and the lock key because they may run
 * later. Start opens the initial view and the first Update may replace it, with resumePending_
 * holding back the save in between.
 */
#include "screen/ViewController.h"

#include <algorithm>
#include <vector>

#include "app/GameManager.h"
#include "core/Listeners.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Registry.h"
#include "engine/scene/World.h"
#include "engine/ui/PicturePrefetch.h"
#include "screen/GameController.h"
#include "screen/IViewLink.h"
#include "screen/ViewResume.h"

namespace kagi {
namespace {

std::string NameOf(const BaseView* view) { return view ? view->gameObject().name : std::string(); }

}  // namespace

std::string ViewController::ViewName() const {
    const Text* label = ViewNameText.Get();
    return label ? label->text : std::string();
}

void ViewController::SetViewName(const std::string& name) {
    if (Text* label = ViewNameText.Get()) label->text = name;
}

void ViewController::OpenView(BaseView* nextView, bool transitionEffect) {
    if (nextView == nullptr) {
        Log::Warning("ViewController: " + gameObject().Path() + ": OpenView without a view");
        return;
    }
    RunListeners(onOpen, NameOf(CurrentView.Get()), NameOf(nextView));
    if (nextView->ViewType == kagi::ViewType::Main) {
        // ViewType and the class of the object can disagree; the cast catches that, and
        // CurrentView then stays as it was.
        auto* main = dynamic_cast<MainView*>(nextView);
        if (main == nullptr) {
            Log::Error("ViewController: " + nextView->gameObject().Path() +
                       ": ViewType Main on a view that is not a MainView");
            return;
        }
        OpenMainView(main, transitionEffect, MainViewImageAlign::Center);
        return;
    }
    auto* spot = dynamic_cast<SpotView*>(nextView);
    if (spot == nullptr) {
        Log::Error("ViewController: " + nextView->gameObject().Path() +
                   ": ViewType Spot on a view that is not a SpotView");
        return;
    }
    OpenSpotView(spot, transitionEffect);
}

void ViewController::OpenSpotView(SpotView* view, bool transitionEffect) {
    if (view == nullptr) return;
    const std::string key = LockTransition();
    // The current view is not closed, because the close-up opens over it and returns to it later.
    if (BaseView* current = CurrentView.Get()) current->Backward();
    // Either object may be gone when the effect ends; its handle then reads as null and the rest
    // of the change is dropped.
    Handle<ViewController> self(this);
    Handle<SpotView> opened(view);
    view->Open(transitionEffect, [self, opened, key] {
        // Unlocks ahead of the null checks, so a dropped change still releases its lock.
        UnlockTransition(key);
        ViewController* controller = self.Get();
        SpotView* spot = opened.Get();
        if (controller == nullptr || spot == nullptr) return;
        if (GameController* game = GameController::Instance())
            game->UpdateControlButtons(spot->ControlButtons, spot->BackSign);
        spot->Forward();
        // Must come before MakeCurrent replaces CurrentView, or the close-up would become its own
        // PreviousView. Opening B from A and then C from B links C to B and B to A, so closing C
        // makes B current and closing B makes A current.
        spot->PreviousView = controller->CurrentView;
        controller->MakeCurrent(*spot);
    });
}

void ViewController::CloseSpotView(SpotView* view, bool transitionEffect) {
    // BackView passes its cast result unchecked, so null arrives here when a view marked Spot is
    // not a SpotView.
    if (view == nullptr) return;
    const std::string key = LockTransition();
    Handle<ViewController> self(this);
    Handle<SpotView> closed(view);
    view->Close(transitionEffect, [self, closed, key] {
        UnlockTransition(key);
        ViewController* controller = self.Get();
        SpotView* spot = closed.Get();
        if (controller == nullptr || spot == nullptr) return;
        BaseView* previous = spot->PreviousView.Get();
        if (previous == nullptr) {
            Log::Warning("ViewController: " + spot->gameObject().Path() + ": closed a close-up without a PreviousView");
            return;
        }
        if (GameController* game = GameController::Instance())
            game->UpdateControlButtons(previous->ControlButtons, previous->BackSign);
        previous->Forward();
        controller->MakeCurrent(*previous);
    });
}

void ViewController::OpenMainView(MainView* view, bool transitionEffect, MainViewImageAlign align) {
    if (view == nullptr) return;
    if (!transitionEffect) {
        SwitchMainView(view, align);
        return;
    }
    // The kagi:: prefix is needed because the member EffectView hides the type of the same name
    // inside this class.
    kagi::EffectView* fade = EffectView.Get();
    const std::string key = LockTransition();
    if (fade == nullptr) {
        Log::Warning("ViewController: " + gameObject().Path() +
                     ": no EffectView; the main view switches without a fade");
        SwitchMainView(view, align);
        UnlockTransition(key);
        return;
    }
    Handle<ViewController> self(this);
    Handle<MainView> next(view);
    // The first callback switches the views between the two halves, the second unlocks at the end.
    // With 1 s per half and an interval of 0 s, the lock lasts about 2 s.
    fade->FadeOutAndFadeIn(
        [self, next, align] {
            ViewController* controller = self.Get();
            MainView* target = next.Get();
            if (controller && target) controller->SwitchMainView(target, align);
        },
        [key] { UnlockTransition(key); }, FADE_INTERVAL, FADE_DURATION);
}

void ViewController::SwitchMainView(MainView* view, MainViewImageAlign align) {
    // Closing comes first because the sweep can include the view about to open; in the other order
    // it would be closed again.
    CloseAllViews();
    view->Open(false, nullptr);
    if (CurrentView) view->PreviousView = CurrentView;
    // None skips the control-button refresh as well as the positioning.
    if (align != MainViewImageAlign::None) {
        view->CurrentPosition(align);
        view->UpdateControlButtons();
    }
    MakeCurrent(*view);
}

void ViewController::BackView(bool /*transitionEffect*/) {
    BaseView* current = CurrentView.Get();
    if (current == nullptr) return;
    // For a main view this only decides whether going back is allowed; the destination is
    // LinkedBackView, which may be a different view.
    BaseView* previous = current->PreviousView.Get();
    if (previous == nullptr) return;
    RunListeners(onBack, NameOf(current), NameOf(previous));
    if (current->ViewType == kagi::ViewType::Spot) {
        CloseSpotView(dynamic_cast<SpotView*>(current), true);
        return;
    }
    auto* main = dynamic_cast<MainView*>(current);
    if (main != nullptr && main->LinkedBackView)
        OpenMainView(main->LinkedBackView.Get(), true, MainViewImageAlign::Center);
}

void ViewController::CloseAllViews() {
    for (GameObject* object : world().FindAllWithTag(BaseView::VIEW_TAG)) {
        if (BaseView* view = object->GetComponent<BaseView>()) view->Close(false, nullptr);
    }
}

void ViewController::Init() { CloseAllViews(); }

void ViewController::Awake() {
    // A duplicate leaves here, before Init could close views the first controller has opened.
    if (!ClaimInstance(this)) return;
    Init();
}

void ViewController::Start() {
    if (Instance() != this) return;
    const GameManager* manager = GameManager::Instance();
    // Set first: the initial view must not replace the remembered one before the look.
    resumePending_ = ResumeLastView && manager != nullptr && manager->LoadType == LoadType::Continue;
    OpenView(InitialView.Get(), false);
}

void ViewController::Update() {
    if (!resumePending_) return;
    // Cleared before anything opens: the look happens once, and MakeCurrent skips Remember while
    // the flag is set.
    resumePending_ = false;
    BaseView* initial = InitialView.Get();
    if (initial == nullptr) return;
    if (MainView* saved = ViewResume::Find(world(), *initial)) {
        OpenView(saved, false);
        return;
    }
    // Nothing was resumed, so the save that MakeCurrent held back during Start is made up here;
    // otherwise LastView would keep the old path until the next change of view.
    if (BaseView* current = CurrentView.Get()) ViewResume::Remember(*current);
}

void ViewController::OnDestroy() { ReleaseInstance(this); }

std::string ViewController::LockTransition() {
    GameController* game = GameController::Instance();
    if (game == nullptr) {
        Log::Warning("ViewController: " + gameObject().Path() + ": no GameController; the transition takes no lock");
        return {};
    }
    return game->AddDisableInterfaceViews(disabledViewsOnTransition);
}

// Static, so an effect's callback can release its lock even after the controller is destroyed.
void ViewController::UnlockTransition(const std::string& key) {
    if (GameController* game = GameController::Instance()) game->RemoveDisableInterfaceViews(key);
}

void ViewController::MakeCurrent(BaseView& view) {
    CurrentView = Handle<BaseView>(&view);
    SetViewName(view.DisplayName);
    DecodeAround(view);
    // Close-ups come through here too; Remember follows PreviousView to their main view, so that
    // link must be set by now.
    if (ResumeLastView && !resumePending_) ViewResume::Remember(view);
}

void ViewController::DecodeAround(const BaseView& view) {
    PicturePrefetch* prefetch = PicturePrefetch::Current();
    if (prefetch == nullptr) return;
    std::vector<const GameObject*> views;
    // Each entry is dereferenced, so LinkedViews must not return nulls.
    for (const BaseView* next : view.LinkedViews()) views.push_back(&next->gameObject());
    prefetch->Views(views);
}

void ViewController::Describe(TypeBuilder<ViewController>& t) {
    t.Reference("CurrentView", [](ViewController& c) { return c.CurrentView.Get(); })
        .Field("InitialView", &ViewController::InitialView)
        .Field("EffectView", &ViewController::EffectView)
        .Field("ViewNameText", &ViewController::ViewNameText)
        .Field("ResumeLastView", &ViewController::ResumeLastView)
        .Field("ViewHistory", &ViewController::ViewHistory)
        .Field("disabledViewsOnTransition", &ViewController::disabledViewsOnTransition)
        .Property("ViewName", [](ViewController& c) { return c.ViewName(); })
        .Method("BackView", &ViewController::BackView);
}

}  // namespace kagi
