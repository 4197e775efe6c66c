#pragma once
// A push button: a click (pointer down and up on it, the up over it) runs
// its scene-data bindings `onClick`, then the code-side `onClickActions`,
// each in the order added. Clicks on a button that is not interactable do nothing.
// A button given a key command (keyCommand) is pressed by that key as by a
// click while it is on the key route (KeyCommand.h) and interactable.

#include <functional>
#include <vector>

#include "engine/ui/KeyCommand.h"
#include "engine/ui/Selectable.h"

namespace kagi {

class Button : public Selectable, public IPointerClickHandler, public IKeyCommandHandler {
public:
    std::vector<MethodCall> onClick;                    ///< bindings from scene data
    std::vector<std::function<void()>> onClickActions;  ///< listeners added by code
    KeyCommand keyCommand = KeyCommand::None;           ///< the key command that presses it; None: no key

    /// Runs the bindings, then the actions (code may call it: no interactable check).
    void Press();
    /// A player's press (a click or a key): Press() when interactable; false when not.
    bool PressAsPlayer();

    /// A player's click: PressAsPlayer().
    void OnPointerClick(const PointerEvent& event) override;
    /// Its own key command: PressAsPlayer(); true when it pressed.
    bool OnKeyCommand(KeyCommand command) override;
    /// The onClick bindings.
    std::vector<const MethodCall*> Bindings() const override { return BindingPointers(onClick); }

    static void Describe(TypeBuilder<Button>& t);
};

}  // namespace kagi
