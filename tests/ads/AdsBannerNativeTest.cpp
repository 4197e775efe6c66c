// Banner and native ad components on the stand-in: where the banner goes
// and for which unit, replacing and releasing it, and how native ad slots
// fill (or keep their values) and reach the objects that display them.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "ads/AdManager.h"
#include "ads/AdsComponentFixture.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "sdk/ads/AdPresenter.h"
#include "sdk/ads/AdRuntime.h"

namespace kagi::test {
namespace {

using Lines = std::vector<std::string>;

using AdsBannerNativeTest = AdsComponentFixture;

TEST_F(AdsBannerNativeTest, DefaultBannerIsFullWidthAtTheBottomForTheChosenUnit) {
    // Both passes share one engine, so each must remove its banner before the next one counts
    // banners.
    for (bool isTest : {false, true}) {
        auto& banner = AddAd<AdMobAdaptiveBanner>("Banner");
        banner.IsTest = isTest;
        RunFor(1.5);
        const auto banners = sdk::AdSdk::Banners();
        // An ASSERT, because the lines below index banners[0] and must not run on an empty list.
        ASSERT_EQ(banners.size(), 1u);
        EXPECT_EQ(banners[0].unitId, isTest ? TEST_UNIT : "live-Banner");
        EXPECT_EQ(banners[0].position, sdk::AdPosition::Bottom);
        EXPECT_EQ(banners[0].size, sdk::AdSize::CurrentOrientationAnchoredAdaptive(sdk::AdSize::FULL_WIDTH));
        EXPECT_EQ(banners[0].size.width, sdk::AdSize::SCREEN_WIDTH);
        world().Destroy(&banner.gameObject());
        Frames(2);
        EXPECT_TRUE(sdk::AdSdk::Banners().empty()) << "destroying the component releases the banner";
    }
    // One line from each pass: the unit chosen makes no difference to what is logged.
    EXPECT_EQ(AdLog(), (Lines{"HandleAdLoaded event received", "HandleAdLoaded event received"}));
}

TEST_F(AdsBannerNativeTest, RequestingABannerAgainDestroysTheFirstBeforeTheNext) {
    auto& banner = AddAd<AdMobAdaptiveBanner>("Banner");
    banner.AdPosition = sdk::AdPosition::Top;
    RunFor(1.5);
    // Keeps the first view reachable after the component has replaced it, so that its state can
    // still be asked for.
    auto first = banner.bannerView;
    ASSERT_EQ(sdk::AdSdk::Banners().size(), 1u);
    banner.RequestBanner();
    // Checked before another frame runs: the old view goes within RequestBanner itself, not when
    // the new one has loaded.
    EXPECT_TRUE(first->IsDestroyed());
    RunFor(1.5);
    const auto banners = sdk::AdSdk::Banners();
    ASSERT_EQ(banners.size(), 1u);
    // A count of one would also fit a surviving first banner; the id shows that it is the new one.
    EXPECT_EQ(banners[0].id, banner.bannerView->Id());
    EXPECT_EQ(banners[0].position, sdk::AdPosition::Top);
}

TEST_F(AdsBannerNativeTest, FailedBannerOnlyLogs) {
    // The mode is set before the component's first frame, so its very first request is the one
    // that fails.
    sdk::AdSdk::SetMode(sdk::AdsMode::Fail);
    AddAd<AdMobAdaptiveBanner>("Banner");
    RunFor(1.5);
    EXPECT_TRUE(sdk::AdSdk::Banners().empty());
    EXPECT_EQ(AdLog(), Lines{"HandleFailedToReceiveAd event received with message: No fill."});
}

// Builds a slot that has not been loaded. The key also names the unit, so "title" gives
// "live-title"; a shortText serves as a preset that shows whether a load has overwritten it.
AdMobNativeAd Slot(const std::string& key, const std::string& shortText = "") {
    AdMobNativeAd slot;
    slot.Key = key;
    slot.AdMobUnitId = {"", "live-" + key};
    slot.ShortText = shortText;
    return slot;
}

// A native ad object on a new root `name` showing slot `key`, with its two labels and picture.
AdMobNativeAdObject& MakeNativeAdObject(World& world, const char* name, const std::string& key) {
    // The labels and the picture are children of the display object. Everything is linked before a
    // frame runs, because the display reads its slot when it starts.
    GameObject& object = world.CreateObject(name);
    auto& display = object.AddComponent<AdMobNativeAdObject>();
    display.key = key;
    display.PRText = &world.CreateObject("PR", &object).AddComponent<Text>();
    display.ShortText = &world.CreateObject("Short", &object).AddComponent<Text>();
    display.AdImage = &world.CreateObject("Image", &object).AddComponent<RawImage>();
    return display;
}

TEST_F(AdsBannerNativeTest, NativeSlotsLoadTheirHeadlinePictureAndMarkAndAreFoundByFirstKey) {
    auto& loader = world().CreateObject("NativeAdLoader").AddComponent<AdMobNativeAdLoader>();
    // Filled before the first frame, so that the loader finds the slots when it starts. Two of
    // them share a key on purpose.
    loader.NativeAds = {Slot("title", "first"), Slot("title", "second"), Slot("ending")};
    // Points into the loader's vector, so NativeAds must not be resized while slot is in use. The
    // lookup works before anything has loaded.
    AdMobNativeAd* slot = AdManager::Instance().GetNativeAdByKey("title");
    ASSERT_EQ(slot, &loader.NativeAds[0]);
    EXPECT_EQ(AdManager::Instance().GetNativeAdByKey("Title"), nullptr) << "keys compare exactly";
    RunFor(1.5);
    EXPECT_TRUE(slot->IsLoaded());
    EXPECT_EQ(slot->PRText, "PR");
    // The loaded headline has replaced the preset "first".
    EXPECT_EQ(slot->ShortText, sdk::NativeAd::HouseAd()->Headline());
    EXPECT_EQ(slot->ImageTexture.path, sdk::HOUSE_AD_PICTURE);
    EXPECT_TRUE(slot->ImageTexture);
    // Loading alone does not mark a slot as shown; that takes a display object, and there is none
    // here.
    EXPECT_FALSE(slot->IsShow);
    // Parentheses make this three copies of the line, one per slot: the second "title" slot loads
    // too, although the lookup never returns it.
    EXPECT_EQ(AdLog(), Lines(3, "HandleUnifiedNativeAdLoaded"));
}

TEST_F(AdsBannerNativeTest, NativeAdWithoutPicturesKeepsTheSlotsEarlierPicture) {
    AdMobNativeAd slot = Slot("title");
    // The handler is called directly, without a loader or a frame. The ad has a headline, but its
    // other texts and its picture list are empty.
    slot.HandleUnifiedNativeAdLoaded(sdk::NativeAd::Make({"headline", "", "", "", "", {}}));
    EXPECT_EQ(slot.PRText, "PR");
    EXPECT_EQ(slot.ShortText, "headline");
    EXPECT_FALSE(slot.ImageTexture) << "none for a fresh slot";
}

TEST_F(AdsBannerNativeTest, FailedNativeLoadKeepsTheSlotsValuesAndLogsTheMessage) {
    sdk::AdSdk::SetMode(sdk::AdsMode::Fail);
    auto& loader = world().CreateObject("NativeAdLoader").AddComponent<AdMobNativeAdLoader>();
    // The preset makes an unwanted overwrite visible: it would no longer read "preset" after the
    // failure.
    loader.NativeAds = {Slot("title", "preset")};
    RunFor(1.5);
    const AdMobNativeAd& slot = loader.NativeAds[0];
    EXPECT_FALSE(slot.IsLoaded());
    EXPECT_EQ(slot.ShortText, "preset");
    // The mark is written by a successful load only, so it is still empty here.
    EXPECT_EQ(slot.PRText, "");
    // A failure logs two lines, the handler's name and then the message.
    EXPECT_EQ(AdLog(), (Lines{"HandleOnAdFailedToLoad", "No fill."}));
}

TEST_F(AdsBannerNativeTest, NativeAdObjectShowsWhatItsSlotHeldWhenItStarted) {
    auto& loader = world().CreateObject("NativeAdLoader").AddComponent<AdMobNativeAdLoader>();
    loader.NativeAds = {Slot("title")};
    auto makeObject = [&](const char* name) -> AdMobNativeAdObject& {
        return MakeNativeAdObject(world(), name, "title");
    };
    auto& early = makeObject("Early");
    Frames();  // starts together with the loader, before any ad has loaded
    RunFor(1.5);
    // The display copied an empty slot when it started. The ad that loaded later is in the slot by
    // now, yet the display is not refreshed.
    EXPECT_EQ(early.PRText->text, "");
    EXPECT_EQ(early.ShortText->text, "");
    EXPECT_FALSE(early.AdImage->texture);
    // Reading a slot that holds no ad does not count as showing it.
    EXPECT_FALSE(loader.NativeAds[0].IsShow);

    // Same key and same slot as before; only the time of starting differs, and now the ad is there
    // to copy.
    auto& late = makeObject("Late");
    Frames();
    EXPECT_EQ(late.PRText->text, "PR");
    EXPECT_EQ(late.ShortText->text, sdk::NativeAd::HouseAd()->Headline());
    EXPECT_EQ(late.AdImage->texture.path, sdk::HOUSE_AD_PICTURE);
    EXPECT_TRUE(loader.NativeAds[0].IsShow);
    // The display has also registered its own object with the ad as the one that shows its icon.
    EXPECT_EQ(loader.NativeAds[0].NativeAd->IconImageObject(), &late.gameObject());
}

TEST_F(AdsBannerNativeTest, NativeAdObjectWithoutItsSlotHidesItsPanel) {
    struct Case {
        const char* why;
        bool withLoader;
        const char* key;
    };
    // The first case differs from the slot's key only in its capital letter; the second has the
    // right key but nothing to look it up in.
    for (const Case c :
         {Case{"no slot of that key", true, "Ending"}, Case{"no loader in the scene", false, "ending"}}) {
        SCOPED_TRACE(c.why);
        GameObject* loaderObject = nullptr;
        if (c.withLoader) {
            loaderObject = &world().CreateObject("NativeAdLoader");
            loaderObject->AddComponent<AdMobNativeAdLoader>().NativeAds = {Slot("ending", "preset")};
        }
        auto& display = MakeNativeAdObject(world(), "Panel", c.key);
        // A marker text: if the display wrote to its label before hiding, this would be lost.
        display.ShortText->text = "scene data";
        Frames();
        EXPECT_FALSE(display.gameObject().ActiveSelf());
        EXPECT_EQ(display.ShortText->text, "scene data");
        // The loader goes as well, since the second case relies on there being none left from the
        // first.
        world().Destroy(&display.gameObject());
        if (loaderObject) world().Destroy(loaderObject);
        Frames();
    }
}

TEST_F(AdsBannerNativeTest, DestroyingTheLoaderReleasesItsNativeAdsAndDropsReportsStillArriving) {
    auto& loader = world().CreateObject("NativeAdLoader").AddComponent<AdMobNativeAdLoader>();
    loader.NativeAds = {Slot("ending")};
    RunFor(1.5);
    // A shared pointer of the test's own keeps the ad object alive after its slot has gone, so
    // that IsDestroyed can be asked below.
    const std::shared_ptr<sdk::NativeAd> loaded = loader.NativeAds[0].NativeAd;
    ASSERT_NE(loaded, nullptr);
    // Leaves one ad loaded and one request under way at the moment of destruction, which covers
    // both kinds of clean-up.
    loader.NativeAds[0].RequestNativeAd();  // its report lands after the loader has gone
    world().Destroy(&loader.gameObject());
    Frames();
    EXPECT_TRUE(loaded->IsDestroyed());
    RunFor(1.5);
    // The single line is from the first load; a second one would mean that the late report had
    // still been handled.
    EXPECT_EQ(AdLog(), Lines{"HandleUnifiedNativeAdLoaded"}) << "the late report reaches nobody";
}

// The banner and a native slot through a whole load in every mode: when
// each lands, the log lines and their order, and what an object started
// afterwards shows.
struct BannerNativeMode {
    const char* name;
    sdk::AdsMode mode;
    double loadSeconds;  ///< < 0: never reports
    bool fills;
};

// GoogleTest finds this by its name and prints the mode's name for a parameter instead of its raw
// bytes.
void PrintTo(const BannerNativeMode& c, std::ostream* os) { *os << c.name; }

// The fixture already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class AdsBannerNativeModesTest : public AdsComponentFixture, public ::testing::WithParamInterface<BannerNativeMode> {};

TEST_P(AdsBannerNativeModesTest, BannerAndNativeSlotLoadOrFailAndLogInOrder) {
    const BannerNativeMode& c = GetParam();
    sdk::AdSdk::SetMode(c.mode);
    AddAd<AdMobAdaptiveBanner>("Banner");
    auto& loader = world().CreateObject("NativeAdLoader").AddComponent<AdMobNativeAdLoader>();
    loader.NativeAds = {Slot("ending", "preset")};
    // A silent mode has no moment of landing, so the load timeout stands in for it and the log
    // must stay empty past that point too.
    const double settle = c.loadSeconds < 0 ? sdk::AdSdk::LOAD_TIMEOUT_SECONDS : c.loadSeconds;
    // Brackets the landing: nothing may have happened 0.1 s before it, and everything must have
    // happened 0.1 s after it (-0.1 + 0.2).
    RunFor(settle - 0.1);
    EXPECT_TRUE(AdLog().empty());
    EXPECT_TRUE(sdk::AdSdk::Banners().empty());
    RunFor(0.2);

    // Stays empty for the silent mode, as neither condition holds for a negative loadSeconds. In
    // the other modes the banner's line comes before the slot's, the order in which the two were
    // created.
    Lines expected;
    if (c.loadSeconds >= 0 && c.fills) expected = {"HandleAdLoaded event received", "HandleUnifiedNativeAdLoaded"};
    if (c.loadSeconds >= 0 && !c.fills) {
        expected = {"HandleFailedToReceiveAd event received with message: No fill.", "HandleOnAdFailedToLoad",
                    "No fill."};
    }
    EXPECT_EQ(AdLog(), expected);
    EXPECT_EQ(sdk::AdSdk::Banners().size(), c.loadSeconds >= 0 && c.fills ? 1u : 0u);

    // Created only after the outcome is settled, so it starts with the slot's final values.
    auto& display = MakeNativeAdObject(world(), "Panel", "ending");
    Frames();
    // The panel stays up even after a failed load: hiding depends on the slot being missing, not
    // on its being empty.
    EXPECT_TRUE(display.gameObject().ActiveSelf());
    const bool loaded = c.loadSeconds >= 0 && c.fills;
    EXPECT_EQ(display.PRText->text, loaded ? "PR" : "");
    EXPECT_EQ(display.ShortText->text, loaded ? sdk::NativeAd::HouseAd()->Headline() : "preset");
    EXPECT_EQ(static_cast<bool>(display.AdImage->texture), loaded);
    EXPECT_EQ(loader.NativeAds[0].IsShow, loaded);
}

// The noreward mode is expected to fill like fill does, since neither kind of ad here gives a
// reward. The last argument names each test after its mode, so names must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Modes, AdsBannerNativeModesTest,
    ::testing::Values(BannerNativeMode{"fill", sdk::AdsMode::Fill, sdk::AdRuntime::LOAD_SECONDS, true},
                      BannerNativeMode{"fail", sdk::AdsMode::Fail, sdk::AdRuntime::LOAD_SECONDS, false},
                      BannerNativeMode{"slow", sdk::AdsMode::Slow, sdk::AdRuntime::SLOW_LOAD_SECONDS, true},
                      BannerNativeMode{"noreward", sdk::AdsMode::NoReward, sdk::AdRuntime::LOAD_SECONDS, true},
                      BannerNativeMode{"silent", sdk::AdsMode::Silent, -1.0, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kagi::test
