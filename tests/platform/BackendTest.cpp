// The backend factory in headless mode, option parsing, and the pure parts
// of the windowed backend (default window size, renderer choice).
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/Backend.h"
#include "platform/RendererSelection.h"
#include "platform/SdlWindow.h"

namespace kagi {
namespace {

// The pointers are checked with ASSERT because the lines after them dereference them; a null
// device ends the test instead of crashing the run.
TEST(BackendTest, HeadlessBackendProvidesEveryDevice) {
    BackendOptions options;
    options.headless = true;
    options.platform = PlatformKind::Android;
    options.headlessSize = {360, 640};
    std::unique_ptr<Backend> backend = CreateBackend(options);
    ASSERT_NE(backend, nullptr);
    Device& device = backend->GetDevice();
    EXPECT_TRUE(device.headless);
    ASSERT_NE(device.renderer, nullptr);
    ASSERT_NE(device.audio, nullptr);
    ASSERT_NE(device.window, nullptr);
    ASSERT_NE(device.services, nullptr);
    ASSERT_NE(device.fonts, nullptr);
    EXPECT_EQ(device.renderer->OutputSize().w, 360);
    EXPECT_EQ(device.renderer->OutputSize().h, 640);
    EXPECT_EQ(device.window->DrawableSize().w, 360);
    EXPECT_EQ(device.window->DrawableSize().h, 640);
    // An exact zero, so the headless window's clock has not moved with the real time spent
    // creating the backend.
    EXPECT_EQ(device.window->Seconds(), 0.0);
    std::vector<InputEvent> events;
    device.window->PollEvents(events);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(device.services->Platform(), PlatformKind::Android);
    // No screenshot has been asked for, so the headless renderer is not drawing yet.
    EXPECT_FALSE(device.renderer->Drawing());
}

TEST(BackendTest, DefaultHeadlessSizeIsPortraitFullHd) {
    BackendOptions options;
    options.headless = true;
    std::unique_ptr<Backend> backend = CreateBackend(options);
    ASSERT_NE(backend, nullptr);
    EXPECT_EQ(backend->GetDevice().renderer->OutputSize().w, 1080);
    EXPECT_EQ(backend->GetDevice().renderer->OutputSize().h, 1920);
}

// EnumFromWord reports a match through its result and writes the value only then, so a caller can
// put a default in the variable first and keep it when the word is unknown.
TEST(BackendTest, ReadsOptionWordsInAnyCase) {
    RendererChoice renderer = RendererChoice::Auto;
    EXPECT_TRUE(EnumFromWord("software", renderer));
    EXPECT_EQ(renderer, RendererChoice::Software);
    EXPECT_TRUE(EnumFromWord("Accelerated", renderer));
    EXPECT_EQ(renderer, RendererChoice::Accelerated);
    // The variable holds Accelerated from the call before, not its initial Auto, so a reset to the
    // default would show up too.
    EXPECT_FALSE(EnumFromWord("gpu", renderer));
    EXPECT_EQ(renderer, RendererChoice::Accelerated) << "left unchanged";
    PlatformKind platform = PlatformKind::Desktop;
    EXPECT_TRUE(EnumFromWord("ANDROID", platform));
    EXPECT_EQ(platform, PlatformKind::Android);
    EXPECT_TRUE(EnumFromWord("iphone", platform));
    EXPECT_EQ(platform, PlatformKind::IPhone);
    // The accepted word is iphone, the same one EnumWord gives back below; ios is not an alias for
    // it.
    EXPECT_FALSE(EnumFromWord("ios", platform));
    EXPECT_FALSE(EnumFromWord("", platform));
    EXPECT_EQ(EnumWord(PlatformKind::IPhone), "iphone");
}

// The size starts at 540x960, grows with the DPI scale and is then held to 90% of the usable area
// at 9:16. For 1280x1024, 90% of the height is 921.6, giving 922, and 921.6 * 9 / 16 = 518.4 gives
// 518. For 400x2000 the width decides: 360, hence 640. The minimum of 180x320 wins even over a
// smaller screen.
TEST(BackendTest, DefaultWindowFitsTheScreenAtNineBySixteen) {
    struct Case {
        PixelSize usable;
        float dpiScale;
        PixelSize expected;
    };
    const std::vector<Case> cases{
        {{1920, 1080}, 1.0f, {540, 960}},    // fits as is
        {{1280, 1024}, 1.0f, {518, 922}},    // shrunk to 90% of the height
        {{3840, 2100}, 2.0f, {1063, 1890}},  // scaled for DPI, then shrunk
        {{400, 2000}, 1.0f, {360, 640}},     // narrow screen: width limits
        {{1920, 1080}, 0.5f, {540, 960}},    // never scaled below 1
        {{0, 0}, 1.5f, {810, 1440}},         // no display bounds known
        {{100, 100}, 1.0f, {180, 320}},      // never below the minimum
    };
    for (const Case& c : cases) {
        const PixelSize size = SdlWindow::FitWindowSize(c.usable, c.dpiScale);
        EXPECT_EQ(size.w, c.expected.w) << c.usable.w << "x" << c.usable.h << " @" << c.dpiScale;
        EXPECT_EQ(size.h, c.expected.h) << c.usable.w << "x" << c.usable.h << " @" << c.dpiScale;
    }
}

TEST(BackendTest, ASavedWindowPlaceIsUsedOnlyWhereItCanBeGrabbed) {
    // Two displays side by side, the second starting at x 1920 where the first ends, and lower
    // than the first.
    const std::vector<WindowPlace> two{{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
    struct Case {
        WindowPlace place;
        bool used;
        const char* why;
    };
    // The middle of the window's top edge picks the display: 1700 + 540 / 2 = 1970 lies past 1920,
    // so the third place belongs to the second one. In the sixth row the middle, 1100, is on the
    // first display, but 2000 is wider than its 1920.
    const std::vector<Case> cases{
        {{100, 50, 540, 960}, true, "on the first display"},
        {{2000, 10, 518, 922}, true, "on the second"},
        {{1700, 10, 540, 960}, true, "across both, its top's middle on the second"},
        {{1700, -5, 540, 960}, false, "its top above every display"},
        {{4000, 10, 540, 960}, false, "right of every display (one unplugged)"},
        {{100, 50, 2000, 960}, false, "wider than its display"},
        {{100, 50, 100, 200}, false, "below the minimum size"},
    };
    for (const Case& c : cases) EXPECT_EQ(SdlWindow::IsOnSomeDisplay(c.place, two), c.used) << c.why;
    // With no displays to test against, a saved place is refused rather than taken on faith.
    EXPECT_FALSE(SdlWindow::IsOnSomeDisplay({0, 0, 540, 960}, {})) << "no display known";
}

TEST(BackendTest, RecognisesSoftwareRasterisers) {
    for (const char* name :
         {"llvmpipe (LLVM 15.0.6, 256 bits)", "softpipe", "Mesa X11 swrast", "Software Rasterizer"}) {
        EXPECT_TRUE(IsSoftwareRasteriser(name)) << name;
    }
    // The AMD name contains LLVM though it is a hardware driver, so matching on LLVM alone would
    // be wrong. An empty name does not count as software either.
    for (const char* name : {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", "NVIDIA GeForce RTX 3060/PCIe/SSE2",
                             "AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49)", ""}) {
        EXPECT_FALSE(IsSoftwareRasteriser(name)) << name;
    }
}

TEST(BackendTest, AutomaticChoiceSkipsOpenGlOnlyOnSignsOfSoftwareRendering) {
    struct Case {
        // The signs are passed in as values, in the order LIBGL_ALWAYS_SOFTWARE, GALLIUM_DRIVER,
        // GPU device present, so the cases do not depend on the machine that runs them.
        GlSigns signs;
        std::string reason;  // empty: OpenGL is tried
    };
    // Being set is not enough for LIBGL_ALWAYS_SOFTWARE: 0 and false count as off. Likewise
    // GALLIUM_DRIVER rules OpenGL out for the two software drivers listed, while radeonsi and zink
    // leave it to be tried.
    const std::vector<Case> cases{
        {{"", "", true}, ""},
        {{"", "", false}, "no GPU device"},
        {{"1", "", true}, "LIBGL_ALWAYS_SOFTWARE is set"},
        {{"true", "", true}, "LIBGL_ALWAYS_SOFTWARE is set"},
        {{"0", "", true}, ""},
        {{"false", "", true}, ""},
        {{"", "llvmpipe", true}, "GALLIUM_DRIVER is llvmpipe"},
        {{"", "softpipe", true}, "GALLIUM_DRIVER is softpipe"},
        {{"", "radeonsi", true}, ""},
        {{"", "zink", true}, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SoftwareOnlyReason(c.signs), c.reason)
            << "LIBGL_ALWAYS_SOFTWARE=" << c.signs.alwaysSoftware << " GALLIUM_DRIVER=" << c.signs.galliumDriver
            << " gpu=" << c.signs.gpuDevice;
    }
}

}  // namespace
}  // namespace kagi
