// The facade's and the full-screen components' edge cases: missing objects
// drop calls, a second load replaces the callback while the first ad stays
// subscribed, showing before a load shows nothing, the test unit is chosen
// by IsTest, reports for a destroyed component do nothing, and the unit ids
// come from scene data.
#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <string>
#include <vector>

#include "ads/AdManager.h"
#include "ads/AdsComponentFixture.h"
#include "engine/scene/SceneBuilder.h"

namespace kagi::test {
namespace {

using Lines = std::vector<std::string>;

using AdsFacadeEdgeTest = AdsComponentFixture;

TEST_F(AdsFacadeEdgeTest, CallsForAMissingInactiveOrEmptyAdObjectAreDropped) {
    // Every callback in this test adds to the same counter, so a single zero at the end covers all
    // the calls.
    std::atomic<int> calls{0};
    auto count = [&](bool, const auto&) { ++calls; };
    // No objects at all.
    AdManager::Instance().LoadInterstitialAd(count);
    AdManager::Instance().LoadRewardedVideo(count);
    AdManager::Instance().LoadRewardedInterstitial(count);
    // An inactive interstitial object, and a rewarded object without its component.
    AddAd<AdMobInterstitialAd>("InterstitialAd").gameObject().SetActive(false);
    // The right name but no component: finding the object is not enough for a call to go through.
    world().CreateObject("RewardedAd");
    AdManager::Instance().LoadInterstitialAd(count);
    AdManager::Instance().LoadRewardedVideo(count);
    AdManager::Instance().ShowInterstitialAd();
    AdManager::Instance().ShowRewardedVideo([&] { ++calls; });
    // With no loader in the scene the lookup gives null instead of failing.
    EXPECT_EQ(AdManager::Instance().GetNativeAdByKey("any"), nullptr);
    // Time for a load to land, so that a request that had slipped through would show up in the
    // counter or the log.
    RunFor(3.0);
    EXPECT_EQ(calls.load(), 0);
    EXPECT_TRUE(AdLog().empty());
    EXPECT_FALSE(sdk::AdSdk::Shown());
}

TEST_F(AdsFacadeEdgeTest, SecondRewardedLoadBeforeTheFirstReportsCallsOnlyTheSecondCallbackTwice) {
    AddAd<AdMobRewardedAd>("RewardedAd");
    AdManager::Instance().LoadRewardedVideo([&](bool, const auto&) { recorder.Add("a"); });
    // Few enough frames that the first load is still under way when the second is requested.
    Frames(10);
    AdManager::Instance().LoadRewardedVideo([&](bool loaded, const auto&) { recorder.Add(loaded ? "b" : "b failed"); });
    RunFor(2.0);
    // Both ads report, and both reports go through the one callback that the component holds by
    // then, so "a" is never recorded.
    EXPECT_EQ(recorder.Events(), (Lines{"b", "b"}));
    // Two requests, then two reports. The unit id follows "LoadAd" without a space.
    EXPECT_EQ(AdLog(),
              (Lines{"DEBUG:LoadAdlive-RewardedAd", "DEBUG:LoadAdlive-RewardedAd",
                     "DEBUG:HandleRewardedAdLoaded event received", "DEBUG:HandleRewardedAdLoaded event received"}));
}

TEST_F(AdsFacadeEdgeTest, InterstitialShownBeforeItHasLoadedShowsNothing) {
    auto& component = AddAd<AdMobInterstitialAd>("InterstitialAd");
    AdManager::Instance().ShowInterstitialAd();  // nothing held yet
    AdManager::Instance().LoadInterstitialAd([&](bool, const auto&) { recorder.Add("loaded"); });
    Frames(30);
    AdManager::Instance().ShowInterstitialAd();  // held, still loading
    // Long enough for the load to finish. The earlier show calls are not kept for later, so
    // nothing appears once the ad is ready.
    RunFor(1.0);
    EXPECT_EQ(recorder.Events(), Lines{"loaded"});
    EXPECT_FALSE(sdk::AdSdk::Shown());
    EXPECT_EQ(AdLog(), Lines{"HandleAdLoaded event received"});
    EXPECT_TRUE(component.interstitial->IsLoaded()) << "it can still be shown";
}

TEST_F(AdsFacadeEdgeTest, IsTestPicksTheAndroidIdOfTheTestUnit) {
    struct Case {
        bool isTest;
        std::string unit;
    };
    for (const Case& c : {Case{false, "live-RewardedAd"}, Case{true, TEST_UNIT}}) {
        auto& component = AddAd<AdMobRewardedAd>("RewardedAd");
        component.IsTest = c.isTest;
        // UnitId follows IsTest at once, before any request or frame.
        EXPECT_EQ(component.UnitId(), c.unit);
        // The log grows over both passes, so this count is the index of the first line that this
        // pass writes.
        const std::size_t before = AdLog().size();
        // A null callback is accepted. The ad object exists and the request is logged as soon as
        // the call returns, so no frame is needed before the checks.
        AdManager::Instance().LoadRewardedVideo(nullptr);
        ASSERT_NE(component.rewardedAd, nullptr);
        EXPECT_EQ(component.rewardedAd->UnitId(), c.unit);
        EXPECT_EQ(AdLog().at(before), "DEBUG:LoadAd" + c.unit);
        // Removes this pass's object, so that the next pass's "RewardedAd" is the only one of that
        // name.
        world().Destroy(&component.gameObject());
        Frames();
    }
}

TEST_F(AdsFacadeEdgeTest, ReportsForADestroyedComponentDoNothing) {
    auto& rewarded = AddAd<AdMobRewardedAd>("RewardedAd");
    auto& interstitial = AddAd<AdMobInterstitialAd>("InterstitialAd");
    AdManager::Instance().LoadRewardedVideo([&](bool, const auto&) { recorder.Add("rewarded"); });
    AdManager::Instance().LoadInterstitialAd([&](bool, const auto&) { recorder.Add("interstitial"); });
    // A copy of the pointer, so that the ad can be examined after its component has gone.
    auto sdkInterstitial = interstitial.interstitial;
    // Destroyed with both loads under way and no frame in between, so both reports arrive too
    // late.
    world().Destroy(&rewarded.gameObject());
    world().Destroy(&interstitial.gameObject());
    RunFor(2.0);
    EXPECT_TRUE(recorder.Events().empty());
    // This line was written by the request itself, before the destruction; neither report has
    // added one.
    EXPECT_EQ(AdLog(), Lines{"DEBUG:LoadAdlive-RewardedAd"});
    EXPECT_TRUE(sdkInterstitial->IsDestroyed()) << "the component releases its interstitial";
}

TEST_F(AdsFacadeEdgeTest, RewardedAdThatFailsToShowCallsNoRewardButItsClosedCallback) {
    auto& component = AddAd<AdMobRewardedAd>("RewardedAd");
    AdManager::Instance().LoadRewardedVideo(nullptr);
    RunFor(1.5);
    AdManager::Instance().ShowRewardedVideo(recorder.Recorder("reward"), recorder.Recorder("closed"));
    Frames();
    ASSERT_TRUE(sdk::AdSdk::Shown());
    // The same ad is asked for again while it is on screen, which is what makes this show fail.
    AdManager::Instance().ShowRewardedVideo(recorder.Recorder("reward again"), recorder.Recorder("closed again"));
    Frames();
    // The failed show calls its own closed callback and no reward. The first show's callbacks stay
    // silent, because that ad is still open.
    EXPECT_EQ(recorder.Events(), Lines{"closed again"});
    EXPECT_EQ(AdLog().back(),
              "DEBUG:HandleRewardedAdFailedToShow event received with message: The ad has already been shown.");
    // A failed show does not make the component drop its ad.
    EXPECT_NE(component.rewardedAd, nullptr);
}

TEST_F(AdsFacadeEdgeTest, UnitIdsComeFromSceneData) {
    // AdMobTestId leaves out iOS on purpose, to see what a missing platform becomes.
    const nlohmann::json data = nlohmann::json::parse(R"({
        "name": "RewardedAd",
        "components": [ { "type": "AdMobRewardedAd",
                          "AdMobUnitId": {"iOS": "ios-live", "Android": "android-live"},
                          "AdMobTestId": {"Android": "android-test"},
                          "IsTest": true } ] })");
    GameObject* object = SceneBuilder::Instantiate(world(), data, "test template");
    ASSERT_NE(object, nullptr);
    auto* ad = object->GetComponent<AdMobRewardedAd>();
    ASSERT_NE(ad, nullptr);
    EXPECT_EQ(ad->AdMobUnitId, (AdMobUnitId{"ios-live", "android-live"}));
    // The missing iOS id reads as an empty string, and the Android id beside it is still taken.
    EXPECT_EQ(ad->AdMobTestId, (AdMobUnitId{"", "android-test"}));
    EXPECT_EQ(ad->UnitId(), "android-test");

    // Two kinds of bad data: a plain string where an object belongs, and an object whose Android
    // id is a number.
    for (const char* bad : {R"("just text")", R"({"Android": 5})"}) {
        const std::size_t from = Log::Count();
        nlohmann::json wrong = data;
        wrong["components"][0]["AdMobUnitId"] = nlohmann::json::parse(bad);
        // A bad field does not stop the object from being built. The log names both the field and
        // the template, so the faulty data can be found.
        ASSERT_NE(SceneBuilder::Instantiate(world(), wrong, "bad template"), nullptr);
        EXPECT_TRUE(Log::ContainsSince(from, "AdMobUnitId")) << bad;
        EXPECT_TRUE(Log::ContainsSince(from, "bad template")) << bad;
    }
}

}  // namespace
}  // namespace kagi::test
