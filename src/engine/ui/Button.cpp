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

void Button::OnPointerClick(const PointerEvent&) {
    if (!IsInteractable()) return;
    CountInput();
    Press();
}

void Button::Describe(TypeBuilder<Button>& t) {
    t.Inherits<Selectable>().Field("onClick", &Button::onClick).Method("Press", &Button::Press);
}

}  // namespace kagi
