// The UI drawn for real by the headless backend: a Japanese label's glyphs
// land inside its rectangle, a typed-out prefix stays within its first
// characters, and sprites decode from the resource folder at their first draw.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "engine/resources/Resources.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/EngineTypes.h"
#include "engine/script/Driver.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDriverCommands.h"
#include "engine/ui/UiSystem.h"
#include "platform/FontLocator.h"
#include "platform/HeadlessBackend.h"
#include "platform/ScreenshotPixels.h"

namespace kagi {
namespace {

namespace fs = std::filesystem;
using test::ScreenshotPixels;

// Surface of half the reference size: canvas units are two pixels each way.
constexpr PixelSize SURFACE{540, 960};
constexpr float SCALE = 0.5f;

class UiScreenshotTest : public testing::Test {
protected:
    void SetUp() override {
        font = FontLocator::Locate();
        ASSERT_TRUE(font.Found()) << FontLocator::MissingFontMessage();
        RegisterEngineTypes();
        BackendOptions options;
        options.headless = true;
        options.headlessSize = SURFACE;
        backend = HeadlessBackend::Create(options);
        ASSERT_NE(backend, nullptr);
        engine = std::make_unique<Engine>(backend->GetDevice());
        ui = std::make_shared<UiSystem>(UiFont{font.path, font.faceIndex});
        engine->AddSystem(ui);
        driver = std::make_unique<Driver>(*engine);
        InstallUiDriverCommands(*driver, *engine);

        canvas = &engine->GetWorld().CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<RectTransform>();
        GameObject& background = Box("Background", {0, 0, 1080, 1920});
        background.AddComponent<Image>().color = {1, 1, 1, 1};
    }

    void TearDown() override {
        Resources::SetRoot(savedRoot);
        std::error_code ec;
        if (!resources.empty()) fs::remove_all(resources, ec);
        fs::remove(shot, ec);
    }

    GameObject& Box(const char* name, Rect r) {
        GameObject& object = engine->GetWorld().CreateObject(name, canvas);
        auto& rect = object.AddComponent<RectTransform>();
        rect.SetAnchors({0, 0}, {0, 0});
        rect.SetPivot({0, 0});
        rect.SetAnchoredPosition({r.x, r.y});
        rect.SetSizeDelta({r.w, r.h});
        return object;
    }

    // Writes Sprites/<name>.png into a private resource folder (made on
    // first use); `opaque`: without an alpha channel (only the colour's RGB).
    template <class Colour>
    void WritePicture(const std::string& name, int w, int h, Colour colour, bool opaque = false) {
        if (resources.empty()) {
            std::string base = (fs::temp_directory_path() / "kagi-ui-res-XXXXXX").string();
            ASSERT_NE(mkdtemp(base.data()), nullptr);
            resources = base;
            fs::create_directories(resources / "Sprites");
            Resources::SetRoot(resources);
        }
        SurfacePtr picture(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
        ASSERT_NE(picture, nullptr);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const SDL_Color c = colour(x, y);
                auto* row = static_cast<Uint32*>(picture->pixels) + y * picture->pitch / 4;
                row[x] = SDL_MapRGBA(picture->format, c.r, c.g, c.b, c.a);
            }
        }
        if (opaque) picture.reset(SDL_ConvertSurfaceFormat(picture.get(), SDL_PIXELFORMAT_RGB24, 0));
        ASSERT_NE(picture, nullptr);
        ASSERT_EQ(IMG_SavePNG(picture.get(), (resources / "Sprites" / (name + ".png")).string().c_str()), 0);
    }

    // Takes a screenshot through the driver and reads it back.
    std::unique_ptr<ScreenshotPixels> Shoot() {
        EXPECT_EQ(driver->RunLine("screenshot \"" + shot.string() + "\""), "");
        EXPECT_TRUE(fs::exists(shot));
        return std::make_unique<ScreenshotPixels>(backend->OffscreenRenderer());
    }

    // Dark pixels inside and outside a canvas rectangle.
    struct Ink {
        int inside = 0;
        int outside = 0;
        int rightmost = -1;  ///< surface x of the rightmost dark pixel
    };
    static Ink CountInk(const ScreenshotPixels& pixels, Rect canvasRect) {
        const Rect r{canvasRect.x * SCALE, canvasRect.y * SCALE, canvasRect.w * SCALE, canvasRect.h * SCALE};
        Ink ink;
        for (int y = 0; y < pixels.Height(); ++y) {
            for (int x = 0; x < pixels.Width(); ++x) {
                const auto p = pixels.At(x, y);
                if (p.r + p.g + p.b > 3 * 128) continue;
                if (r.Contains({x + 0.5f, y + 0.5f})) {
                    ++ink.inside;
                    ink.rightmost = std::max(ink.rightmost, x);
                } else {
                    ++ink.outside;
                }
            }
        }
        return ink;
    }

    FontFile font;
    std::unique_ptr<HeadlessBackend> backend;
    std::unique_ptr<Engine> engine;
    std::shared_ptr<UiSystem> ui;
    std::unique_ptr<Driver> driver;
    GameObject* canvas = nullptr;
    fs::path resources;
    fs::path savedRoot = Resources::Root();
    fs::path shot = fs::temp_directory_path() / ("kagi-ui-shot-" + std::to_string(::getpid()) + ".png");
};

TEST_F(UiScreenshotTest, JapaneseLabelGlyphsAppearInsideItsRectangle) {
    const Rect labelRect{100, 300, 880, 200};
    auto& label = Box("Label", labelRect).AddComponent<Text>();
    label.text = "脱出ゲームで遊ぼう！";
    label.fontSize = 80;
    label.color = {0, 0, 0, 1};
    label.alignment = TextAnchor::MiddleCenter;

    auto shotAll = Shoot();
    ASSERT_TRUE(shotAll->Valid());
    const Ink all = CountInk(*shotAll, labelRect);
    EXPECT_GT(all.inside, 500);  // ten glyphs at 40 px
    EXPECT_EQ(all.outside, 0);

    // Typed out to two characters: ink only over the first two glyph cells.
    label.visibleCharacters = 2;
    auto shotTwo = Shoot();
    const Ink two = CountInk(*shotTwo, labelRect);
    EXPECT_GT(two.inside, 50);
    EXPECT_LT(two.inside, all.inside / 3);
    const float lineLeft = (labelRect.x + (labelRect.w - 10 * 80) / 2) * SCALE;
    EXPECT_LE(two.rightmost, static_cast<int>(lineLeft + 2 * 80 * SCALE) + 1);
}

TEST_F(UiScreenshotTest, SpritesDecodeFromTheResourceFolderAndKeepTheirAspect) {
    WritePicture("wide", 4, 2, [](int, int) { return SDL_Color{255, 0, 0, 255}; });
    auto sprite = Sprite::Load("Sprites/wide");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->Size().w, 4);  // from the header, before any decoding
    EXPECT_EQ(sprite->Size().h, 2);
    EXPECT_EQ(Sprite::Load("Sprites/wide"), sprite);  // cached
    EXPECT_EQ(Sprite::Load("Sprites/missing"), nullptr);

    auto& image = Box("Picture", {100, 100, 400, 400}).AddComponent<Image>();
    image.sprite.Set("Sprites/wide");
    image.preserveAspect = true;
    auto pixels = Shoot();
    ASSERT_TRUE(pixels->Valid());
    // 400 x 200 units centred in the 400 x 400 box: rows 200..400 of the canvas.
    test::ExpectRgb(pixels->At(150, 150), 255, 0, 0);      // canvas (300, 300)
    test::ExpectRgb(pixels->At(150, 70), 255, 255, 255);   // canvas (300, 140): above the picture
    test::ExpectRgb(pixels->At(150, 230), 255, 255, 255);  // canvas (300, 460): below it
    test::ExpectRgb(pixels->At(10, 10), 255, 255, 255);
}

// Pixels of two screenshots that differ by more than `tolerance` (sum over channels).
int Differing(const ScreenshotPixels& a, const ScreenshotPixels& b, int tolerance) {
    int count = 0;
    for (int y = 0; y < a.Height(); ++y) {
        for (int x = 0; x < a.Width(); ++x) {
            const auto p = a.At(x, y);
            const auto q = b.At(x, y);
            if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > tolerance) ++count;
        }
    }
    return count;
}

TEST_F(UiScreenshotTest, PartialRedrawMatchesAFullRedraw) {
    ui->Drawing().partialRedraw = true;
    // Under the labels that change: a scaled picture (redrawn whole when
    // touched) and one drawn a texel per pixel (redrawn clipped).
    WritePicture("stripes", 37, 29, [](int x, int y) {
        return SDL_Color{static_cast<Uint8>(x * 7), static_cast<Uint8>((x + y) % 2 ? 255 : 0),
                         static_cast<Uint8>(y * 9), 255};
    });
    WritePicture("fine", 540, 200, [](int x, int y) {
        return SDL_Color{static_cast<Uint8>(x / 3), static_cast<Uint8>(y), static_cast<Uint8>((x ^ y) & 0xff), 255};
    });
    auto& scaled = Box("Scaled", {0, 200, 1080, 700}).AddComponent<Image>();
    scaled.sprite.Set("Sprites/stripes");
    Box("Exact", {0, 1000, 1080, 400}).AddComponent<Image>().sprite.Set("Sprites/fine");
    auto& top = Box("Top", {100, 400, 880, 200}).AddComponent<Text>();
    auto& bottom = Box("Bottom", {100, 1100, 880, 200}).AddComponent<Text>();
    for (Text* label : {&top, &bottom}) {
        label->text = "残り時間 10 秒";
        label->fontSize = 80;
        label->alignment = TextAnchor::MiddleCenter;
    }
    Box("Corner", {900, 1700, 100, 100}).AddComponent<Image>().color = {0, 0.5f, 0, 1};
    Shoot();

    top.text = "残り時間 9 秒";
    bottom.text = "残り時間 9 秒";
    auto partial = Shoot();
    const std::vector<Rect> areas = ui->Drawing().LastDamage();
    ASSERT_EQ(areas.size(), 2u);  // drawn in parts
    const Rect& upper = areas[0].y < areas[1].y ? areas[0] : areas[1];
    const Rect& lower = areas[0].y < areas[1].y ? areas[1] : areas[0];
    EXPECT_LE(upper.y, 200 * SCALE);  // the scaled picture is covered whole
    EXPECT_GE(upper.y + upper.h, 900 * SCALE);
    EXPECT_LT(lower.w * lower.h, 500 * 120);  // the exact one only around its label
    auto full = Shoot();                      // nothing changed: the forced frame is drawn whole
    ASSERT_TRUE(ui->Drawing().LastDamage().empty());
    EXPECT_EQ(Differing(*partial, *full, 0), 0);
}

// A fade over a still screen: the frames after the first keep the screen
// beneath in a layer and draw only the cover, and look exactly as a full
// redraw does. The first layer's texture is made by a frame that draws whole
// (the cost spread over two frames) and stays for the next fade.
TEST_F(UiScreenshotTest, AFadeOverAStillScreenDrawsFromItsLayerAsAFullRedrawWould) {
    WritePicture("stripes", 37, 29, [](int x, int y) {
        return SDL_Color{static_cast<Uint8>(x * 7), static_cast<Uint8>((x + y) % 2 ? 255 : 0),
                         static_cast<Uint8>(y * 9), 255};
    });
    WritePicture("glass", 64, 64, [](int x, int y) {
        return SDL_Color{200, static_cast<Uint8>(x * 4), 40, static_cast<Uint8>(y * 4)};
    });
    auto& scaled = Box("Scaled", {0, 200, 1080, 700}).AddComponent<Image>();
    scaled.sprite.Set("Sprites/stripes");
    Box("Glass", {100, 300, 500, 500}).AddComponent<Image>().sprite.Set("Sprites/glass");
    auto& label = Box("Label", {100, 1100, 880, 200}).AddComponent<Text>();
    label.text = "暗くなる";
    label.fontSize = 80;
    auto& fade = Box("Fade", {0, 0, 1080, 1920}).AddComponent<Image>();
    fade.color = {0, 0, 0, 0.2f};
    Shoot();
    EXPECT_EQ(ui->Drawing().LastLayered(), 0u);  // nothing to compare with yet

    fade.color.a = 0.3f;
    Shoot();
    EXPECT_EQ(ui->Drawing().LastLayered(), 0u);  // the layer's texture is made: drawn whole

    std::unique_ptr<ScreenshotPixels> layered;
    for (float alpha : {0.4f, 0.6f}) {
        fade.color.a = alpha;
        layered = Shoot();
        EXPECT_EQ(ui->Drawing().LastLayered(), 4u);  // background, two pictures, the label
    }
    ui->Drawing().layerCache = false;
    engine->RequestRedraw();
    auto full = Shoot();
    EXPECT_EQ(ui->Drawing().LastLayered(), 0u);
    EXPECT_EQ(Differing(*layered, *full, 0), 0);

    ui->Drawing().layerCache = true;
    fade.color.a = 0.7f;
    Shoot();
    EXPECT_EQ(ui->Drawing().LastLayered(), 0u);  // made again (switching the cache off freed it)
    fade.color.a = 0.8f;
    Shoot();
    EXPECT_EQ(ui->Drawing().LastLayered(), 4u);
    // A change beneath the cover makes a new bottom at once, in the texture
    // kept (drawn over whole: nothing of the old bottom shows).
    scaled.color = {0.9f, 0.6f, 0.9f, 1.0f};
    const auto rebuilt = Shoot();
    EXPECT_EQ(ui->Drawing().LastLayered(), 1u);  // the background
    ui->Drawing().layerCache = false;
    engine->RequestRedraw();
    full = Shoot();
    EXPECT_EQ(Differing(*rebuilt, *full, 0), 0);
}

// A fade over a still screen under a banner that stays on top of it: the
// frames over the layer leave the banner's pixels as they are and look
// exactly as a full redraw does. A picture made at half its file's size for
// this surface is drawn a texel per pixel and clips exactly: the one
// crossing the banner's edge does not bring the banner back into the redraw.
TEST_F(UiScreenshotTest, AFadeUnderABannerLeavesTheBannerAsItIsAndLooksAsAFullRedraw) {
    ui->Drawing().partialRedraw = true;
    WritePicture("wide", 1080, 400, [](int x, int y) {
        return SDL_Color{static_cast<Uint8>(x / 5), static_cast<Uint8>((x * y) & 0xff), static_cast<Uint8>(y / 2), 255};
    });
    Box("Wide", {0, 1500, 1080, 400}).AddComponent<Image>().sprite.Set("Sprites/wide");
    auto& label = Box("Label", {100, 900, 880, 200}).AddComponent<Text>();
    label.text = "暗くなる";
    label.fontSize = 80;
    auto& fade = Box("Fade", {0, 0, 1080, 1920}).AddComponent<Image>();
    fade.color = {0, 0, 0, 0.2f};
    Box("Banner", {0, 1740, 1080, 180}).AddComponent<Image>().color = {0.2f, 0.5f, 0.8f, 1};
    auto& badge = Box("Badge", {20, 1750, 200, 60}).AddComponent<Text>();
    badge.text = "広告";
    badge.fontSize = 40;
    Shoot();
    fade.color.a = 0.3f;
    Shoot();  // the layer's texture is made: drawn whole

    std::unique_ptr<ScreenshotPixels> layered;
    for (float alpha : {0.4f, 0.6f}) {
        fade.color.a = alpha;
        layered = Shoot();
        EXPECT_EQ(ui->Drawing().LastLayered(), 3u) << alpha;  // the background, the picture, the label
        ASSERT_EQ(ui->Drawing().LastDamage().size(), 1u) << alpha;
        const Rect area = ui->Drawing().LastDamage()[0];
        EXPECT_LE(area.y, 0) << alpha;
        EXPECT_EQ(area.y + area.h, 1740 * SCALE) << alpha;  // up to the banner
    }
    ui->Drawing().layerCache = false;
    ui->Drawing().partialRedraw = false;
    engine->RequestRedraw();
    auto full = Shoot();
    EXPECT_TRUE(ui->Drawing().LastDamage().empty());
    EXPECT_EQ(Differing(*layered, *full, 0), 0);
}

// A close-up hiding its view whole fades out: the view drawn anew under it
// goes into the layer in the fade's first frame already (it lies under the
// item fading), and the frames over the layer look exactly as a full redraw does.
TEST_F(UiScreenshotTest, AFadeOutOverAViewDrawnAnewLayersTheViewFromItsFirstFrame) {
    WritePicture("view", 54, 96, [](int x, int y) {
        return SDL_Color{static_cast<Uint8>(x * 4), static_cast<Uint8>(y * 2), static_cast<Uint8>((x ^ y) * 3), 255};
    });
    Box("View", {0, 0, 1080, 1920}).AddComponent<Image>().sprite.Set("Sprites/view");
    auto& label = Box("Label", {100, 900, 880, 200}).AddComponent<Text>();
    label.text = "教室";
    label.fontSize = 80;
    WritePicture(
        "desk", 54, 96,
        [](int x, int y) {
            return SDL_Color{static_cast<Uint8>(200 - x), static_cast<Uint8>(x * y), 90, 255};
        },
        true);
    auto& closeUp = Box("CloseUp", {0, 0, 1080, 1920}).AddComponent<Image>();
    closeUp.sprite.Set("Sprites/desk");  // opaque over the whole canvas: the view is not drawn
    Shoot();
    closeUp.color.a = 0.2f;
    Shoot();
    closeUp.color.a = 0.3f;
    Shoot();  // the layer's texture is made
    closeUp.color.a = 1;
    Shoot();

    std::unique_ptr<ScreenshotPixels> layered;
    for (float alpha : {0.9f, 0.7f}) {
        closeUp.color.a = alpha;
        layered = Shoot();
        EXPECT_EQ(ui->Drawing().LastLayered(), 3u) << alpha;  // the background, the view and the label
    }
    ui->Drawing().layerCache = false;
    engine->RequestRedraw();
    auto full = Shoot();
    EXPECT_EQ(ui->Drawing().LastLayered(), 0u);
    EXPECT_EQ(Differing(*layered, *full, 0), 0);
}

// A picture cross-fading in over most of a still screen, under more items
// than a fade's cover: the frames over the layer redraw only the area that
// changes (the layer's part and what lies above it there) and look exactly
// as a full redraw does.
TEST_F(UiScreenshotTest, ACrossFadeOverALayerRedrawsOnlyItsAreaAsAFullRedrawWould) {
    ui->Drawing().partialRedraw = true;
    WritePicture("wall", 540, 650, [](int x, int y) {
        return SDL_Color{static_cast<Uint8>(x / 3), static_cast<Uint8>(y / 3), static_cast<Uint8>((x ^ y) & 0xff), 255};
    });
    WritePicture("desk", 540, 650, [](int x, int y) {
        return SDL_Color{static_cast<Uint8>(255 - y / 3), static_cast<Uint8>((x * y) & 0xff), 90, 255};
    });
    Box("Wall", {0, 160, 1080, 1300}).AddComponent<Image>().sprite.Set("Sprites/wall");
    auto& desk = Box("Desk", {0, 160, 1080, 1300}).AddComponent<Image>();
    desk.sprite.Set("Sprites/desk");
    desk.color.a = 0.1f;
    static constexpr const char* NAMES[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L"};
    for (int i = 0; i < 12; ++i) {  // buttons over the view and bars beside it
        const float y = i % 2 == 0 ? 500.0f : 1600.0f;
        Box(NAMES[i], {40.0f + 80.0f * static_cast<float>(i), y, 60, 60}).AddComponent<Image>().color = {0.2f, 0.3f,
                                                                                                         0.9f, 0.8f};
    }
    Shoot();
    desk.color.a = 0.2f;
    Shoot();  // the layer's texture is made: drawn whole

    std::unique_ptr<ScreenshotPixels> layered;
    for (float alpha : {0.4f, 0.6f}) {
        desk.color.a = alpha;
        layered = Shoot();
        EXPECT_EQ(ui->Drawing().LastLayered(), 2u) << alpha;  // the background and the wall
        ASSERT_EQ(ui->Drawing().LastDamage().size(), 1u) << alpha;
        const Rect area = ui->Drawing().LastDamage()[0];
        EXPECT_LE(area.y, 160 * SCALE);
        EXPECT_GE(area.y + area.h, 1460 * SCALE);
        EXPECT_LT(area.h, 1500 * SCALE);  // not the bars below
    }
    ui->Drawing().layerCache = false;
    engine->RequestRedraw();
    auto full = Shoot();
    EXPECT_EQ(ui->Drawing().LastLayered(), 0u);
    EXPECT_EQ(Differing(*layered, *full, 0), 0);
}

}  // namespace
}  // namespace kagi
