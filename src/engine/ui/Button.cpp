/*
 * Routes clicks and the button's key command through one guarded path, PressAsPlayer, which ends
 * in Press; code calling Press directly skips the guard and the input count.
 */
#include "engine/scene/Registry.h"
#include "engine/ui/Button.h"

namespace kagi {

void Button::Press() {
    InvokeAll(onClick);
    // Copy: an action may add listeners or destroy this button.
    const auto actions = onClickActions;
    for (const auto& action : actions) {
        if (action) action();
    }
}

bool Button::PressAsPlayer() {
    if (!IsInteractable()) return false;
    CountInput();
    // Nothing reads a member after this call, since an action may destroy the button.
    Press();
    return true;
}

void Button::OnPointerClick(const PointerEvent&) { PressAsPlayer(); }

bool Button::OnKeyCommand(KeyCommand command) {
    // Without the None test, a None command would match a button that has no key.
    if (keyCommand == KeyCommand::None || command != keyCommand) return false;
    return PressAsPlayer();
}

void Button::Describe(TypeBuilder<Button>& t) {
    t.Inherits<Selectable>()
        .Field("onClick", &Button::onClick)
        .Field("keyCommand", &Button::keyCommand)
        .Method("Press", &Button::Press);
}

}  // namespace kagi
