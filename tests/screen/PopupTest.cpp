// The popup dialog cloned from the alert manager's template: title, message
// and button states, the drop of a second request, replacing the content,
// the select sound of its buttons, and its touch blocking.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ManagerFixture.h"
#include "app/SoundManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"
#include "screen/AlertManager.h"
#include "screen/Popup.h"
#include "screen/PopupButton.h"

namespace kagi::test {
namespace {

// Each test drives the single Popup that the spawned AlertManager holds, calling ShowAlert and
// Close directly and reading back the active flags, texts and button objects. SetUp spawns both
// prefabs, runs one frame and marks the audio record, so sounds are counted from there. Buttons
// and Captions look at the children of the popup's container afresh on every call, so they follow
// each rebuild of the dialog. Click presses the Button control, so the sound, the button's action
// and the closing run through the prefab's own wiring.
class PopupTest : public ManagerFixture {
protected:
    void SetUp() override {
        ManagerFixture::SetUp();
        Spawn("Prefabs/SoundManager");
        Spawn("Prefabs/AlertManager");
        ASSERT_NE(AlertManager::Instance(), nullptr);
        popup = AlertManager::Instance()->Popup.Get();
        ASSERT_NE(popup, nullptr);
        Frame();
        MarkAudio();
    }

    std::vector<PopupButton*> Buttons() const {
        std::vector<PopupButton*> out;
        // A child without a PopupButton gives a null entry, which Captions turns into a visible
        // placeholder, so a wrong child shows up in the comparison instead of being skipped.
        for (GameObject* child : popup->Container->Children()) out.push_back(child->GetComponent<PopupButton>());
        return out;
    }
    std::vector<std::string> Captions() const {
        std::vector<std::string> out;
        for (PopupButton* b : Buttons()) out.push_back(b ? b->Text() : "<no PopupButton>");
        return out;
    }
    // Clicks a button the way the player does: through its Button control and the template's binding.
    static void Click(PopupButton* button) {
        // A failed ASSERT leaves only this helper, not the calling test, so the test goes on to
        // its next line without a press having happened.
        ASSERT_NE(button, nullptr);
        Button* control = button->gameObject().GetComponent<Button>();
        ASSERT_NE(control, nullptr);
        control->Press();
    }
    // Both the popup's own object and its canvas object have to be active, as each is switched
    // separately.
    bool Shown() const { return popup->gameObject().ActiveSelf() && popup->Canvas->gameObject().ActiveSelf(); }
    int SelectSounds() const {
        int n = 0;
        // The bool of each comparison adds 0 or 1, so only plays of this one clip after the mark
        // are counted.
        for (const auto& r : AudioSinceMark()) n += r.op == AudioRecord::Op::Play && r.clip == "se_select";
        return n;
    }

    Popup* popup = nullptr;
};

TEST_F(PopupTest, TemplateStartsHiddenAndKeepsOneInstance) {
    // The streamed message is evaluated only when the check fails, so front() is never called on
    // an empty list.
    EXPECT_TRUE(LogLines(LogLevel::Error).empty()) << LogLines(LogLevel::Error).front();
    EXPECT_TRUE(LogLines(LogLevel::Warning).empty()) << LogLines(LogLevel::Warning).front();
    EXPECT_FALSE(popup->gameObject().ActiveSelf());
    EXPECT_FALSE(popup->Canvas->gameObject().ActiveSelf());
    EXPECT_TRUE(AlertManager::Instance()->gameObject().Persistent());
    GameObject& second = Spawn("Prefabs/AlertManager");
    // The second prefab is destroyed within Spawn, with no frame in between, and the instance must
    // still hand out the first popup.
    EXPECT_TRUE(second.IsDestroyed());
    EXPECT_EQ(AlertManager::Instance()->Popup.Get(), popup);
}

TEST_F(PopupTest, NullTitleAndNullButtonsGiveAMessageAndAnOkButtonThatCloses) {
    int closes = 0;
    popup->onClose = [&] { ++closes; };
    // The two nullopt arguments choose the defaults: without a title the title object is hidden,
    // and without a list a single OK button is made. An empty string or an empty list means
    // something else, as TitleAndButtonListStates shows.
    popup->ShowAlert(std::nullopt, "ヒントを見ますか？", std::nullopt);
    EXPECT_TRUE(Shown());
    EXPECT_FALSE(popup->TitleText->gameObject().ActiveSelf());
    EXPECT_EQ(popup->MessageText->text, "ヒントを見ますか？");
    ASSERT_EQ(Captions(), std::vector<std::string>{"OK"});

    // No frame runs between the press and the checks, so the sound, the hiding of both objects and
    // onClose all have to happen inside the press.
    Click(Buttons()[0]);
    EXPECT_EQ(SelectSounds(), 1);
    EXPECT_FALSE(popup->gameObject().ActiveSelf());
    EXPECT_FALSE(popup->Canvas->gameObject().ActiveSelf());
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(Buttons().size(), 1u) << "a closed dialog keeps its buttons until the next ShowAlert";
}

TEST_F(PopupTest, TitleAndButtonListStates) {
    popup->ShowAlert(std::string(), "本文", std::vector<PopupButtonParams>{});
    EXPECT_TRUE(popup->TitleText->gameObject().ActiveSelf()) << "an empty title keeps the line shown";
    EXPECT_EQ(popup->TitleText->text, "");
    EXPECT_TRUE(Buttons().empty()) << "an empty list gives no button at all";
    // Without this Close the next request would be dropped, because the dialog is still shown even
    // though it has no buttons.
    popup->Close();

    popup->ShowAlert("進行中のデータがあります", "最初から始めてもよろしいですか？",
                     std::vector<PopupButtonParams>{{"はい", nullptr}, {"いいえ", nullptr}});
    EXPECT_EQ(popup->TitleText->text, "進行中のデータがあります");
    EXPECT_EQ(Captions(), (std::vector<std::string>{"はい", "いいえ"}));
}

TEST_F(PopupTest, ButtonPlaysTheSelectSoundThenItsActionWithoutClosing) {
    std::vector<std::string> ran;
    // The first action reads SelectSounds at the moment it runs, so the text "yes after 1 sound"
    // proves that the sound was played before the action and not after it.
    popup->ShowAlert("t", "m",
                     std::vector<PopupButtonParams>{
                         {"はい", [&] { ran.push_back("yes after " + std::to_string(SelectSounds()) + " sound"); }},
                         {"いいえ", [&] { ran.push_back("no"); }}});
    Click(Buttons()[0]);
    EXPECT_EQ(ran, std::vector<std::string>{"yes after 1 sound"});
    EXPECT_TRUE(Shown()) << "a button's own action does not close the dialog";
    // The second button can be pressed only because the first one left the dialog open.
    Click(Buttons()[1]);
    EXPECT_EQ(ran.back(), "no");
}

TEST_F(PopupTest, ShowAlertWhileShownIsDropped) {
    popup->ShowAlert("一つ目", "最初", std::vector<PopupButtonParams>{{"A", nullptr}});
    // The pointer is kept to prove that the dropped request did not even rebuild the button;
    // comparing captions alone would miss a new button with the same text.
    PopupButton* first = Buttons()[0];
    popup->ShowAlert("二つ目", "次", std::vector<PopupButtonParams>{{"B", nullptr}, {"C", nullptr}});
    EXPECT_EQ(popup->TitleText->text, "一つ目");
    EXPECT_EQ(popup->MessageText->text, "最初");
    ASSERT_EQ(Buttons().size(), 1u);
    EXPECT_EQ(Buttons()[0], first);
}

TEST_F(PopupTest, CloseThenShowAlertInOneFrameShowsOnlyTheNewButtons) {
    popup->ShowAlert("確認", "動画を見てヒントを表示しますか？",
                     std::vector<PopupButtonParams>{{"はい", nullptr}, {"いいえ", nullptr}});
    // No frame runs between Close and ShowAlert, so the two old buttons must already be out of the
    // container when the new one is made. The captions are checked again after a frame, so that a
    // late removal cannot take the new button along.
    popup->Close();
    popup->ShowAlert("ヒント", "机の中を調べよう", std::nullopt);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Captions(), std::vector<std::string>{"OK"});
    Frame();
    EXPECT_EQ(Captions(), std::vector<std::string>{"OK"}) << "the old buttons are gone for good";
    EXPECT_EQ(popup->MessageText->text, "机の中を調べよう");
}

TEST_F(PopupTest, ShownDialogTakesEveryTouchAboveTheGame) {
    GameObject& sceneCanvas = world().CreateObject("SceneCanvas");
    sceneCanvas.AddComponent<Canvas>().sortingOrder = 10;
    GameObject& hotspot = world().CreateObject("Hotspot", &sceneCanvas);
    hotspot.AddComponent<Image>();
    UiSystem ui;
    const Vec2 corner{40.0f, 40.0f};  // outside the panel, on the backdrop
    // Checking the point before the dialog is shown proves that the hotspot lies there, so the
    // later change of the hit comes from the dialog alone.
    EXPECT_EQ(ui.Input().HitTest(engine(), corner), &hotspot);
    popup->ShowAlert("t", "m", std::nullopt);
    GameObject* hit = ui.Input().HitTest(engine(), corner);
    ASSERT_NE(hit, nullptr);
    // Only the root canvas is compared, so whichever part of the dialog takes the touch, the test
    // holds.
    EXPECT_EQ(Canvas::RootOf(*hit), popup->Canvas.Get());
    popup->Close();
    EXPECT_EQ(ui.Input().HitTest(engine(), corner), &hotspot);
}

}  // namespace
}  // namespace kagi::test
