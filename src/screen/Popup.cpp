/*
 * Builds, shows and hides one reusable dialog. ShowAlert empties what the last dialog left, fills
 * in the texts and has AddButton clone the template once per button. A click or a key press then
 * reaches the action stored on the clone, which plays the sound before the caller's part. Closing
 * only hides the objects, so old content remains until the next opening.
 */
#include "screen/Popup.h"

#include "app/SoundManager.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Registry.h"
#include "engine/ui/Button.h"
#include "screen/PopupButton.h"

namespace kagi {

bool Popup::IsShown() const { return gameObject().ActiveSelf(); }

void Popup::SetShown(const Component* component, bool shown) {
    if (component != nullptr) component->gameObject().SetActive(shown);
}

// A dropped request is not reported to the caller, who has to ask IsShown first if it matters.
// That test comes before InitPopup, since clearing first would wipe the dialog on screen.
void Popup::ShowAlert(std::optional<std::string> title, const std::string& message,
                      std::optional<std::vector<PopupButtonParams>> buttons) {
    if (IsShown()) return;
    SetShown(Canvas.Get(), true);
    InitPopup();
    gameObject().SetActive(true);
    SetShown(TitleText.Get(), title.has_value());
    if (title && TitleText) TitleText->text = *title;
    if (MessageText) MessageText->text = message;
    if (!buttons) {
        // The action holds a handle instead of a bare pointer, so a click finds null and does
        // nothing if the popup is gone.
        Handle<Popup> self(this);
        AddButton({DEFAULT_BUTTON_TITLE, [self] {
                       if (Popup* popup = self.Get()) popup->Close();
                   }});
        return;
    }
    for (const PopupButtonParams& button : *buttons) AddButton(button);
}

// The dialog is already hidden when onClose runs, so IsShown is false there and onClose may open
// the next dialog.
void Popup::Close() {
    gameObject().SetActive(false);
    SetShown(Canvas.Get(), false);
    if (onClose) onClose();
}

// Without this, AddButton would append to the old row: two buttons from the last dialog plus a new
// "OK" would make three.
void Popup::InitPopup() {
    if (GameObject* container = Container.Get()) ActiveUtility::DestroyChildObjects(*container);
    if (TitleText) TitleText->text.clear();
    if (MessageText) MessageText->text.clear();
}

void Popup::AddButton(const PopupButtonParams& button) {
    GameObject* container = Container.Get();
    if (!ButtonPrefabs || container == nullptr) {
        Log::Error(gameObject().Path() + ": Popup needs ButtonPrefabs and Container to add the button \"" +
                   button.Title + "\"");
        return;
    }
    GameObject* clone = ButtonPrefabs->Instantiate(world(), container);
    PopupButton* popupButton = clone ? clone->GetComponent<PopupButton>() : nullptr;
    if (popupButton == nullptr) {
        Log::Error(ButtonPrefabs.path + ": the button template has no PopupButton");
        return;
    }
    popupButton->SetText(button.Title);
    // The action is copied into the closure because `button` is only a reference to the caller's
    // data, which may not outlive this call.
    popupButton->onClick = [onClick = button.onClick] {
        SoundManager::PlaySelect();
        if (onClick) onClick();
    };
}

// For a row of "はい" and "いいえ", Submit presses "はい" and Back presses "いいえ"; with a single button
// both keys press it.
bool Popup::OnKeyCommand(KeyCommand command) {
    if (!IsShown()) return false;
    std::vector<Button*> buttons;
    if (GameObject* container = Container.Get()) {
        for (GameObject* child : container->Children()) {
            if (Button* button = child->GetComponentInChildren<Button>()) buttons.push_back(button);
        }
    }
    // An empty row still takes the key, and leaving here keeps front() and back() from being
    // called on an empty vector.
    if (buttons.empty()) return true;
    if (command == KeyCommand::Back) buttons.back()->PressAsPlayer();
    if (command == KeyCommand::Submit) buttons.front()->PressAsPlayer();
    return true;
}

void Popup::Describe(TypeBuilder<Popup>& t) {
    // ButtonCount counts the container's children, so after Close it still gives the number from
    // the last dialog.
    t.Field("Canvas", &Popup::Canvas)
        .Field("TitleText", &Popup::TitleText)
        .Field("MessageText", &Popup::MessageText)
        .Field("ButtonPrefabs", &Popup::ButtonPrefabs)
        .Field("Container", &Popup::Container)
        .Property("IsShown", [](Popup& p) { return p.IsShown(); })
        .Property("ButtonCount", [](Popup& p) { return p.Container ? p.Container->ChildCount() : 0; })
        .Method("Close", &Popup::Close);
}

}  // namespace kagi
