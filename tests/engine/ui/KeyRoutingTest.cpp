// The back and submit keys: which handler of the visible screen gets them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeyCommand.h"

namespace kagi {
namespace {

using test::UiFixture;

// Takes every command it is offered (or none) and notes it.
class KeyProbe : public Component, public IKeyCommandHandler {
public:
    bool takes = true;
    std::vector<KeyCommand> offered;
    bool OnKeyCommand(KeyCommand command) override {
        // The offer is noted before the answer, so a probe that declines still shows that it was
        // asked.
        offered.push_back(command);
        return takes;
    }
};

class KeyRoutingTest : public UiFixture {
protected:
    // Injects one key event and runs the frame that delivers it, so tests can check the result as
    // soon as this returns.
    void PressKey(Key key) {
        InputEvent e;
        e.type = InputEventType::Key;
        e.key = key;
        engine->InjectInput(e);
        engine->RunFrames(1);
    }
    // All buttons made here share one rectangle, so only canvas order and command tell them apart.
    // The click action keeps `pressed` by reference and `name` as a bare pointer; both must
    // outlive the button.
    Button& KeyButton(GameObject& parent, const char* name, KeyCommand command, std::vector<std::string>& pressed) {
        GameObject& object = MakeBox(parent, name, {100, 100, 200, 100});
        object.AddComponent<Image>();
        auto& button = object.AddComponent<Button>();
        button.keyCommand = command;
        button.onClickActions.push_back([&pressed, name] { pressed.emplace_back(name); });
        return button;
    }
};

TEST_F(KeyRoutingTest, KeysGoToTheTopMostButtonOfTheirCommand) {
    GameObject& low = MakeCanvas("Low", 0);
    GameObject& high = MakeCanvas("High", 1);
    std::vector<std::string> pressed;
    KeyButton(low, "LowBack", KeyCommand::Back, pressed);
    KeyButton(low, "LowSubmit", KeyCommand::Submit, pressed);
    Button& highBack = KeyButton(high, "HighBack", KeyCommand::Back, pressed);
    // Escape acts as Back and stops at the higher canvas. High has no Submit button, so Return
    // goes down to LowSubmit, and Key::Other presses nothing.
    PressKey(Key::Escape);
    PressKey(Key::Return);
    PressKey(Key::Other);
    EXPECT_EQ(pressed, (std::vector<std::string>{"HighBack", "LowSubmit"}));

    // A button that cannot be pressed now lets the key go on to the next one.
    pressed.clear();
    highBack.interactable = false;
    PressKey(Key::Escape);
    highBack.gameObject().SetActive(false);
    // Set back to true so that being inactive is the only reason left to pass HighBack over.
    highBack.interactable = true;
    PressKey(Key::Escape);
    EXPECT_EQ(pressed, (std::vector<std::string>{"LowBack", "LowBack"}));
}

TEST_F(KeyRoutingTest, AModalBackdropHidesWhatLiesBeneathButNotItsAncestors) {
    GameObject& game = MakeCanvas("Game", 0);
    std::vector<std::string> pressed;
    KeyButton(game, "GameBack", KeyCommand::Back, pressed);
    GameObject& dialogs = MakeCanvas("Dialogs", 10);
    auto& holder = dialogs.AddComponent<KeyProbe>();
    // Declining keeps the holder from swallowing Back, so it is the backdrop alone that keeps
    // GameBack from being pressed.
    holder.takes = false;
    GameObject& backdrop = MakeBox(dialogs, "Backdrop", {0, 0, 1080, 1920});
    backdrop.AddComponent<Image>().color = {0, 0, 0, 0.5f};
    KeyButton(backdrop, "DialogSubmit", KeyCommand::Submit, pressed);

    PressKey(Key::Escape);  // the dialog offers no Back: nothing beneath reacts
    PressKey(Key::Return);
    EXPECT_EQ(pressed, std::vector<std::string>{"DialogSubmit"});
    // One entry only: DialogSubmit took the Submit key before it could reach the holder.
    EXPECT_EQ(holder.offered, std::vector<KeyCommand>{KeyCommand::Back}) << "the backdrop's ancestor is still asked";

    backdrop.SetActive(false);  // the dialog closes
    PressKey(Key::Escape);
    EXPECT_EQ(pressed, (std::vector<std::string>{"DialogSubmit", "GameBack"}));
}

}  // namespace
}  // namespace kagi
