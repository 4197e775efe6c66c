// Where the banner lands in the real scenes, as the player sees it: a
// screenshot with the banner and one of the same moment without it differ
// only inside the band left for it, and no control of the scene lies there,
// nor the text window while it shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "app/ManagerFixture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"
#include "platform/FontLocator.h"
#include "platform/ScreenshotPixels.h"
#include "screen/GameController.h"
#include "sdk/ads/AdSdk.h"
#include "sdk/ads/AdSdkSystem.h"

namespace kagi::test {
namespace {

/// Pixel rectangle [x0, x1) x [y0, y1); empty while x1 <= x0.
struct Box {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool Empty() const { return x1 <= x0 || y1 <= y0; }
    bool Inside(const Box& outer) const { return x0 >= outer.x0 && y0 >= outer.y0 && x1 <= outer.x1 && y1 <= outer.y1; }
    // The edges are half-open, so boxes that share just an edge do not meet: [0,10) and [10,20)
    // are apart because 10 < 10 is false.
    bool Meets(const Box& other) const { return x0 < other.x1 && other.x0 < x1 && y0 < other.y1 && other.y0 < y1; }
    // The casts cut the fraction off each edge by itself: x = 10.6 with w = 5 gives x0 = 10 and x1
    // = 15 (from 15.6).
    static Box Of(const Rect& r) {
        return {static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.x + r.w), static_cast<int>(r.y + r.h)};
    }
};

std::ostream& operator<<(std::ostream& os, const Box& b) {
    return os << "[" << b.x0 << "," << b.y0 << " - " << b.x1 << "," << b.y1 << ")";
}

class BannerPlacementTest : public ManagerFixture {
protected:
    // The base SetUp has to come first, because it creates the engine that the UI and ad systems
    // are added to. The ad SDK is reached through static calls and so is not tied to one engine;
    // it is reset before its system is installed.
    void SetUp() override {
        ManagerFixture::SetUp();
        const FontFile font = FontLocator::Locate();
        ASSERT_TRUE(font.Found()) << FontLocator::MissingFontMessage();
        engine().AddSystem(std::make_shared<UiSystem>(UiFont{font.path, font.faceIndex}));
        sdk::AdSdk::Reset();
        sdk::AdSdkSystem::Install(engine());
    }
    void TearDown() override {
        sdk::AdSdk::Reset();
        ManagerFixture::TearDown();
    }

    // The request goes in before the frame and the pixels are read from the renderer after it.
    // RequestRedraw asks for a drawn frame even if nothing in the scene has changed. Each call
    // moves game time on by one STEP.
    std::unique_ptr<ScreenshotPixels> Shot() {
        Renderer& renderer = *engine().GetDevice().renderer;
        renderer.RequestScreenshot();
        engine().RequestRedraw();
        Frame();
        auto shot = std::make_unique<ScreenshotPixels>(renderer);
        EXPECT_TRUE(shot->Valid());
        return shot;
    }
    /// The box around every pixel that differs between the two shots.
    static Box Difference(const ScreenshotPixels& a, const ScreenshotPixels& b) {
        // The box starts inside out, so the first differing pixel sets all four edges: on
        // 1080x1920, a single one at (5, 7) gives [5,7 - 6,8). Without a difference it stays
        // [1080,1920 - 0,0), which Empty() reports.
        Box box{a.Width(), a.Height(), 0, 0};
        for (int y = 0; y < a.Height(); ++y) {
            for (int x = 0; x < a.Width(); ++x) {
                const Rgba p = a.At(x, y), q = b.At(x, y);
                if (p.r == q.r && p.g == q.g && p.b == q.b) continue;
                box = {std::min(box.x0, x), std::min(box.y0, y), std::max(box.x1, x + 1), std::max(box.y1, y + 1)};
            }
        }
        return box;
    }
    /// Every control the player can press now, with its rectangle.
    void Controls(GameObject& object, std::vector<std::pair<std::string, Box>>& out) {
        // An inactive object ends the walk, as its children are inactive in the hierarchy too. A
        // control that is merely not interactable is left out, but its children are still visited.
        if (!object.ActiveInHierarchy()) return;
        const Selectable* control = object.GetComponent<Selectable>();
        if (control && control->interactable) out.emplace_back(object.Path(), Box::Of(RectTransform::RectOf(object)));
        for (GameObject* child : object.Children()) Controls(*child, out);
    }
};

TEST_F(BannerPlacementTest, BannerSitsInItsBandAndCoversNoControl) {
    struct Case {
        const char* scene;
        const char* band;  ///< object whose rectangle is the band; null: below the scene's lowest control
    };
    for (const Case c : {Case{"MainScene", "Canvas/Game/Bottom"}, Case{"TitleScene", nullptr}}) {
        SCOPED_TRACE(c.scene);
        ASSERT_TRUE(world().LoadSceneNow(c.scene));
        RunFor(1.5);
        if (sdk::AdSdk::Shown()) {  // the main scene's interstitial
            std::string why;
            ASSERT_TRUE(sdk::AdSdk::PressClose(why)) << why;
        }
        RunFor(7.0);  // the main scene's loading indicator has gone
        // There must be exactly one banner, so that destroying one object below leaves none and
        // the second shot is free of banners.
        ASSERT_EQ(sdk::AdSdk::Banners().size(), 1u);
        const auto withBanner = Shot();
        world().Destroy(world().FindObject("Banner"));
        Frame();
        Frame();
        ASSERT_TRUE(sdk::AdSdk::Banners().empty());
        const auto without = Shot();
        // Control and band boxes are in canvas units, the banner's box in pixels; they can be
        // compared only while one unit is one pixel.
        ASSERT_EQ(withBanner->Width(), 1080) << "canvas units are pixels at this size";

        std::vector<std::pair<std::string, Box>> controls;
        for (GameObject* root : world().Roots()) Controls(*root, controls);
        // With an empty list the overlap loop at the end would pass without checking anything.
        ASSERT_FALSE(controls.empty());
        Box band{0, 0, 1080, 1920};
        if (c.band) {
            GameObject* object = world().FindPath(c.band);
            ASSERT_NE(object, nullptr);
            band = Box::Of(RectTransform::RectOf(*object));
        } else {
            // Y grows downwards, so the band starts at the greatest bottom edge: controls ending
            // at 900 and 1500 leave [0,1500 - 1080,1920).
            for (const auto& [path, box] : controls) band.y0 = std::max(band.y0, box.y1);
        }
        const Box banner = Difference(*withBanner, *without);
        // This must hold before the position checks: the inside-out box of two equal shots would
        // count as Inside the band and would Meet no control.
        ASSERT_FALSE(banner.Empty());
        EXPECT_TRUE(banner.Inside(band)) << "banner " << banner << ", band " << band;
        EXPECT_EQ(banner.x1 - banner.x0, 1080) << "full width";
        EXPECT_EQ(banner.y1, 1920) << "at the bottom";
        for (const auto& [path, box] : controls) EXPECT_FALSE(box.Meets(banner)) << path << " " << box;
    }
}

TEST_F(BannerPlacementTest, TheTextWindowEndsAboveTheBannersBand) {
    ASSERT_TRUE(world().LoadSceneNow("MainScene"));
    RunFor(1.5);
    if (sdk::AdSdk::Shown()) {
        std::string why;
        ASSERT_TRUE(sdk::AdSdk::PressClose(why)) << why;
    }
    RunFor(7.0);
    ASSERT_NE(GameController::Instance(), nullptr);
    TextView* window = GameController::Instance()->TextView.Get();
    ASSERT_NE(window, nullptr);
    window->ShowText("一行目\n二行目\n三行目\n四行目");
    RunFor(2.0);
    GameObject* box = world().FindPath("Canvas/Game/TextWindow/Box");
    GameObject* text = world().FindPath("Canvas/Game/TextWindow/Box/Text");
    GameObject* bottom = world().FindPath("Canvas/Game/Bottom");
    ASSERT_TRUE(box && text && bottom);
    ASSERT_TRUE(box->ActiveInHierarchy());
    const Box band = Box::Of(RectTransform::RectOf(*bottom));
    // Both rectangles are checked, because a text object's rectangle need not stay within that of
    // its parent box.
    for (GameObject* part : {box, text}) {
        const Box shown = Box::Of(RectTransform::RectOf(*part));
        EXPECT_FALSE(shown.Meets(band)) << part->Path() << " " << shown << ", banner's band " << band;
    }
}

}  // namespace
}  // namespace kagi::test
