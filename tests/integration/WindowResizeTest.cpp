// The main scene played headless while the window changes size under it (a
// phone shape, a wide desktop window, back): nothing is drawn beside the
// canvas, and the view name is laid out again at each new scale.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <SDL.h>
#include <SDL_image.h>

#include "ProcessRunner.h"

namespace kagi::test {
namespace {

// Plays one scripted run of the game and judges it from five screenshots taken at three window
// sizes. The script resizes the window between shots, and once the process has ended each picture
// is decoded into a Shot. Fit works out from the picture's size alone where the canvas must lie,
// and Box maps canvas rectangles through it to surface pixels. Two scans use these: one counts
// coloured pixels in the bars, the other finds the view name's glyphs and their height. The first
// picture supplies the height the later ones are measured against, so it has to stay first.
constexpr float CANVAS_W = 1080.0f;
constexpr float CANVAS_H = 1920.0f;
constexpr int BAR = 0;  // the bars beside the canvas are black

struct Pixel {
    int r = 0, g = 0, b = 0;
};

// A decoded screenshot.
class Shot {
public:
    // A file that can't be loaded or converted leaves w and h at 0 and no pixels, so the caller
    // has to check the size before calling At.
    explicit Shot(const std::filesystem::path& file) {
        SDL_Surface* loaded = IMG_Load(file.string().c_str());
        if (!loaded) return;
        // RGBA32 fixes the byte order in memory to r, g, b, a on any machine, which the offsets x
        // * 4, + 1 and + 2 below rely on.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        if (!rgba) return;
        w = rgba->w;
        h = rgba->h;
        pixels.resize(static_cast<std::size_t>(w * h));
        for (int y = 0; y < h; ++y) {
            // Rows are stepped by pitch, the row length in bytes, because a surface may pad its
            // rows beyond w * 4.
            const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
            for (int x = 0; x < w; ++x)
                pixels[static_cast<std::size_t>(y * w + x)] = {row[x * 4], row[x * 4 + 1], row[x * 4 + 2]};
        }
        SDL_FreeSurface(rgba);
    }
    // No bounds check: x must be in 0..w-1 and y in 0..h-1.
    Pixel At(int x, int y) const { return pixels[static_cast<std::size_t>(y * w + x)]; }
    int w = 0, h = 0;
    std::vector<Pixel> pixels;
};

// The canvas on a surface: scaled to fit, centred (surface pixels).
struct Fit {
    // The smaller ratio wins, so the whole canvas fits and the other axis gets equal bars. For
    // 1600 x 900 the ratios are about 1.48 and 0.46875; at 0.46875 the canvas is 506.25 wide, left
    // is 546.875 and top is 0. For 540 x 960 both ratios are 0.5 and there are no bars.
    Fit(int w, int h) {
        scale = std::min(static_cast<float>(w) / CANVAS_W, static_cast<float>(h) / CANVAS_H);
        left = (static_cast<float>(w) - CANVAS_W * scale) / 2.0f;
        top = (static_cast<float>(h) - CANVAS_H * scale) / 2.0f;
    }
    // Whole pixels lying fully outside the canvas.
    bool Outside(int x, int y) const {
        // Pixel x covers x to x + 1. At 1600 x 900 the canvas spans 546.875 to 1053.125, so
        // columns up to 545 and from 1054 on are outside. Columns 546 and 1053 straddle an edge
        // and may hold blended colour, so they are not counted as bar.
        return x + 1 <= std::floor(left) || x >= std::ceil(left + CANVAS_W * scale) || y + 1 <= std::floor(top) ||
               y >= std::ceil(top + CANVAS_H * scale);
    }
    float X(float canvasX) const { return left + canvasX * scale; }
    float Y(float canvasY) const { return top + canvasY * scale; }
    float scale, left, top;
};

// A canvas rectangle, to test pixels against.
struct Box {
    float x0, y0, x1, y1;
    // True when the pixel overlaps the rectangle at all, even by a fraction; slack widens the
    // rectangle on each side and is in surface pixels, not canvas units.
    bool Holds(const Fit& fit, int x, int y, float slack) const {
        return x + 1 > fit.X(x0) - slack && x < fit.X(x1) + slack && y + 1 > fit.Y(y0) - slack && y < fit.Y(y1) + slack;
    }
};

// Layout of the game screen's top bar (assets/Frames/MainScene.json).
constexpr Box TOP_BAR{0, 0, 1080, 160};
constexpr Box VIEW_NAME{180, 0, 900, 160};
constexpr Box HINT_BUTTON{30, 20, 150, 140};
constexpr Box MENU_BUTTON{930, 20, 1050, 140};

// All three channels must pass, so a strongly coloured pixel is not taken for text, nor is the dim
// edge of a glyph.
bool Light(Pixel p) { return p.r > 170 && p.g > 170 && p.b > 170; }

int BarPixelsThatDiffer(const Shot& shot) {
    const Fit fit(shot.w, shot.h);
    int differ = 0;
    for (int y = 0; y < shot.h; ++y) {
        for (int x = 0; x < shot.w; ++x) {
            if (!fit.Outside(x, y)) continue;
            const Pixel p = shot.At(x, y);
            // One differing channel is enough, and a pixel counts once however many channels
            // differ.
            differ += (p.r != BAR || p.g != BAR || p.b != BAR) ? 1 : 0;
        }
    }
    return differ;
}

// Glyph pixels of the view name: light pixels of the top bar beside the two
// buttons. Counts those outside the label's rectangle and measures the
// height of all of them (surface pixels).
struct Glyphs {
    int outside = 0;
    int inside = 0;
    int height = 0;
};
Glyphs ViewNameGlyphs(const Shot& shot) {
    const Fit fit(shot.w, shot.h);
    Glyphs g;
    // Start values that the first glyph pixel replaces; with no glyph pixel bottom stays below top
    // and the height comes out as 0.
    int top = shot.h, bottom = -1;
    for (int y = 0; y < shot.h; ++y) {
        for (int x = 0; x < shot.w; ++x) {
            // The buttons are widened by one surface pixel so that their scaled edges are not
            // mistaken for glyphs.
            if (!TOP_BAR.Holds(fit, x, y, 0) || HINT_BUTTON.Holds(fit, x, y, 1) || MENU_BUTTON.Holds(fit, x, y, 1)) {
                continue;
            }
            if (!Light(shot.At(x, y))) continue;
            // The label is as tall as the top bar, so a pixel counted as outside lies to its left
            // or right. Such pixels still take part in the height.
            if (VIEW_NAME.Holds(fit, x, y, 0)) {
                ++g.inside;
            } else {
                ++g.outside;
            }
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    g.height = bottom >= top ? bottom - top + 1 : 0;
    return g;
}

TEST(WindowResizeTest, NothingDrawsBesideTheCanvasAndTextFollowsTheScale) {
    TempFolder temp;
    const auto shot = [&](const char* name) { return (temp.path() / name).string(); };
    // The driver's steps in order: each resize comes before the screenshot that shows it, and the
    // settings opened for wide_settings.png are closed again before the window goes back to its
    // first size.
    const std::string script = std::string(
                                   "scene MainScene\n"
                                   "wait 2\n"
                                   "press-label \"閉じる\"\n"
                                   "wait 4.2\n"
                                   "screenshot ") +
                               shot("tall.png") +
                               "\n"
                               "window 540 960\n"
                               "screenshot " +
                               shot("phone.png") +
                               "\n"
                               "window 1600 900\n"
                               "screenshot " +
                               shot("wide.png") +
                               "\n"
                               "press ClickMenu\n"
                               "wait 0.3\n"
                               "screenshot " +
                               shot("wide_settings.png") +
                               "\n"
                               "press onClickClose\n"
                               "wait 0.3\n"
                               "window 1080 1920\n"
                               "screenshot " +
                               shot("back.png") + "\n";
    WriteFile(temp.path() / "script.txt", script);
    const RunResult r = RunKagi("--resources '" + std::string(KAGI_SOURCE_DIR) + "/assets' --script '" +
                                    (temp.path() / "script.txt").string() + "'",
                                temp.path());
    ASSERT_EQ(r.exitCode, 0) << r.output;

    struct Case {
        const char* file;
        int w, h;
        bool viewName;  // the view name is uncovered
    };
    // The tall shot has scale 1 and comes first because the loop takes its glyph height as the
    // reference. With the settings open the view name is covered, so that picture is checked for
    // its size and bars alone.
    const Case cases[] = {{"tall.png", 1080, 1920, true},
                          {"phone.png", 540, 960, true},
                          {"wide.png", 1600, 900, true},
                          {"wide_settings.png", 1600, 900, false},
                          {"back.png", 1080, 1920, true}};
    int tallHeight = 0;
    for (const Case& c : cases) {
        const Shot shot(temp.path() / c.file);
        // Stops the test here if the picture is missing or has the wrong size; a failed load shows
        // up as 0 instead of 1080.
        ASSERT_EQ(shot.w, c.w) << c.file;
        ASSERT_EQ(shot.h, c.h) << c.file;
        EXPECT_EQ(BarPixelsThatDiffer(shot), 0) << c.file << ": pixels beside the canvas are not the bar colour";
        if (!c.viewName) continue;
        const Glyphs glyphs = ViewNameGlyphs(shot);
        EXPECT_GT(glyphs.inside, 0) << c.file << ": the view name is drawn";
        EXPECT_EQ(glyphs.outside, 0) << c.file << ": glyph pixels outside the view name's rectangle";
        // Zero means not measured yet, so the first picture sets the reference.
        if (tallHeight == 0) tallHeight = glyphs.height;
        // A reference height of 60 gives 30 at 540 x 960 and 28.125 at 1600 x 900. The tolerance
        // of 2 pixels takes up rounding, while text left at its old size would miss by far more.
        const float expected = static_cast<float>(tallHeight) * Fit(c.w, c.h).scale;
        EXPECT_NEAR(glyphs.height, expected, 2.0f) << c.file << ": glyphs at the new scale";
    }
}

}  // namespace
}  // namespace kagi::test
