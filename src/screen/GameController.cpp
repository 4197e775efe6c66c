/*
 * Keeps the two lock sets of the interface views, applies them, and connects the text window and
 * the operation buttons to the rest of the screen. Taking or releasing a lock changes one map,
 * then folds the masks left in it into one and writes the result to each lockable view that is
 * set, so no view has to count its own locks. Awake claims the single instance first and does the
 * wiring only if that succeeds. From then on the text window's callbacks take and release an
 * ordinary disable lock, and the button callbacks look up their target when clicked.
 */
#include "screen/GameController.h"

#include "core/Listeners.h"
#include "core/RandomGenerator.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Registry.h"
#include "engine/ui/Canvas.h"
#include "screen/BaseView.h"
#include "screen/ViewController.h"

namespace kagi {
namespace {

/// The masks of a lock set in key order (what the driver reads).
std::vector<InterfaceViewsMask> Masks(const GameController::LockSet& locks) {
    // Keys are random, so the order of these masks says nothing about the order in which the locks
    // were taken.
    std::vector<InterfaceViewsMask> masks;
    masks.reserve(locks.size());
    for (const auto& [key, mask] : locks) masks.push_back(mask);
    return masks;
}

}  // namespace

Vec2 GameController::CanvasSize() const {
    if (const RectTransform* rect = canvas.Get()) return rect->Size();
    Log::Warning("GameController: " + gameObject().Path() + ": canvas is not set; using the reference resolution");
    return Canvas::DEFAULT_RESOLUTION;
}

InterfaceViewsMask GameController::EffectiveMask(const LockSet& locks) {
    // A union keeps no trace of who set a bit, so it is built anew from the held masks: 19 and 8
    // give 27, and once the 19 is released only 8, the menu, remains.
    InterfaceViewsMask mask;
    for (const auto& [key, held] : locks) mask |= held;
    return mask;
}

std::string GameController::AddLock(LockSet& locks, InterfaceViewsMask mask) {
    // The key must be drawn against this same set: emplace keeps an existing entry, so a repeated
    // key would lose the new mask.
    std::string key = RandomGenerator::UnusedKey(locks);
    locks.emplace(key, mask);
    return key;
}

std::string GameController::AddDisableInterfaceViews(InterfaceViewsMask mask) {
    std::string key = AddLock(DisableInterfaceViewsDictionary, mask);
    UpdateInactiveDisabledViews();
    return key;
}

void GameController::RemoveDisableInterfaceViews(const std::string& key) {
    // Each set draws its own keys, so a key must go back to the remove method of the set it came
    // from.
    DisableInterfaceViewsDictionary.erase(key);
    UpdateInactiveDisabledViews();
}

std::string GameController::AddInactiveInterfaceViews(InterfaceViewsMask mask) {
    std::string key = AddLock(InactiveInterfaceViewsDictionary, mask);
    UpdateInactiveInterfaceViews();
    return key;
}

void GameController::RemoveInactiveInterfaceViews(const std::string& key) {
    InactiveInterfaceViewsDictionary.erase(key);
    UpdateInactiveInterfaceViews();
}

std::vector<std::pair<InterfaceView*, InterfaceViews>> GameController::LockableViews() const {
    return {{OperationView.Get(), InterfaceViews::Operation},
            {ItemsView.Get(), InterfaceViews::ItemList},
            {ItemView.Get(), InterfaceViews::Item},
            {MenuView.Get(), InterfaceViews::Menu},
            {EventDetector.Get(), InterfaceViews::Event}};
}

void GameController::UpdateInactiveDisabledViews() {
    const InterfaceViewsMask mask = EffectiveMask(DisableInterfaceViewsDictionary);
    for (const auto& [view, bit] : LockableViews()) {
        // Written on every change, even when the value stays the same, so an override of
        // SetIsEnable must bear repeated calls.
        if (view != nullptr) view->SetIsEnable(!mask.Any(bit));
    }
}

void GameController::UpdateInactiveInterfaceViews() {
    const InterfaceViewsMask mask = EffectiveMask(InactiveInterfaceViewsDictionary);
    for (const auto& [view, bit] : LockableViews()) {
        // This touches the object and not the enable switch: a view shown again here still ignores
        // input while the disable set covers it.
        if (view != nullptr) view->gameObject().SetActive(!mask.Any(bit));
    }
}

void GameController::UpdateControlButtons(Flags<ControlButton> buttons, const std::string& backSign) {
    if (kagi::OperationView* operation = OperationView.Get()) operation->SetButtunsActivity(buttons, backSign);
}

void GameController::GameClear() { RunListeners(onGameClear); }

kagi::TextView* GameController::TheTextView() {
    GameController* controller = Instance();
    return controller ? controller->TextView.Get() : nullptr;
}

void GameController::SetupTextView() {
    kagi::TextView* text = TextView.Get();
    if (text == nullptr) {
        Log::Warning("GameController: " + gameObject().Path() + ": TextView is not set; texts take no lock");
        return;
    }
    // Hidden before the callbacks are added, so this first hiding cannot reach the release below
    // with no lock taken.
    text->gameObject().SetActive(false);
    // The text window stores the callbacks, so they hold a handle and do nothing once the
    // controller is gone.
    Handle<GameController> self(this);
    text->OnActive.push_back([self] {
        if (GameController* controller = self.Get()) {
            // There is one slot for the key, so showing and hiding must alternate. Mask 19 is 1 +
            // 2 + 16, which leaves the item close-up (4) and the menu (8) responsive.
            controller->textviewkey = controller->AddDisableInterfaceViews(InterfaceViewsMask(TEXT_VIEW_LOCK));
        }
    });
    text->OnInactive.push_back([self] {
        if (GameController* controller = self.Get()) controller->RemoveDisableInterfaceViews(controller->textviewkey);
    });
}

void GameController::SetupOperationView() {
    kagi::OperationView* operation = OperationView.Get();
    if (operation == nullptr) {
        Log::Warning("GameController: " + gameObject().Path() + ": OperationView is not set; the buttons do nothing");
        return;
    }
    // The current view is looked up at click time: it changes as the player moves.
    operation->OnClickRightButton = [] {
        ViewController* views = ViewController::Instance();
        if (BaseView* current = views ? views->CurrentView.Get() : nullptr) current->MoveRight();
    };
    operation->OnClickLeftButton = [] {
        ViewController* views = ViewController::Instance();
        if (BaseView* current = views ? views->CurrentView.Get() : nullptr) current->MoveLeft();
    };
    operation->OnClickBackButton = [] {
        // Going back is decided by the view controller and not by the view, whose base Back() is
        // empty.
        if (ViewController* views = ViewController::Instance()) views->BackView(false);
    };
}

void GameController::Awake() {
    // A duplicate must stop here, or it would add its callbacks to a text window and replace
    // button actions it may share with the live instance.
    if (!ClaimInstance(this)) return;
    SetupTextView();
    SetupOperationView();
}

void GameController::OnDestroy() { ReleaseInstance(this); }

void GameController::Describe(TypeBuilder<GameController>& t) {
    t.Field("TextView", &GameController::TextView)
        .Field("OperationView", &GameController::OperationView)
        .Field("EventDetector", &GameController::EventDetector)
        .Field("ItemView", &GameController::ItemView)
        .Field("ItemsView", &GameController::ItemsView)
        .Field("MenuView", &GameController::MenuView)
        .Field("canvas", &GameController::canvas)
        .Field("textviewkey", &GameController::textviewkey)
        .Property("CanvasSize", [](GameController& c) { return c.CanvasSize(); })
        // Read-only for the driver: the held masks in key order (keys are random).
        .Property("DisableInterfaceViewsDictionary",
                  [](GameController& c) { return Masks(c.DisableInterfaceViewsDictionary); })
        .Property("InactiveInterfaceViewsDictionary",
                  [](GameController& c) { return Masks(c.InactiveInterfaceViewsDictionary); });
}

}  // namespace kagi
