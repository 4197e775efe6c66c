// The menu: the settings button, and the hint button with its whole
// rewarded-video flow against the advertising stand-in in each of its modes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/AdMobRewardedAd.h"
#include "app/GameManager.h"
#include "app/ManagerFixture.h"
#include "app/ScreenManager.h"
#include "core/ActiveUtility.h"
#include "data/CsvCache.h"
#include "data/EventCsv.h"
#include "data/HintCsv.h"
#include "data/SettingsCsv.h"
#include "engine/storage/Storage.h"
#include "screen/AlertManager.h"
#include "screen/MenuView.h"
#include "screen/PopupButton.h"
#include "screen/SettingsView.h"
#include "sdk/ads/AdSdk.h"

namespace kagi::test {
namespace {

// Compared with the popup's text to tell the question from an open hint, so it has to match the
// dialog character for character.
const std::string QUESTION = "短い動画を視聴してヒントを確認しますか？";
// Holds a real newline, so a match also proves that the line break reaches the popup.
const std::string HINT_E1017 = "まずは出口を確かめよう。\n廊下側の扉はどうなっている？";

class MenuViewTest : public ManagerFixture {
protected:
    void SetUp() override {
        ManagerFixture::SetUp();
        sdk::AdSdk::Reset();
        world().CreateObject("ActiveUtility").AddComponent<ActiveUtility>();
        Spawn("Prefabs/SoundManager");
        Spawn("Prefabs/ScreenManager");
        Spawn("Prefabs/AlertManager");
        manager = &world().CreateObject("GameManager").AddComponent<GameManager>();
        world().CreateObject("RewardedAd").AddComponent<AdMobRewardedAd>();
        GameObject& settings = world().CreateObject("SettingsPanel");
        settings.SetActive(false);
        menu = &world().CreateObject("Menu").AddComponent<MenuView>();
        menu->SettingsView.Reset(&settings.AddComponent<SettingsView>());
        popup = AlertManager::Instance()->Popup.Get();
        ASSERT_NE(popup, nullptr);
        // The cases play the one-hint flow, as a stage without answers has it;
        // the ladder's case gives its row an answer of its own.
        for (Hint& row : HintCsv::GetCsv().All()) row.Text2.clear();
    }
    void TearDown() override {
        sdk::AdSdk::Reset();
        ManagerFixture::TearDown();
    }

    /// Runs game time with the SDK ticking every frame, as the game loop does.
    void Run(double seconds) {
        test::RunFor(seconds, STEP, [&] {
            Frame();
            sdk::AdSdk::Tick(world().Time());
        });
    }
    std::vector<std::string> Buttons() const {
        std::vector<std::string> captions;
        for (GameObject* child : popup->Container->Children())
            captions.push_back(child->GetComponent<PopupButton>()->Text());
        return captions;
    }
    void Press(const std::string& caption) {
        for (GameObject* child : popup->Container->Children()) {
            auto* button = child->GetComponent<PopupButton>();
            if (button->Text() == caption) return button->OnClick();
        }
        FAIL() << "no button " << caption;
    }
    bool TitleShown() const { return popup->TitleText->gameObject().ActiveSelf(); }
    const std::string& Message() const { return popup->MessageText->text; }
    bool IndicatorShown() const { return ScreenManager::Instance()->Indicator->ActiveSelf(); }
    Event& Row(const char* id) { return *EventCsv::GetCsv().GetEvent(id); }
    /// The IsOpenHint flag of `id` as the saved event table has it (false when nothing was saved).
    bool SavedOpenHint(const char* id) {
        if (!Storage::Exists("Event")) return false;
        CsvCache::Reset();
        return Row(id).IsOpenHint;
    }
    /// Asks for the hint of e1017 and answers "はい".
    void AcceptVideo() {
        menu->ClickHint();
        ASSERT_EQ(Message(), QUESTION);
        Press("はい");
        EXPECT_TRUE(IndicatorShown());
        EXPECT_TRUE(popup->IsShown()) << "the question stays open while the video loads";
    }

    GameManager* manager = nullptr;
    MenuView* menu = nullptr;
    Popup* popup = nullptr;
};

// Marking e1017 as done moves the menu on to e1001, whose hint is already open, so neither
// question nor video may come up.
TEST_F(MenuViewTest, OpenedHintIsShownAtOnceWithItsLineBreaks) {
    Row("e1017").IsDone = true;
    Row("e1001").IsOpenHint = true;
    menu->ClickHint();
    EXPECT_TRUE(popup->IsShown());
    EXPECT_FALSE(TitleShown());
    EXPECT_EQ(Message(), "黒板の前の教卓を調べてみよう。\n何か置いてあるかも。");
    EXPECT_EQ(Buttons(), std::vector<std::string>{"OK"});
    // The log shows whether a load was started, which the popup alone could not reveal.
    for (const std::string& line : LogLines(LogLevel::Info)) {
        EXPECT_FALSE(line.starts_with("DEBUG:LoadAd")) << "no video for an opened hint";
    }
}

TEST_F(MenuViewTest, AHintWithAnAnswerOffersItBehindASecondVideoOnceTheNudgeIsOpen) {
    HintCsv::GetCsv().GetById("e1017")->Text2 = "廊下側の扉の鍵穴を\\nよく見よう。";
    AcceptVideo();
    Run(7.0);  // loaded, played, rewarded
    EXPECT_EQ(Message(), HINT_E1017);
    EXPECT_EQ(Buttons(), (std::vector<std::string>{"答えを見る", "閉じる"}));
    std::string why;
    ASSERT_TRUE(sdk::AdSdk::PressClose(why)) << why;  // the player closes the video
    Run(0.5);
    EXPECT_TRUE(SavedOpenHint("e1017"));
    HintCsv::GetCsv().GetById("e1017")->Text2 = "廊下側の扉の鍵穴を\\nよく見よう。";  // the tables were read anew
    EXPECT_FALSE(Row("e1017").IsOpenHint2);

    Press("答えを見る");
    EXPECT_EQ(popup->TitleText->text, "答えを確認");
    EXPECT_EQ(Message(), "短い動画を視聴して答えを確認しますか？");
    Press("はい");
    Run(7.0);
    EXPECT_EQ(Message(), "廊下側の扉の鍵穴を\nよく見よう。");
    EXPECT_EQ(Buttons(), std::vector<std::string>{"OK"});
    CsvCache::Reset();
    HintCsv::GetCsv().GetById("e1017")->Text2 = "廊下側の扉の鍵穴を\\nよく見よう。";
    EXPECT_TRUE(Row("e1017").IsOpenHint2) << "saved";
    EXPECT_TRUE(Row("e1017").IsOpenHint);

    Press("OK");
    menu->ClickHint();
    EXPECT_EQ(Message(), HINT_E1017) << "the nudge comes first, at once";
    Press("答えを見る");
    EXPECT_EQ(Message(), "廊下側の扉の鍵穴を\nよく見よう。") << "an open answer needs no second video";
    EXPECT_EQ(SettingsCsv::GetCsv().Settings().HintsSeen, (std::vector<std::string>{"e1017", "e1017:2"}));
}

TEST_F(MenuViewTest, QuestionOffersTheVideoAndNoClosesItChangingNothing) {
    menu->ClickHint();
    EXPECT_TRUE(TitleShown());
    EXPECT_EQ(popup->TitleText->text, "ヒントを確認");
    EXPECT_EQ(Message(), QUESTION);
    EXPECT_EQ(Buttons(), (std::vector<std::string>{"はい", "いいえ"}));
    Press("いいえ");
    // Gives the popup time to close, and anything wrongly started by the answer time to show
    // itself.
    Run(2.0);
    EXPECT_FALSE(popup->IsShown());
    EXPECT_FALSE(Row("e1017").IsOpenHint);
    EXPECT_FALSE(Storage::Exists("Event"));
}

TEST_F(MenuViewTest, WatchedVideoMarksAndSavesTheHintBeforeShowingIt) {
    bool dialogShownAtSave = true;
    int writes = 0;
    Run(0.05);  // the first frame, where the save guard checks the data folder with a file of its own
    // The first write from here is the event table's (the hints seen follow it).
    Storage::SetFaultInjector([&](WriteStep step) {
        if (step == WriteStep::Open && writes++ == 0) dialogShownAtSave = popup->IsShown();
        return false;
    });
    AcceptVideo();
    Run(1.5);  // loaded, now playing
    ASSERT_TRUE(sdk::AdSdk::Shown().has_value());
    EXPECT_TRUE(IndicatorShown());
    EXPECT_EQ(Message(), QUESTION);
    Run(5.0);  // the reward is earned
    Storage::SetFaultInjector({});
    EXPECT_FALSE(dialogShownAtSave) << "the table is saved after the question closed, before the hint opened";
    EXPECT_FALSE(IndicatorShown());
    EXPECT_EQ(Message(), HINT_E1017);
    EXPECT_EQ(Buttons(), std::vector<std::string>{"OK"});
    std::string why;
    ASSERT_TRUE(sdk::AdSdk::PressClose(why)) << why;
    Run(0.5);
    EXPECT_EQ(Message(), HINT_E1017) << "the close after the reward leaves the hint open";
    EXPECT_TRUE(popup->IsShown());
    EXPECT_TRUE(SavedOpenHint("e1017"));

    Press("OK");
    menu->ClickHint();
    EXPECT_EQ(Message(), HINT_E1017) << "from now on the hint is shown at once";
}

// A failed load is not the player's fault, so the hint is given anyway, but for this one time: the
// flag stays off in memory and in storage.
TEST_F(MenuViewTest, FailedLoadShowsTheHintUnmarkedSoTheNextPressAsksAgain) {
    sdk::AdSdk::SetMode(sdk::AdsMode::Fail);
    AcceptVideo();
    Run(1.5);
    EXPECT_FALSE(IndicatorShown());
    EXPECT_FALSE(TitleShown());
    EXPECT_EQ(Message(), HINT_E1017);
    EXPECT_FALSE(Row("e1017").IsOpenHint);
    // False covers both cases, no saved table and a saved one with the flag off.
    EXPECT_FALSE(SavedOpenHint("e1017"));
    Press("OK");
    menu->ClickHint();
    EXPECT_EQ(Message(), QUESTION);
}

TEST_F(MenuViewTest, VideoClosedBeforeTheRewardLeavesNothingOnScreenAndTheHintLocked) {
    sdk::AdSdk::SetMode(sdk::AdsMode::NoReward);
    AcceptVideo();
    // Loading and playing end after about 3 s, which leaves 1 s for the closing steps.
    Run(4.0);  // loads in 1 s, closes by itself 2 s into playing
    EXPECT_FALSE(sdk::AdSdk::Shown().has_value());
    EXPECT_FALSE(IndicatorShown());
    // The indicator's canvas has to go too, not just the indicator on it.
    EXPECT_FALSE(ScreenManager::Instance()->Canvas->gameObject().ActiveSelf());
    EXPECT_FALSE(popup->IsShown());
    EXPECT_FALSE(Row("e1017").IsOpenHint);
    EXPECT_FALSE(Storage::Exists("Event"));
}

// No rewarded ad answering must not leave the indicator and the question
// up for good: an error, both taken down, the hint still locked.
TEST_F(MenuViewTest, NoRewardedAdAnsweringTakesTheQuestionDownAndKeepsTheHintLocked) {
    const double timeout = sdk::AdSdk::LOAD_TIMEOUT_SECONDS;
    struct Case {
        const char* why;
        bool removeAdObject;
        double stillUpAfter;  ///< seconds after "はい" at which both are still up (< 0: none)
        double downAfter;     ///< seconds after "はい" by which both are down
        const char* error;
    };
    // The second case takes the ad object away for good.
    for (const Case c : {Case{"the load never reports", false, timeout - STEP, timeout,
                              "the rewarded video did not report within 10 s"},
                         Case{"no RewardedAd object", true, -1.0, 0.0, "no \"RewardedAd\" object answers"}}) {
        SCOPED_TRACE(c.why);
        // Starts a new stretch of log, so that the single error expected below belongs to this
        // case.
        MarkLog();
        GameObject* adObject = world().FindObject("RewardedAd");
        if (c.removeAdObject) world().Destroy(adObject);
        // In this mode the SDK never reports a load, so only the menu's own time limit can end the
        // wait.
        sdk::AdSdk::SetMode(sdk::AdsMode::Silent);
        menu->ClickHint();
        Press("はい");
        if (c.stillUpAfter >= 0) {
            Run(c.stillUpAfter);
            EXPECT_TRUE(IndicatorShown());
            EXPECT_TRUE(popup->IsShown());
            EXPECT_TRUE(LogLines(LogLevel::Error).empty());
        }
        // In the first case this runs the one STEP left to the limit, so both must vanish exactly
        // there. In the second it is 0 - max(0, -1) = 0 seconds: with nobody to answer, the press
        // itself has to take them down.
        Run(c.downAfter - std::max(0.0, c.stillUpAfter));
        EXPECT_FALSE(IndicatorShown());
        EXPECT_FALSE(popup->IsShown());
        const auto errors = LogLines(LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find("the hint stays locked"), std::string::npos) << errors[0];

        if (!c.removeAdObject) {
            // A report after the give-up changes nothing: no video pops up later.
            auto* ad = adObject->GetComponent<AdMobRewardedAd>();
            // Calls the handler directly with a success and no error, as if the load had finished
            // after the menu stopped waiting.
            ad->onLoaded(true, std::nullopt);
            Run(1.0);
            EXPECT_FALSE(popup->IsShown());
            for (const std::string& line : LogLines(LogLevel::Info)) EXPECT_FALSE(line.starts_with("DEBUG:ShowAd"));
        }
        EXPECT_FALSE(Row("e1017").IsOpenHint);
        EXPECT_FALSE(Storage::Exists("Event"));
        menu->ClickHint();
        EXPECT_EQ(Message(), QUESTION) << "the next press asks again";
        // Closes the question again so the next case starts without a dialog.
        Press("いいえ");
        sdk::AdSdk::Reset();
    }
}

// Reports at any moment of a frame, from the SDK's own thread, as a real SDK
// sends them: each outcome of the flow, many times over. CI runs this under
// ThreadSanitizer.
TEST_F(MenuViewTest, HintFlowHoldsWithReportsArrivingAtAnyMoment) {
    constexpr int ROUNDS = 15;
    struct Case {
        sdk::AdsMode mode;
        bool hintShown;
        bool marked;
    };
    for (const Case c : {Case{sdk::AdsMode::Fill, true, true}, Case{sdk::AdsMode::Fail, true, false},
                         Case{sdk::AdsMode::NoReward, false, false}}) {
        SCOPED_TRACE(EnumWord(c.mode));
        for (int round = 0; round < ROUNDS; ++round) {
            sdk::AdSdk::SetMode(c.mode);
            sdk::AdSdk::SetReporting(sdk::AdReporting::Free);
            Row("e1017").IsOpenHint = false;
            AcceptVideo();
            const double end = world().Time() + 30.0;
            auto settled = [&] { return !IndicatorShown() && !sdk::AdSdk::Shown(); };
            while (!settled() && world().Time() < end) {
                if (sdk::AdSdk::Shown() && sdk::AdSdk::Shown()->state.closable) {
                    std::string why;
                    sdk::AdSdk::PressClose(why);
                }
                Run(STEP);
            }
            Run(0.5);  // the queued steps after the last report
            ASSERT_TRUE(settled()) << "round " << round;
            EXPECT_EQ(popup->IsShown() && Message() == HINT_E1017, c.hintShown) << "round " << round;
            EXPECT_EQ(Row("e1017").IsOpenHint, c.marked) << "round " << round;
            if (popup->IsShown()) Press("OK");
            sdk::AdSdk::Reset();
        }
    }
    EXPECT_TRUE(LogLines(LogLevel::Error).empty());
}

TEST_F(MenuViewTest, EveryEventDoneSaysThereIsNoHint) {
    // Taken by reference so the flags change in the table itself, leaving no event to give a hint
    // for.
    for (Event& e : EventCsv::GetCsv().All()) e.IsDone = true;
    menu->ClickHint();
    EXPECT_EQ(popup->TitleText->text, "ヒント");
    EXPECT_EQ(Message(), "ヒントはありません");
    EXPECT_EQ(Buttons(), std::vector<std::string>{"OK"});
    Press("OK");
    EXPECT_FALSE(popup->IsShown());
}

// The lock and the player input are two separate conditions. Each case turns off just one, so each
// has to block both buttons by itself.
TEST_F(MenuViewTest, MenuButtonOpensTheSettingsAndBothButtonsRespectTheLocks) {
    struct Case {
        const char* why;
        bool enabled;
        bool input;
    };
    for (const Case c : {Case{"menu locked", false, true}, Case{"player input off", true, false}}) {
        SCOPED_TRACE(c.why);
        menu->SetIsEnable(c.enabled);
        manager->EnablePlayerInput = c.input;
        menu->ClickMenu();
        menu->ClickHint();
        EXPECT_FALSE(menu->SettingsView->gameObject().ActiveSelf());
        EXPECT_FALSE(popup->IsShown());
    }
    // Both are set again because the last case left the player input off.
    menu->SetIsEnable(true);
    manager->EnablePlayerInput = true;
    // Ignores earlier sounds, so the first one found afterwards comes from this press.
    MarkAudio();
    menu->ClickMenu();
    EXPECT_TRUE(menu->SettingsView->gameObject().ActiveSelf());
    ASSERT_FALSE(AudioSinceMark().empty());
    EXPECT_EQ(AudioSinceMark().front().clip, "se_select");
}

}  // namespace
}  // namespace kagi::test
