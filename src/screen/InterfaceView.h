#pragma once
// Common base of the interface views that the game controller locks and hides:
// the operation buttons, the item bar, the item close-up, the menu and the touch
// detection on the game area.
//
// The controller only knows these views through this base: it writes the enable
// switch of each one from its lock set and shows or hides each one's scene
// object. A view derives from InterfaceView, keeps its switch here (true on
// creation) and overrides SetIsEnable when setting the switch must do more, such
// as making its buttons non-interactable.
//
// Registered as "InterfaceView" (read-only property "IsEnable"); a derived
// type's Describe may call t.Inherits<InterfaceView>() to expose it.

#include "engine/scene/Component.h"
#include "engine/scene/TypeBuilderFwd.h"

namespace kagi {

class InterfaceView : public Component {
public:
    /// Whether the view reacts to input; true on creation.
    virtual bool IsEnable() const { return _isEnable; }
    /// Sets whether the view reacts to input. Overrides call the base to store
    /// the value, then update their controls; the view stays on screen.
    virtual void SetIsEnable(bool value) { _isEnable = value; }

    static void Describe(TypeBuilder<InterfaceView>& t);

protected:
    bool _isEnable = true;  ///< The enable switch.
};

}  // namespace kagi
