// The panel the stand-in draws over the game with the engine's UI: its
// parts, its countdown and close button, that it swallows every touch meant
// for the game beneath, and the driver commands that look at and close it.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "engine/resources/Resources.h"
#include "engine/ui/UiFixture.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/EngineTypes.h"
#include "engine/script/Driver.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "platform/Backend.h"
#include "sdk/AdsRecorder.h"
#include "sdk/ads/AdSdk.h"
#include "sdk/ads/AdSdkSystem.h"
#include "sdk/ads/AdsDriverCommands.h"
#include "sdk/ads/InterstitialAd.h"
#include "sdk/ads/RewardedAd.h"
#include "sdk/ads/UiAdPresenter.h"
#include "support/RunFor.h"

namespace kagi::test {
namespace {

using sdk::UiAdPresenter;

// Runs a headless engine with the UI and the ad SDK installed over a game that is one full-screen
// button. Tests load and show an ad, advance game time by frames, then compare the panel's texts,
// the recorded ad events and `gameClicks`, which tells whether a touch got through. The SDK's
// state is global, so it is reset both before and after a test.
class AdsPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        Resources::SetRoot(std::string(KAGI_SOURCE_DIR) + "/assets");
        RegisterEngineTypes();
        sdk::AdSdk::Reset();
        BackendOptions options;
        options.headless = true;
        backend = CreateBackend(options);
        ASSERT_NE(backend, nullptr);
        engine = std::make_unique<Engine>(backend->GetDevice());
        ui = std::make_shared<UiSystem>();
        engine->AddSystem(ui);
        sdk::AdSdkSystem::Install(*engine);

        // The game beneath: one full-screen button.
        GameObject& canvas = world().CreateObject("GameCanvas");
        canvas.AddComponent<Canvas>();
        GameObject& button = world().CreateObject("GameButton", &canvas);
        button.AddComponent<RectTransform>().Stretch();
        button.AddComponent<Image>();
        button.AddComponent<Button>().onClickActions.push_back([this] { ++gameClicks; });
    }
    // The engine was built on the backend's device, so it has to go first.
    void TearDown() override {
        engine.reset();
        backend.reset();
        sdk::AdSdk::Reset();
    }

    World& world() { return engine->GetWorld(); }
    void RunFor(double seconds) { engine->RunFrames(FramesIn(seconds, Engine::FIXED_STEP)); }
    // Press and release each get a frame of their own, so the UI sees two separate states and the
    // click has been handled when this returns.
    void Tap(Vec2 point) {
        engine->InjectInput({InputEventType::PointerDown, point, 0});
        engine->RunFrames(1);
        engine->InjectInput({InputEventType::PointerUp, point, 0});
        engine->RunFrames(1);
    }
    // Looked up anew on each call, and null once the panel is gone. A pointer kept from an earlier
    // call must not be used after the ad closes.
    GameObject* Panel() { return world().FindObject(UiAdPresenter::PANEL_NAME); }
    std::string TextOf(const char* path) {
        GameObject* object = Panel() ? Panel()->Find(path) : nullptr;
        Text* text = object ? object->GetComponent<Text>() : nullptr;
        return text ? text->text : "<none>";
    }
    /// Loads and shows a rewarded ad; returns once it is on screen.
    std::shared_ptr<sdk::RewardedAd> ShowRewarded() {
        auto ad = sdk::RewardedAd::Create("ca-app-pub-3940256099942544/5224354917");
        // A weak capture: the ad holds its handlers, so a strong one would keep it alive forever.
        ad->Loaded += [weak = std::weak_ptr<sdk::RewardedAd>(ad)] {
            if (auto shown = weak.lock()) shown->Show();
        };
        ad->UserEarnedReward += recorder.Recorder("reward");
        ad->Closed += recorder.Recorder("closed");
        ad->Load(sdk::AdRequest{});
        // The load takes one second. The remaining 0.1 s lets the Loaded handler call Show and the
        // panel appear, while the countdown still reads 5.
        RunFor(1.1);
        return ad;
    }
    Vec2 CentreOf(GameObject& object) {
        const Rect r = RectTransform::RectOf(object);
        return {r.x + r.w / 2, r.y + r.h / 2};
    }

    std::unique_ptr<Backend> backend;
    std::unique_ptr<Engine> engine;
    std::shared_ptr<UiSystem> ui;
    AdsRecorder recorder;
    int gameClicks = 0;
};

TEST_F(AdsPanelTest, RewardedPanelShowsTheHouseAdTheMarkACountdownThenTheCloseButton) {
    auto ad = ShowRewarded();
    GameObject* panel = Panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->Persistent());
    ASSERT_NE(panel->GetComponent<Canvas>(), nullptr);
    EXPECT_EQ(panel->GetComponent<Canvas>()->sortingOrder, UiAdPresenter::PANEL_SORTING_ORDER);
    Image* picture = panel->Find("Picture")->GetComponent<Image>();
    ASSERT_TRUE(picture->sprite);
    EXPECT_EQ(picture->sprite.path, "Sprites/Ads/house_ad");
    EXPECT_EQ(TextOf("Mark/Label"), "広告");
    EXPECT_EQ(TextOf("Countdown"), "報酬獲得まで あと 5 秒");
    // Find also returns inactive objects: the button is there from the start and merely hidden.
    EXPECT_FALSE(panel->Find("Close")->ActiveSelf());

    // About 0.1 s of the countdown had already passed. After 1.0 s more some 3.9 s are left, shown
    // as 4; after another 4.0 s the five seconds are over and the reward is due.
    RunFor(1.0);
    EXPECT_EQ(TextOf("Countdown"), "報酬獲得まで あと 4 秒");
    RunFor(4.0);
    EXPECT_EQ(recorder.Events(), std::vector<std::string>{"reward"});
    EXPECT_EQ(TextOf("Countdown"), "報酬を獲得しました");
    GameObject* close = panel->Find("Close");
    ASSERT_TRUE(close->ActiveSelf());
    EXPECT_EQ(TextOf("Close/Label"), "閉じる");

    // `panel` and `close` are dangling after this tap, so the checks below go through Panel()
    // again.
    Tap(CentreOf(*close));
    EXPECT_EQ(Panel(), nullptr);
    EXPECT_EQ(recorder.Events(), (std::vector<std::string>{"reward", "closed"}));
    EXPECT_EQ(gameClicks, 0) << "the close tap reached the game";
}

TEST_F(AdsPanelTest, PanelSwallowsTouchesMeantForTheGameBeneath) {
    // Without this first click an unchanged count at the end would prove nothing, since the button
    // might not react at all.
    Tap({540, 960});
    ASSERT_EQ(gameClicks, 1) << "the game button works without an ad";
    auto ad = ShowRewarded();
    ASSERT_NE(Panel(), nullptr);
    // The middle and points near two opposite corners. Three taps take six frames, far less than
    // the countdown, so the ad is still up for each of them.
    for (Vec2 point : {Vec2{540, 960}, Vec2{20, 20}, Vec2{1060, 1900}}) {
        GameObject* hit = ui->Input().HitTest(*engine, point);
        ASSERT_NE(hit, nullptr);
        EXPECT_EQ(Canvas::RootOf(*hit)->gameObject().name, UiAdPresenter::PANEL_NAME);
        Tap(point);
    }
    EXPECT_EQ(gameClicks, 1);
}

TEST_F(AdsPanelTest, InterstitialPanelCanBeClosedAtOnceAndShowsNoCountdown) {
    auto ad = sdk::InterstitialAd::Create("ca-app-pub-3940256099942544/1033173712");
    ad->Closed += recorder.Recorder("closed");
    ad->Load(sdk::AdRequest{});
    RunFor(1.1);
    ad->Show();
    engine->RunFrames(1);
    ASSERT_NE(Panel(), nullptr);
    EXPECT_EQ(TextOf("Countdown"), "");
    ASSERT_TRUE(Panel()->Find("Close")->ActiveSelf());
    Tap(CentreOf(*Panel()->Find("Close")));
    EXPECT_EQ(Panel(), nullptr);
    EXPECT_EQ(recorder.Events(), std::vector<std::string>{"closed"});
}

TEST_F(AdsPanelTest, APanelRemovedByTheGameCountsAsClosed) {
    auto ad = ShowRewarded();
    ASSERT_NE(Panel(), nullptr);
    // Removed during the countdown, behind the SDK's back. The SDK has to notice the loss, give up
    // the shown ad and report a close with no reward before it.
    world().Destroy(Panel());
    engine->RunFrames(2);
    EXPECT_FALSE(sdk::AdSdk::Shown());
    EXPECT_EQ(recorder.Events(), std::vector<std::string>{"closed"});
}

TEST_F(AdsPanelTest, DriverCommandsSetTheModeLookAtAndCloseTheShownAd) {
    Driver driver(*engine);
    sdk::InstallAdsDriverCommands(driver);
    // RunLine returns an empty string on success and the reason otherwise, so the comparisons
    // below check both outcome and wording.
    EXPECT_EQ(driver.RunLine("ads slow"), "");
    EXPECT_EQ(sdk::AdSdk::Mode(), sdk::AdsMode::Slow);
    EXPECT_NE(driver.RunLine("ads sometimes"), "");
    // Back to fill, because ShowRewarded waits just 1.1 s and a slow load would not be finished by
    // then.
    EXPECT_EQ(driver.RunLine("ads fill"), "");
    EXPECT_EQ(driver.RunLine("expect-ad none"), "");
    EXPECT_EQ(driver.RunLine("ad-close"), "no ad is on screen");

    auto ad = ShowRewarded();
    EXPECT_EQ(driver.RunLine("expect-ad rewarded"), "");
    EXPECT_EQ(driver.RunLine("expect-ad interstitial"), "the ad on screen is rewarded, not interstitial");
    EXPECT_EQ(driver.RunLine("expect-ad closable"), "the rewarded ad cannot be closed yet");
    EXPECT_EQ(driver.RunLine("ad-close"), "the ad cannot be closed yet");
    // Runs the game on past the countdown, which turns the two refusals above into successes.
    EXPECT_EQ(driver.RunLine("wait 5"), "");
    EXPECT_EQ(driver.RunLine("expect-ad closable"), "");
    EXPECT_EQ(driver.RunLine("ad-close"), "");
    // The close is carried out by the frame that follows the command.
    EXPECT_EQ(driver.RunLine("frames 1"), "");
    EXPECT_EQ(driver.RunLine("expect-ad none"), "");
    EXPECT_EQ(recorder.Events(), (std::vector<std::string>{"reward", "closed"}));
    EXPECT_EQ(driver.RunLine("expect-banner 0"), "");
}

// Drawn for real (a renderer that draws every frame): the house ad's
// picture is made while the ad loads, so the panel's first frame only draws
// it, at one texel per canvas unit at most.
class AdsPanelAheadTest : public UiFixture {
protected:
    void SetUp() override {
        Resources::SetRoot(std::string(KAGI_SOURCE_DIR) + "/assets");
        sdk::AdSdk::Reset();
        // Half of the 1080 x 1920 canvas in each direction, so sizes on the surface are half their
        // canvas units.
        renderer.size = {540, 960};
        sdk::AdSdkSystem::Install(*engine);
    }
    void TearDown() override {
        engine.reset();
        sdk::AdSdk::Reset();
    }
};

TEST_F(AdsPanelAheadTest, ThePictureIsMadeWhileTheAdLoadsAndDrawnUnenlarged) {
    auto ad = sdk::InterstitialAd::Create("ca-app-pub-3940256099942544/1033173712");
    ad->Load(sdk::AdRequest{});
    // The picture's decode runs on a worker, in real time: frames (of the
    // one second the load takes) until it is made.
    int frames = 0;
    // `frames` ends up as the number of frames actually run, which the rest of the load is
    // reckoned from. Fifty rounds of 20 ms give the worker about a second of real time.
    for (; frames < 50 && renderer.loads == 0; ++frames) {
        engine->RunFrames(1);
        // Sleeping passes real time for the worker but no game time, so the ad's load does not
        // move on meanwhile.
        if (renderer.loads == 0) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_EQ(renderer.loads, 1) << "the picture is made while the ad loads";
    // Tops the run up to 1.1 s of game time in total: if the picture took 3 frames, the full count
    // less 3 is left.
    engine->RunFrames(FramesIn(1.1, Engine::FIXED_STEP) - frames);
    ASSERT_TRUE(ad->IsLoaded());
    ad->Show();
    engine->RunFrames(2);
    ASSERT_NE(world().FindObject(UiAdPresenter::PANEL_NAME), nullptr);
    EXPECT_EQ(renderer.loads, 1) << "the panel's first frame only draws";
    // 900 x 1300 canvas units, at the half scale of a 540 x 960 surface.
    int pictures = 0;
    for (const auto& call : renderer.lastFrame) {
        // Skips draws that are not textures and textures narrower than 200, which leaves the large
        // picture at 450.
        if (call.kind != RecordingRenderer::Call::Kind::Texture || call.dst.w < 200) continue;
        ++pictures;
        EXPECT_FLOAT_EQ(call.dst.w, 450.0f);
        EXPECT_FLOAT_EQ(call.dst.h, 650.0f);
    }
    // Guards the loop above, whose size checks would pass unnoticed if no call matched.
    EXPECT_EQ(pictures, 1);
}

}  // namespace
}  // namespace kagi::test
