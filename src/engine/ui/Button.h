#pragma once
// A push button: a click (pointer down and up on it, the up over it) runs
// its scene-data bindings `onClick`, then the code-side `onClickActions`,
// each in the order added. Clicks on a button that is not interactable do nothing.

#include <functional>
#include <vector>

#include "engine/ui/Selectable.h"

namespace kagi {

class Button : public Selectable, public IPointerClickHandler {
public:
    std::vector<MethodCall> onClick;                     ///< bindings from scene data
    std::vector<std::function<void()>> onClickActions;   ///< listeners added by code

    /// Runs the bindings, then the actions (code may call it: no interactable check).
    void Press();

    /// A player's click: Press() when interactable.
    void OnPointerClick(const PointerEvent& event) override;
    /// The onClick bindings.
    std::vector<const MethodCall*> Bindings() const override { return BindingPointers(onClick); }

    static void Describe(TypeBuilder<Button>& t);
};

}  // namespace kagi
