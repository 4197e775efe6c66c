// Banner and native ad components on the stand-in: where the banner goes
// and for which unit, replacing and releasing it, and how native ad slots
// fill (or keep their values) and reach the objects that display them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/AdManager.h"
#include "ads/AdsComponentFixture.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "sdk/ads/AdPresenter.h"

namespace kagi::test {
namespace {

using Lines = std::vector<std::string>;

using AdsBannerNativeTest = AdsComponentFixture;

TEST_F(AdsBannerNativeTest, DefaultBannerIsFullWidthAtTheBottomForTheChosenUnit) {
    for (bool isTest : {false, true}) {
        auto& banner = AddAd<AdMobAdaptiveBanner>("Banner");
        banner.IsTest = isTest;
        RunFor(1.5);
        const auto banners = sdk::AdSdk::Banners();
        ASSERT_EQ(banners.size(), 1u);
        EXPECT_EQ(banners[0].unitId, isTest ? TEST_UNIT : "live-Banner");
        EXPECT_EQ(banners[0].position, sdk::AdPosition::Bottom);
        EXPECT_EQ(banners[0].size, sdk::AdSize::CurrentOrientationAnchoredAdaptive(sdk::AdSize::FULL_WIDTH));
        EXPECT_EQ(banners[0].size.width, sdk::AdSize::SCREEN_WIDTH);
        world().Destroy(&banner.gameObject());
        Frames(2);
        EXPECT_TRUE(sdk::AdSdk::Banners().empty()) << "destroying the component releases the banner";
    }
    EXPECT_EQ(AdLog(), (Lines{"HandleAdLoaded event received", "HandleAdLoaded event received"}));
}

TEST_F(AdsBannerNativeTest, RequestingABannerAgainDestroysTheFirstBeforeTheNext) {
    auto& banner = AddAd<AdMobAdaptiveBanner>("Banner");
    banner.AdPosition = sdk::AdPosition::Top;
    RunFor(1.5);
    auto first = banner.bannerView;
    ASSERT_EQ(sdk::AdSdk::Banners().size(), 1u);
    banner.RequestBanner();
    EXPECT_TRUE(first->IsDestroyed());
    RunFor(1.5);
    const auto banners = sdk::AdSdk::Banners();
    ASSERT_EQ(banners.size(), 1u);
    EXPECT_EQ(banners[0].id, banner.bannerView->Id());
    EXPECT_EQ(banners[0].position, sdk::AdPosition::Top);
}

TEST_F(AdsBannerNativeTest, FailedBannerOnlyLogs) {
    sdk::AdSdk::SetMode(sdk::AdsMode::Fail);
    AddAd<AdMobAdaptiveBanner>("Banner");
    RunFor(1.5);
    EXPECT_TRUE(sdk::AdSdk::Banners().empty());
    EXPECT_EQ(AdLog(), Lines{"HandleFailedToReceiveAd event received with message: No fill."});
}

AdMobNativeAd Slot(const std::string& key, const std::string& shortText = "") {
    AdMobNativeAd slot;
    slot.Key = key;
    slot.AdMobUnitId = {"", "live-" + key};
    slot.ShortText = shortText;
    return slot;
}

TEST_F(AdsBannerNativeTest, NativeSlotsLoadTheirHeadlinePictureAndMarkAndAreFoundByFirstKey) {
    auto& loader = world().CreateObject("NativeAdLoader").AddComponent<AdMobNativeAdLoader>();
    loader.NativeAds = {Slot("title", "first"), Slot("title", "second"), Slot("ending")};
    AdMobNativeAd* slot = AdManager::Instance().GetNativeAdByKey("title");
    ASSERT_EQ(slot, &loader.NativeAds[0]);
    EXPECT_EQ(AdManager::Instance().GetNativeAdByKey("Title"), nullptr) << "keys compare exactly";
    RunFor(1.5);
    EXPECT_TRUE(slot->IsLoaded());
    EXPECT_EQ(slot->PRText, "PR");
    EXPECT_EQ(slot->ShortText, sdk::NativeAd::HouseAd()->Headline());
    EXPECT_EQ(slot->ImageTexture.path, sdk::HOUSE_AD_PICTURE);
    EXPECT_TRUE(slot->ImageTexture);
    EXPECT_FALSE(slot->IsShow);
    EXPECT_EQ(AdLog(), Lines(3, "HandleUnifiedNativeAdLoaded"));
}

TEST_F(AdsBannerNativeTest, NativeAdWithoutPicturesKeepsTheSlotsEarlierPicture) {
    AdMobNativeAd slot = Slot("title");
    slot.HandleUnifiedNativeAdLoaded(sdk::NativeAd::Make({"headline", "", "", "", "", {}}));
    EXPECT_EQ(slot.PRText, "PR");
    EXPECT_EQ(slot.ShortText, "headline");
    EXPECT_FALSE(slot.ImageTexture) << "none for a fresh slot";
}

TEST_F(AdsBannerNativeTest, FailedNativeLoadKeepsTheSlotsValuesAndLogsTheMessage) {
    sdk::AdSdk::SetMode(sdk::AdsMode::Fail);
    auto& loader = world().CreateObject("NativeAdLoader").AddComponent<AdMobNativeAdLoader>();
    loader.NativeAds = {Slot("title", "preset")};
    RunFor(1.5);
    const AdMobNativeAd& slot = loader.NativeAds[0];
    EXPECT_FALSE(slot.IsLoaded());
    EXPECT_EQ(slot.ShortText, "preset");
    EXPECT_EQ(slot.PRText, "");
    EXPECT_EQ(AdLog(), (Lines{"HandleOnAdFailedToLoad", "No fill."}));
}

TEST_F(AdsBannerNativeTest, NativeAdObjectShowsWhatItsSlotHeldWhenItStarted) {
    auto& loader = world().CreateObject("NativeAdLoader").AddComponent<AdMobNativeAdLoader>();
    loader.NativeAds = {Slot("title")};
    auto makeObject = [&](const char* name) -> AdMobNativeAdObject& {
        GameObject& object = world().CreateObject(name);
        auto& display = object.AddComponent<AdMobNativeAdObject>();
        display.key = "title";
        display.PRText = &world().CreateObject("PR", &object).AddComponent<Text>();
        display.ShortText = &world().CreateObject("Short", &object).AddComponent<Text>();
        display.AdImage = &world().CreateObject("Image", &object).AddComponent<RawImage>();
        return display;
    };
    auto& early = makeObject("Early");
    Frames();  // starts together with the loader, before any ad has loaded
    RunFor(1.5);
    EXPECT_EQ(early.PRText->text, "");
    EXPECT_EQ(early.ShortText->text, "");
    EXPECT_FALSE(early.AdImage->texture);
    EXPECT_FALSE(loader.NativeAds[0].IsShow);

    auto& late = makeObject("Late");
    Frames();
    EXPECT_EQ(late.PRText->text, "PR");
    EXPECT_EQ(late.ShortText->text, sdk::NativeAd::HouseAd()->Headline());
    EXPECT_EQ(late.AdImage->texture.path, sdk::HOUSE_AD_PICTURE);
    EXPECT_TRUE(loader.NativeAds[0].IsShow);
    EXPECT_EQ(loader.NativeAds[0].NativeAd->IconImageObject(), &late.gameObject());
}

}  // namespace
}  // namespace kagi::test
