/*
 * Applies the game's choice of visible and usable navigation buttons, and turns clicks on them
 * into the stored actions. The three click methods share one path: Click asks AcceptsClick, then
 * runs the action it was given. The Back key joins by pressing the button control instead of
 * calling Click, so it depends on that control's state as well.
 */
#include "screen/OperationView.h"

#include "app/GameManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Registry.h"
#include "screen/ViewController.h"

namespace kagi {
namespace {

void SetInteractable(const Handle<Button>& button, bool value) {
    if (Button* b = button.Get()) b->interactable = value;
}

void SetShown(const Handle<Button>& button, bool shown) {
    if (Button* b = button.Get()) b->gameObject().SetActive(shown);
}

}  // namespace

// The base call stores the switch that AcceptsClick reads later; the buttons' own flags are set in
// addition to it.
void OperationView::SetIsEnable(bool value) {
    InterfaceView::SetIsEnable(value);
    SetInteractable(LeftButton, value);
    SetInteractable(RightButton, value);
    SetInteractable(BackButton, value);
}

// With Left and Back set, for example, those two objects are shown and Right is hidden, whatever
// the previous call left behind.
void OperationView::SetButtunsActivity(Flags<ControlButton> activeControlButtons, const std::string& backSign) {
    SetShown(LeftButton, activeControlButtons.Has(ControlButton::Left));
    SetShown(RightButton, activeControlButtons.Has(ControlButton::Right));
    SetShown(BackButton, activeControlButtons.Has(ControlButton::Back));
    if (GameObject* sign = BackSign.Get()) sign->SetActive(!backSign.empty());
    // Written for an empty sign too, so the words of the previous view do not linger in the label.
    if (Text* words = BackSignText.Get()) words->text = backSign;
}

void OperationView::ClickLeftButton() { Click(OnClickLeftButton); }

void OperationView::ClickRightButton() { Click(OnClickRightButton); }

void OperationView::ClickBackButton() { Click(OnClickBackButton); }

// Checked on every click besides the interactable flags, because the click methods are public and
// can be called without going through a button.
bool OperationView::AcceptsClick() const { return IsEnable() && GameManager::PlayerInputOn(); }

void OperationView::Click(const std::function<void()>& action) const {
    if (!AcceptsClick() || !action) return;
    // Copy: the action may rewire the buttons while it runs.
    std::function<void()> run = action;
    // Called through the reference, an action that assigns a new function to its own member would
    // destroy its captures while still running.
    run();
}

bool OperationView::OnKeyCommand(KeyCommand command) {
    if (command != KeyCommand::Back) return false;
    const ViewController* views = ViewController::Instance();
    const BaseView* current = views ? views->CurrentView.Get() : nullptr;
    Button* back = BackButton.Get();
    // ActiveInHierarchy also rejects a back button whose own flag is on but whose parent is
    // hidden.
    if (!current || current->ViewType != ViewType::Spot || !back || !back->gameObject().ActiveInHierarchy()) {
        return false;
    }
    return back->PressAsPlayer();
}

void OperationView::Describe(TypeBuilder<OperationView>& t) {
    t.Inherits<InterfaceView>()
        .Field("LeftButton", &OperationView::LeftButton)
        .Field("RightButton", &OperationView::RightButton)
        .Field("BackButton", &OperationView::BackButton)
        .Field("BackSign", &OperationView::BackSign)
        .Field("BackSignText", &OperationView::BackSignText)
        .Method("ClickLeftButton", &OperationView::ClickLeftButton)
        .Method("ClickRightButton", &OperationView::ClickRightButton)
        .Method("ClickBackButton", &OperationView::ClickBackButton);
}

}  // namespace kagi
