#pragma once
// The one modal dialog of the game: a title line, a message and a row of
// buttons built per call. Shown or hidden is told by the active flag of the
// dialog's own object; a request to open it while it is shown is dropped.
// A button's action does not close the dialog: callers end their actions
// with Close (the default "OK" button does just that). While shown, the
// dialog's full-screen backdrop takes every touch, so nothing beneath it can
// be tapped (scene data). Keys while shown: Back presses the last button,
// Submit the first, as a player's click would.

#include <optional>
#include <string>
#include <vector>

#include "core/ActiveUtility.h"
#include "engine/scene/Asset.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/TypeBuilderFwd.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/KeyCommand.h"
#include "engine/ui/Text.h"
#include "screen/PopupButtonParams.h"

namespace kagi {

class Popup : public Component, public IKeyCommandHandler {
public:
    static constexpr const char* DEFAULT_BUTTON_TITLE = "OK";

    /// Runs after every close, when set.
    Action onClose = nullptr;
    /// The drawing surface holding the dialog; shown on open, hidden on close.
    Handle<kagi::Canvas> Canvas;
    /// Title line.
    Handle<Text> TitleText;
    /// Message body.
    Handle<Text> MessageText;
    /// Template of one button; carries a PopupButton.
    Asset<Prefab> ButtonPrefabs;
    /// Parent of the button clones; its layout arranges them.
    ObjectHandle Container;

    /// Opens the dialog unless it is already shown. `title` nullopt hides the
    /// title line (an empty title keeps it); `buttons` nullopt gives one "OK"
    /// button that closes the dialog, an empty list no button at all.
    void ShowAlert(std::optional<std::string> title, const std::string& message,
                   std::optional<std::vector<PopupButtonParams>> buttons);
    /// Hides the dialog and its canvas, then runs `onClose`; the buttons stay until the next ShowAlert.
    void Close();
    /// Appends one button: clicking it plays the select sound, then runs `button.onClick`.
    void AddButton(const PopupButtonParams& button);
    /// Removes every button and empties both texts.
    void InitPopup();
    /// True while the dialog is shown.
    bool IsShown() const;
    /// While shown: Back presses the last button, Submit the first (as a
    /// click, so a button that is not interactable does nothing); the dialog
    /// takes the key even then, being modal. False while hidden.
    bool OnKeyCommand(KeyCommand command) override;

    static void Describe(TypeBuilder<Popup>& t);

private:
    static void SetShown(const Component* component, bool shown);
};

}  // namespace kagi
