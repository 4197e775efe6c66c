// The text window: opening delay, typing speed on the whole-page layout, the
// pause at a line feed, page turns, closing and refused requests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ActiveUtility.h"
#include "engine/scene/World.h"
#include "engine/text/Utf8.h"
#include "engine/ui/KeyCommand.h"
#include "engine/ui/Text.h"
#include "screen/TextView.h"

namespace kagi {
namespace {

// These tests run a TextView in a bare World and step the time by hand, so each expected character
// can be counted in frames. ShowText starts the opening, after which a page is typed into the
// label by raising its visible character count; DownEvent ends a pause, turns a page or starts the
// closing, depending on the state. The view's public state is read directly beside the shown text.
// Lock, unlock and callback are written to one event list, so their order can be compared too.
constexpr float OPENING_STEP = 0.2f;  ///< frames that run through the 0.5 s opening
constexpr float TYPING_STEP = 0.05f;  ///< frames while typing: one default interval each

class TextViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.CreateObject("ActiveUtility").AddComponent<ActiveUtility>();
        GameObject& panel = world.CreateObject("TextPanel");
        view = &panel.AddComponent<TextView>();
        label = &world.CreateObject("Label", &panel).AddComponent<Text>();
        // The panel that is shown and hidden is the view's own object, so ShowText is called on an
        // inactive object and has to activate it itself.
        view->textPanel = panel.Handle();
        view->uiText.Reset(label);
        view->OnActive.push_back([this] { events.push_back("active"); });
        view->OnInactive.push_back([this] { events.push_back("inactive"); });
        // The game controller hides the window when the screen is created.
        panel.SetActive(false);
    }

    GameObject& Panel() { return view->gameObject(); }

    /// Starts `pages` and runs the opening: three 0.2 s frames, the first page is current.
    void Open(const std::vector<std::string>& pages, Action onEnd = nullptr) {
        // The three frames add up to 0.6 s and so pass the 0.5 s opening in the last one. That
        // frame starts the page but types nothing, so a test counts characters from its first
        // Type.
        view->ShowText(pages, std::move(onEnd));
        for (int i = 0; i < 3; ++i) world.Frame(OPENING_STEP);
        ASSERT_TRUE(view->isEnableTouch);
    }
    void Type(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Frame(TYPING_STEP);
    }
    /// The characters on screen: the shown prefix of the label's text.
    std::string Shown() const {
        // A negative count means that the whole text is visible. Otherwise the count is in
        // characters, not bytes: each kana takes three bytes in UTF-8, so cutting the string by
        // bytes would split one.
        if (label->visibleCharacters < 0) return label->text;
        return std::string(Utf8::Prefix(label->text, static_cast<std::size_t>(label->visibleCharacters)));
    }

    World world;
    TextView* view = nullptr;
    Text* label = nullptr;
    std::vector<std::string> events;
};

TEST_F(TextViewTest, OpeningShowsThePanelLocksAndIgnoresTouchesForHalfASecond) {
    view->ShowText("あいう");
    EXPECT_TRUE(Panel().ActiveSelf());
    EXPECT_EQ(events, std::vector<std::string>{"active"});
    world.Frame(OPENING_STEP);
    world.Frame(OPENING_STEP);  // 0.4 s
    // This touch comes at 0.4 s, inside the opening, and must neither start the page nor be kept
    // for later.
    view->DownEvent();
    EXPECT_FALSE(view->isEnableTouch);
    EXPECT_EQ(view->currentLine, 0) << "no page before 0.5 s";
    world.Frame(OPENING_STEP);  // 0.6 s
    EXPECT_EQ(view->currentText, "あいう");
    // The counter holds the number of pages begun, so it is already 1 while the first page is
    // current.
    EXPECT_EQ(view->currentLine, 1);
    EXPECT_TRUE(view->isEnableTouch);
    EXPECT_EQ(Shown(), "") << "the first character waits for its interval";
}

TEST_F(TextViewTest, TypesOneCharacterPerIntervalAndDropsTheOvershoot) {
    struct Case {
        float frame;     // seconds per frame
        float interval;  // seconds per character
        int framesPerCharacter;
    };
    // A character comes in the first frame that reaches the interval. At 1/30 s and 0.05 s that is
    // the second frame (0.067 s); at 0.05 s and 0.12 s it is the third (0.15 s). If the extra time
    // were carried over, the 1/30 s case would show its second character in frame 3 (0.1 s)
    // instead of frame 4.
    for (const Case c : {Case{TYPING_STEP, 0.05f, 1}, Case{1.0f / 30.0f, 0.05f, 2}, Case{TYPING_STEP, 0.12f, 3}}) {
        SCOPED_TRACE(testing::Message() << c.frame << " s frames, " << c.interval << " s interval");
        view->intervalForCharacterDisplay = c.interval;
        // The previous case leaves time of its own interval behind; clearing it lets each case
        // start its count alike.
        view->timeleft = 0.0f;
        Open({"かきくけこ"});
        std::vector<int> shownAfterFrame;
        for (int frame = 0; frame < 3 * c.framesPerCharacter; ++frame) {
            world.Frame(c.frame);
            shownAfterFrame.push_back(label->visibleCharacters < 0 ? 0 : label->visibleCharacters);
        }
        // The interval restarts in the frame that adds a character; the
        // first one starts in the frame that began the page.
        std::vector<int> expected;
        for (int frame = 1; frame <= 3 * c.framesPerCharacter; ++frame) {
            // The integer division gives the steps: with two frames per character the six frames
            // expect 0, 1, 1, 2, 2, 3.
            expected.push_back(frame / c.framesPerCharacter);
        }
        EXPECT_EQ(shownAfterFrame, expected);
        EXPECT_EQ(label->text, "かきくけこ") << "the label holds the whole page: one layout, no jumps";
        // The page must be complete before the touch can close it, and the single 0.2 s frame
        // outlasts the 0.1 s closing. Without this the next case's ShowText would be refused as a
        // second request.
        Type(40);
        view->DownEvent();
        world.Frame(0.2f);
        ASSERT_FALSE(view->isStartText);
    }
}

TEST_F(TextViewTest, LineFeedPausesUntilATouchAndTheRestFollowsBelow) {
    const std::string first = "何かあるが届かない・・・\n";
    const std::string page = first + "なにか「長い物」があればとれそうだ";
    Open({page});
    // The first line is 12 characters and the line feed makes 13, one per frame, so the pause
    // begins exactly here.
    Type(13);
    EXPECT_EQ(Shown(), first) << "typed up to and including the line feed";
    EXPECT_TRUE(view->isLineChange);
    Type(5);
    EXPECT_EQ(Shown(), first) << "paused";

    // This touch only ends the pause; the page stays the same and typing goes on after the line
    // feed.
    view->DownEvent();
    EXPECT_FALSE(view->isLineChange);
    EXPECT_TRUE(view->isStartText);
    Type();
    EXPECT_EQ(Shown(), first + "な") << "the earlier part stays, the rest goes on below";
    view->DownEvent();  // while typing: nothing
    // The second line has 17 characters; one is already typed, so 16 frames finish it. Had the
    // touch during typing done anything, the text would differ here.
    Type(16);
    EXPECT_EQ(Shown(), page);
    EXPECT_TRUE(view->IsCompleteDisplayText());

    view->DownEvent();
    EXPECT_TRUE(Panel().ActiveSelf()) << "the window closes 0.1 s later";
    world.Frame(TYPING_STEP);
    EXPECT_TRUE(Panel().ActiveSelf());
    world.Frame(TYPING_STEP);
    // Two frames add up to just 0.1 s, where rounding could decide either way, so a third one
    // takes the time clearly past the closing.
    world.Frame(TYPING_STEP);
    EXPECT_FALSE(Panel().ActiveSelf());
    EXPECT_EQ(events, (std::vector<std::string>{"active", "inactive"}));
    EXPECT_EQ(label->text, "");
    EXPECT_FALSE(view->isStartText);
    EXPECT_FALSE(view->isEnableTouch);
    EXPECT_EQ(view->currentLine, 0);
    EXPECT_EQ(view->lastUpdateCharacter, 0);
    EXPECT_EQ(view->scenarios, std::vector<std::string>{""}) << "pages emptied, the list keeps its length";
}

TEST_F(TextViewTest, TouchOnACompletePageTurnsItAndTheLastTouchClosesThenCallsBack) {
    Open({"一つ目", "二つ目です"}, [this] { events.push_back("finish"); });
    Type();
    view->DownEvent();
    EXPECT_EQ(view->currentLine, 1) << "a touch never completes a page early";
    Type(2);
    ASSERT_EQ(Shown(), "一つ目");
    Type(3);  // the finished page waits; the count runs on
    // The count goes past the three characters of the page while it waits, so a complete page
    // cannot be recognised by the count being equal to its length.
    EXPECT_GT(view->lastUpdateCharacter, 3);

    view->DownEvent();
    EXPECT_EQ(view->currentText, "二つ目です");
    EXPECT_EQ(view->lastUpdateCharacter, 0);
    // Turning the page resets the count at once but leaves the label alone, so the window is not
    // blank between two pages.
    EXPECT_EQ(Shown(), "一つ目") << "the label keeps the old page until the next character is due";
    Type();
    EXPECT_EQ(Shown(), "二");
    Type(4);
    ASSERT_EQ(Shown(), "二つ目です");

    view->DownEvent();
    // Exactly one "inactive" and one "finish" are expected below, so a second touch must not
    // schedule another close or callback.
    view->DownEvent();  // a second touch while closing must not close twice
    Type(3);
    EXPECT_EQ(events, (std::vector<std::string>{"active", "inactive", "finish"}));
    EXPECT_FALSE(Panel().ActiveSelf());
}

TEST_F(TextViewTest, LineFeedEndingAPageEndsThePauseAndTurnsWithOneTouch) {
    // The line feed is the last character, so after two frames the page is both paused and
    // complete. Two separate steps would ask the player for a touch that seems to do nothing.
    Open({"あ\n", "い"});
    Type(2);
    ASSERT_TRUE(view->isLineChange);
    view->DownEvent();
    EXPECT_FALSE(view->isLineChange);
    EXPECT_EQ(view->currentText, "い");
}

TEST_F(TextViewTest, RefusedRequestsChangeNothingAndNeverCallBack) {
    int calls = 0;
    // An empty list never opens the window, so no "active" is sent that would need a matching
    // "inactive".
    view->ShowText(std::vector<std::string>{}, [&] { ++calls; });
    EXPECT_FALSE(view->isStartText);
    EXPECT_FALSE(Panel().ActiveSelf());
    EXPECT_TRUE(events.empty());

    Open({"最初"});
    view->ShowText("割り込み", [&] { ++calls; });
    Type(2);
    EXPECT_EQ(view->scenarios, std::vector<std::string>{"最初"});
    EXPECT_EQ(events, std::vector<std::string>{"active"}) << "no second lock";
    view->DownEvent();
    // The first text is closed as well, to show that the refused request's callback is not kept
    // and run at that later end.
    Type(3);
    EXPECT_EQ(calls, 0);
}

TEST_F(TextViewTest, TextShownRightAfterACloseIsNotEndedByAnEarlierTouch) {
    Open({"あ"});
    Type();
    view->DownEvent();
    Type();
    view->DownEvent();  // 0.05 s later, while the window is closing
    // The first touch closes at 0.1 s. This frame ends at 0.13 s, while a close of the second
    // touch's own would be due at 0.15 s and would hit the text shown next.
    world.Frame(0.08f);
    ASSERT_FALSE(view->isStartText) << "closed 0.1 s after the first touch";
    view->ShowText("次");
    // Three frames run through the opening and the fourth types the single character. A close left
    // over from before would have ended the text by then.
    for (int i = 0; i < 4; ++i) world.Frame(OPENING_STEP);
    EXPECT_TRUE(view->isStartText);
    EXPECT_TRUE(Panel().ActiveSelf());
    EXPECT_EQ(Shown(), "次");
}

TEST_F(TextViewTest, TextSpeedSetsThePaceAndWhetherATouchShowsTheWholePage) {
    struct Case {
        TextSpeed speed;
        std::string afterTwoFrames;  // shown after two frames of typing
        std::string afterTouch;      // shown after a touch at that moment
        bool pulses;                 // the touch only made the page mark blink
        int pageAfterTouch;          // pages started after that touch
    };
    const std::string page = "あいうえおかきくけこ\nさし";
    // The page has a line feed in the middle, so the Fast and Instant rows also show that
    // revealing the whole page runs past the pause. Fast has six characters after two frames,
    // three in each, where Normal has two.
    const Case cases[] = {
        {TextSpeed::Normal, "あい", "あい", true, 1},
        {TextSpeed::Fast, "あいうえおか", page, false, 1},
        {TextSpeed::Instant, page, page, false, 2},  // whole at once: the touch turns it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(EnumName(c.speed));
        view->textSpeed = c.speed;
        Open({page, "次"});
        Type(2);
        EXPECT_EQ(Shown(), c.afterTwoFrames);
        view->DownEvent();
        EXPECT_EQ(Shown(), c.afterTouch);
        EXPECT_EQ(view->IsPulsing(), c.pulses);
        EXPECT_EQ(view->currentLine, c.pageAfterTouch);
        if (c.speed == TextSpeed::Fast) {
            view->DownEvent();
            EXPECT_EQ(view->currentText, "次") << "the next touch turns it";
        }
        // The three cases end in different states, so the text is ended directly instead of by
        // touches; the next Open needs the view to be free again.
        view->OnEndText();
        Type(3);
        ASSERT_FALSE(view->isStartText);
    }
}

TEST_F(TextViewTest, PageMarkShowsAWaitingPageAndBlinksAtATouchItCannotTakeYet) {
    GameObject& mark = world.CreateObject("PageMark", &Panel());
    view->pageMark = mark.Handle();
    mark.SetActive(false);
    Open({"あいうえお"});
    Type();
    EXPECT_FALSE(mark.ActiveSelf()) << "hidden while the page is typed";
    view->DownEvent();
    EXPECT_TRUE(view->IsPulsing());
    int changes = 0;
    bool last = mark.ActiveSelf();
    // The margin of 0.01 s keeps the rounding of the summed steps from adding a frame. The loop
    // also gives the four remaining characters time to be typed, so the mark can stay on
    // afterwards.
    for (float t = 0.0f; t < TextView::PULSE_SECONDS - 0.01f; t += TYPING_STEP) {
        Type();
        if (mark.ActiveSelf() != last) ++changes;
        last = mark.ActiveSelf();
    }
    EXPECT_GE(changes, 4) << "shown and hidden by turns";
    Type();
    EXPECT_FALSE(view->IsPulsing());
    ASSERT_TRUE(view->IsCompleteDisplayText());
    EXPECT_TRUE(mark.ActiveSelf()) << "a typed page waits for its touch";
    view->DownEvent();
    Type(3);
    EXPECT_FALSE(mark.ActiveSelf()) << "hidden with the window";
}

TEST_F(TextViewTest, KeysAdvanceTheTextAndEscapeClosesOnlyAFinishedOne) {
    EXPECT_FALSE(view->OnKeyCommand(KeyCommand::Submit)) << "no text: the key goes on to others";
    Open({"あ", "い"});
    Type();
    // The key is taken although nothing closes, so it does not go on to other handlers while a
    // text is running.
    EXPECT_TRUE(view->OnKeyCommand(KeyCommand::Back));
    Type(3);
    EXPECT_TRUE(view->isStartText) << "Escape on a page that is not the last keeps the text";
    EXPECT_TRUE(view->OnKeyCommand(KeyCommand::Submit));
    Type();
    EXPECT_EQ(view->currentText, "い");
    // The second page is the last one and fully typed; only in this state does the Back key below
    // close the window.
    ASSERT_TRUE(view->IsFinished());
    EXPECT_TRUE(view->OnKeyCommand(KeyCommand::Back));
    Type(3);
    EXPECT_FALSE(view->isStartText) << "Escape closes the finished text";
    EXPECT_EQ(events, (std::vector<std::string>{"active", "inactive"}));
}

}  // namespace
}  // namespace kagi
