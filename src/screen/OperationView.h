#pragma once
// The navigation buttons of the game screen: turn left, turn right, go back.
// Which buttons are visible follows the view on screen (SetButtunsActivity);
// whether they react follows the interface locks (IsEnable) and the game
// manager's player-input switch. What a click does is set from outside (the
// game controller fills the three click actions); the buttons' click events
// are bound to ClickLeftButton / ClickRightButton / ClickBackButton in the
// scene data. Clicks play no sound. The back key presses the back button
// while a close-up is the current view (not on the main views).

#include <functional>
#include <string>

#include "engine/scene/Enum.h"
#include "engine/scene/Handle.h"
#include "engine/scene/TypeBuilderFwd.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/KeyCommand.h"
#include "screen/ControlButton.h"
#include "screen/InterfaceView.h"

namespace kagi {

class OperationView : public InterfaceView, public IKeyCommandHandler {
public:
    Handle<Button> LeftButton;   ///< turn-left button (scene data)
    Handle<Button> RightButton;  ///< turn-right button (scene data)
    Handle<Button> BackButton;   ///< go-back button (scene data)
    ObjectHandle BackSign;       ///< the back button's sign, shown over its arrow when a view asks (scene data)
    Handle<Text> BackSignText;   ///< the sign's words (scene data)
    std::function<void()> OnClickLeftButton;   ///< what a left click does; may be empty
    std::function<void()> OnClickRightButton;  ///< what a right click does; may be empty
    std::function<void()> OnClickBackButton;   ///< what a back click does; may be empty

    /// Stores the switch and sets the interactable flag of the three buttons
    /// to it (visibility is left alone).
    void SetIsEnable(bool value) override;
    /// Shows each button's object when its bit is set and hides it otherwise;
    /// all three are written on every call (interactable flags are left alone).
    /// A non-empty `backSign` shows BackSign with those words over the back
    /// button's arrow (the way to another room); "" hides it.
    void SetButtunsActivity(Flags<ControlButton> activeControlButtons, const std::string& backSign = "");

    /// Runs OnClickLeftButton when enabled and player input is on; otherwise nothing.
    void ClickLeftButton();
    /// Runs OnClickRightButton when enabled and player input is on; otherwise nothing.
    void ClickRightButton();
    /// Runs OnClickBackButton when enabled and player input is on; otherwise nothing.
    void ClickBackButton();

    /// Back while the current view is a close-up and the back button shows:
    /// presses it as a player would; true when it pressed.
    bool OnKeyCommand(KeyCommand command) override;

    static void Describe(TypeBuilder<OperationView>& t);

private:
    /// True when a click may act: the switch is on and the game manager's
    /// player input is on (no game manager counts as input on).
    bool AcceptsClick() const;
    void Click(const std::function<void()>& action) const;
};

}  // namespace kagi
