// CPU per frame of the UI on the software renderer at 1080 x 1920, for a
// screen of 60 controls (buttons with labels, toggles, sliders, pictures)
// under a Japanese paragraph, in three states: idle (nothing changes), one
// label changing every frame, and a full-screen Pattern1 transition playing;
// plus the time from nothing to the first drawn frame (renderer, font,
// scene, first draw). Beside each, a bare SDL2 baseline draws the same kind
// of screen with direct SDL_Renderer and SDL_ttf calls in the same run.
//
// Goals: idle under 0.2 ms per frame; the changing label and the transition
// within 1.5x of their baselines. The changing states run twice: drawn whole
// (argument 0) and with partial redraw (argument 1).
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/EngineTypes.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/TransitionEffect.h"
#include "engine/ui/UiSystem.h"
#include "platform/FontLocator.h"
#include "platform/SdlFontLibrary.h"
#include "platform/SdlHandles.h"
#include "platform/SdlRenderer.h"

namespace {

using namespace kagi;

// Times frames of one 60-control screen built twice: UiScreen makes it from engine components,
// BareScreen draws it with direct SDL calls. Both take their layout from Cells(), their strings
// from TITLE, ButtonCaption and TimerText, and their font from JapaneseFont(), so a change there
// reaches both sides. Colours and the offsets inside a control are written out separately in each
// class and have to be changed together. The engine benchmarks run two frames before timing,
// except the first-frame one, which times construction as well.
constexpr int WIDTH = 1080;
constexpr int HEIGHT = 1920;
constexpr int COLUMNS = 6;
constexpr int ROWS = 10;  // 60 controls
constexpr float CELL_W = 170.0f;
constexpr float CELL_H = 140.0f;
constexpr float GRID_X = 30.0f;
constexpr float GRID_Y = 420.0f;
constexpr int TITLE_SIZE = 44;
constexpr int LABEL_SIZE = 36;
constexpr int TIMER_SIZE = 48;
constexpr float TILE = 120.0f;  // transition cell, canvas units (= pixels here)
constexpr float FRAME = 1.0f / 60.0f;

const char* const TITLE =
    "脱出ゲームの部屋：鍵を探して扉を開けよう。引き出しの中、本棚の裏、窓辺の植木鉢を調べてみてください。";

// Cells() casts i % 4 to this type, so the four values must stay numbered 0 to 3.
enum class Kind { Button, Toggle, Slider, Picture };

struct Cell {
    Kind kind;
    Rect rect;  // canvas units = surface pixels
    int index;
};

// Lays the controls out row by row, cycling through the four kinds. Index 7 is row 1, column 1:
// kind 7 % 4 = 3, a Picture, at x = 30 + 170 = 200 and y = 420 + 140 = 560, sized 160 x 120. The
// 10 and 20 taken off the cell size are the gaps between controls.
std::vector<Cell> Cells() {
    std::vector<Cell> cells;
    for (int r = 0; r < ROWS; ++r) {
        for (int c = 0; c < COLUMNS; ++c) {
            const int i = r * COLUMNS + c;
            cells.push_back({static_cast<Kind>(i % 4),
                             {GRID_X + c * CELL_W, GRID_Y + r * CELL_H, CELL_W - 10.0f, CELL_H - 20.0f},
                             i});
        }
    }
    return cells;
}

std::string ButtonCaption(int index) { return "押す" + std::to_string(index); }
std::string TimerText(long long frame) { return "経過時間 " + std::to_string(frame) + " フレーム"; }

// The project's assets folder, found upwards from the benchmark binary.
std::filesystem::path Assets() {
    std::error_code ec;
    const auto exe = std::filesystem::canonical("/proc/self/exe", ec);
    // Climbs one folder at a time until the demo sprites turn up. If canonical failed, exe is
    // empty and the loop doesn't run; the result is then the empty path, on which UiScreen leaves
    // the resource root alone.
    for (auto dir = exe.parent_path(); !dir.empty() && dir != dir.root_path(); dir = dir.parent_path()) {
        if (std::filesystem::is_directory(dir / "assets" / "Sprites" / "Demo", ec)) return dir / "assets";
    }
    return {};
}

// Locates the font once, on the first call, and aborts if there is none. The same initializer
// turns the log's echo off. Later screens reuse the result, so the search is paid for by the first
// caller alone.
const FontFile& JapaneseFont() {
    static const FontFile font = [] {
        Log::SetEcho(false);
        FontFile f = FontLocator::Locate();
        if (!f.Found()) std::abort();
        return f;
    }();
    return font;
}

std::string SpriteFile(const char* name) {
    return (Assets() / "Sprites" / "Demo" / (std::string(name) + ".png")).string();
}

// A software renderer on an offscreen surface, drawing every frame.
struct Offscreen {
    // Declared before the renderer because the renderer is created from it, and because members
    // are destroyed in reverse order, so the renderer goes first.
    SurfacePtr surface;
    RendererPtr renderer;
    Offscreen()
        : surface(SDL_CreateRGBSurfaceWithFormat(0, WIDTH, HEIGHT, 32, SDL_PIXELFORMAT_RGB888)),
          renderer(SDL_CreateSoftwareRenderer(surface.get())) {
        // Covers a failed surface too: SDL makes no software renderer from a null surface.
        if (!renderer) std::abort();
    }
};

// --- the engine's UI -------------------------------------------------------------

class UiScreen {
public:
    /// `partial`: redraw only changed areas (the surface keeps its frames).
    explicit UiScreen(bool partial = false) {
        RegisterEngineTypes();
        if (const auto assets = Assets(); !assets.empty()) Resources::SetRoot(assets);
        // Ownership of the SDL renderer moves to SdlRenderer, while the surface it draws into
        // stays in offscreen_.
        renderer_ = std::make_unique<SdlRenderer>(std::move(offscreen_.renderer));
        // The device holds plain pointers to renderer_ and fonts_, so both must live as long as
        // the engine that uses them.
        device_.renderer = renderer_.get();
        device_.fonts = &fonts_;
        engine_ = std::make_unique<Engine>(device_);
        ui_ = std::make_shared<UiSystem>(UiFont{JapaneseFont().path, JapaneseFont().faceIndex});
        // Set before the first frame, so the whole run uses one drawing mode.
        ui_->Drawing().partialRedraw = partial;
        engine_->AddSystem(ui_);
        Build();
    }

    Engine& engine() { return *engine_; }
    Text& timer() { return *timer_; }
    TransitionEffect& overlay() { return *overlay_; }

private:
    // Places a child by a plain rectangle. Both anchors are the same point, so the size delta is
    // the full size, and with the pivot at that corner too the position is the rectangle's own x
    // and y. That lets a Cell's rect be passed on unchanged.
    GameObject& Box(GameObject& parent, const char* name, Rect r) {
        GameObject& object = engine_->GetWorld().CreateObject(name, &parent);
        auto& rect = object.AddComponent<RectTransform>();
        rect.SetAnchors({0, 0}, {0, 0});
        rect.SetPivot({0, 0});
        rect.SetAnchoredPosition({r.x, r.y});
        rect.SetSizeDelta({r.w, r.h});
        return object;
    }
    GameObject& Stretch(GameObject& parent, const char* name) {
        GameObject& object = engine_->GetWorld().CreateObject(name, &parent);
        object.AddComponent<RectTransform>().Stretch();
        return object;
    }
    Text& Label(GameObject& object, std::string text, int size, Color color, TextAnchor alignment) {
        auto& label = object.AddComponent<Text>();
        label.text = std::move(text);
        label.fontSize = size;
        label.color = color;
        label.alignment = alignment;
        return label;
    }

    void Build() {
        World& world = engine_->GetWorld();
        GameObject& canvas = world.CreateObject("Canvas");
        canvas.AddComponent<Canvas>();
        canvas.AddComponent<RectTransform>();
        Stretch(canvas, "Background").AddComponent<Image>().color = {0.96f, 0.94f, 0.90f, 1.0f};
        Label(Box(canvas, "Title", {60, 60, 960, 240}), TITLE, TITLE_SIZE, {0.2f, 0.2f, 0.2f, 1},
              TextAnchor::UpperLeft);
        // Kept as a plain pointer for UiLabelChanging; the component belongs to the engine's
        // world, so it must not be used after the engine is gone.
        timer_ = &Label(Box(canvas, "Timer", {60, 320, 960, 80}), TimerText(0), TIMER_SIZE, {0.2f, 0.2f, 0.2f, 1},
                        TextAnchor::MiddleLeft);
        for (const Cell& cell : Cells()) AddControl(canvas, cell);

        GameObject& top = world.CreateObject("Overlay");
        // A canvas of its own with a higher sorting order puts the transition over the controls.
        top.AddComponent<Canvas>().sortingOrder = 10;
        top.AddComponent<RectTransform>();
        GameObject& layer = Stretch(top, "Layer");
        auto& cover = layer.AddComponent<Image>();
        cover.color = {0, 0, 0, 1};
        cover.raycastTarget = false;
        overlay_ = &layer.AddComponent<TransitionEffect>();
        overlay_->look = TransitionLook::Pattern1;
        overlay_->tileSize = TILE;
        // Starts with no cover, so the idle and label benchmarks run with the overlay present but
        // not playing.
        overlay_->effectFactor = 0.0f;
    }

    void AddControl(GameObject& canvas, const Cell& cell) {
        GameObject& object = Box(canvas, "Control", cell.rect);
        switch (cell.kind) {
            case Kind::Button: {
                auto& image = object.AddComponent<Image>();
                image.sprite.Set("Sprites/Demo/button");
                image.color = {0.17f, 0.42f, 0.69f, 1};
                object.AddComponent<Button>();
                Label(Stretch(object, "Label"), ButtonCaption(cell.index), LABEL_SIZE, {1, 1, 1, 1},
                      TextAnchor::MiddleCenter);
                break;
            }
            case Kind::Toggle: {
                object.AddComponent<Image>().sprite.Set("Sprites/Demo/checkbox");
                auto& check = Stretch(object, "Check").AddComponent<Image>();
                check.sprite.Set("Sprites/Demo/check");
                check.color = {0.17f, 0.42f, 0.69f, 1};
                object.AddComponent<Toggle>().graphic.Reset(&check);
                break;
            }
            case Kind::Slider: {
                // Alpha 0 keeps the slider's own area invisible; the track, fill and handle below
                // are what is seen.
                object.AddComponent<Image>().color = {0, 0, 0, 0};
                auto& slider = object.AddComponent<Slider>();
                GameObject& track = Box(object, "Track", {0, 50, cell.rect.w, 20});
                track.AddComponent<Image>().color = {0.85f, 0.81f, 0.75f, 1};
                GameObject& fill = Box(object, "Fill", {0, 50, 0, 20});
                fill.AddComponent<Image>().color = {0.17f, 0.42f, 0.69f, 1};
                // Centred on the slider's left edge, from -30 to 30, and at mid-height 60, the
                // same as the track's (50 to 70).
                GameObject& handle = Box(object, "Handle", {-30, 30, 60, 60});
                handle.AddComponent<Image>().sprite.Set("Sprites/Demo/knob");
                slider.fillRect.Reset(fill.GetComponent<RectTransform>());
                slider.handleRect.Reset(handle.GetComponent<RectTransform>());
                // Set after both rects are attached. BareScreen draws the same 0.6 as a fixed
                // position, so the two values belong together.
                slider.SetValue(0.6f);
                break;
            }
            case Kind::Picture: {
                auto& image = object.AddComponent<Image>();
                image.sprite.Set("Sprites/Demo/picture");
                image.preserveAspect = true;
                break;
            }
        }
    }

    Offscreen offscreen_;  // the surface outlives the renderer below
    std::unique_ptr<SdlRenderer> renderer_;
    SdlFontLibrary fonts_;
    Device device_;
    // Destroyed before device_, fonts_, renderer_ and offscreen_, which are declared above it;
    // keep that order, as the engine draws through them.
    std::unique_ptr<Engine> engine_;
    std::shared_ptr<UiSystem> ui_;
    Text* timer_ = nullptr;
    TransitionEffect* overlay_ = nullptr;
};

// --- the bare SDL2 baseline --------------------------------------------------------

struct TextureDeleter {
    void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
};
using Tex = std::unique_ptr<SDL_Texture, TextureDeleter>;

// Draws the comparison screen without layout or change tracking: each Draw() repaints everything.
// Sprites, title and captions become textures once in the constructor, and the timer's texture is
// replaced by SetTimer.
class BareScreen {
public:
    BareScreen() {
        // SDL_ttf has to be initialised before a font is opened.
        TTF_Init();
        renderer_ = offscreen_.renderer.get();
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        // An SDL_ttf font is opened at one size, so title, captions and timer each need their own.
        title_.reset(TTF_OpenFontIndex(JapaneseFont().path.c_str(), TITLE_SIZE, JapaneseFont().faceIndex));
        label_.reset(TTF_OpenFontIndex(JapaneseFont().path.c_str(), LABEL_SIZE, JapaneseFont().faceIndex));
        timerFont_.reset(TTF_OpenFontIndex(JapaneseFont().path.c_str(), TIMER_SIZE, JapaneseFont().faceIndex));
        if (!title_ || !label_ || !timerFont_) std::abort();
        button_ = Load("button");
        checkbox_ = Load("checkbox");
        check_ = Load("check");
        knob_ = Load("knob");
        picture_ = Load("picture");
        // Wraps at 960 pixels, the width of the title's box in UiScreen.
        titleText_ = Render(title_.get(), TITLE, 960);
        timerText_ = Render(timerFont_.get(), TimerText(0), 0);
        for (const Cell& cell : Cells()) {
            // The other kinds get a null entry, so captions_ stays in step with Cells() and Draw
            // can use one index for both.
            captions_.push_back(cell.kind == Kind::Button ? Render(label_.get(), ButtonCaption(cell.index), 0)
                                                          : nullptr);
        }
    }
    // Members are destroyed after this body, which would close the fonts after TTF_Quit. They are
    // therefore released by hand first. The sprite textures are left to the members' own order.
    ~BareScreen() {
        captions_.clear();
        titleText_.reset();
        timerText_.reset();
        title_.reset();
        label_.reset();
        timerFont_.reset();
        TTF_Quit();
    }

    /// Renders the timer label anew (what a changing label costs without caching).
    void SetTimer(long long frame) { timerText_ = Render(timerFont_.get(), TimerText(frame), 0); }

    /// Draws the whole screen; `cover` >= 0 adds the transition tiles at that factor.
    void Draw(float cover = -1.0f) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        // The engine's background colour in bytes: 0.96, 0.94 and 0.90 times 255 give about 245,
        // 240 and 230. The text's 51 is 0.2 * 255.
        Fill({0, 0, WIDTH, HEIGHT}, 245, 240, 230, 255);
        Copy(titleText_.get(), 60, 60, 51, 51, 51);
        Copy(timerText_.get(), 60, 335, 51, 51, 51);
        const auto cells = Cells();
        for (std::size_t i = 0; i < cells.size(); ++i) DrawCell(cells[i], captions_[i].get());
        // The default of -1 leaves the transition out. A factor of 0 does enter DrawTiles, but no
        // tile has grown yet, so nothing is painted.
        if (cover >= 0.0f) DrawTiles(cover);
        SDL_RenderPresent(renderer_);
    }

private:
    // A sprite that fails to load gives a null texture, which Stretch skips: the screen is then
    // drawn without it and no error is raised.
    Tex Load(const char* name) {
        Tex t(IMG_LoadTexture(renderer_, SpriteFile(name).c_str()));
        if (t) SDL_SetTextureBlendMode(t.get(), SDL_BLENDMODE_BLEND);
        return t;
    }
    // Renders text in white, because the colour mod set in Copy multiplies the texture's colour
    // and white takes on any tint exactly. A wrap of 0 means a single line. The surface is freed
    // on return, once the texture has its own copy of the pixels.
    Tex Render(TTF_Font* font, const std::string& text, int wrap) {
        SurfacePtr s(wrap > 0 ? TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), {255, 255, 255, 255}, wrap)
                              : TTF_RenderUTF8_Blended(font, text.c_str(), {255, 255, 255, 255}));
        if (!s) return nullptr;
        Tex t(SDL_CreateTextureFromSurface(renderer_, s.get()));
        SDL_SetTextureBlendMode(t.get(), SDL_BLENDMODE_BLEND);
        return t;
    }
    void Fill(SDL_FRect r, Uint8 red, Uint8 green, Uint8 blue, Uint8 alpha) {
        SDL_SetRenderDrawColor(renderer_, red, green, blue, alpha);
        SDL_RenderFillRectF(renderer_, &r);
    }
    // Draws a texture at its natural size, so text isn't rescaled. A null texture draws nothing.
    void Copy(SDL_Texture* t, float x, float y, Uint8 r, Uint8 g, Uint8 b) {
        if (!t) return;
        int w = 0, h = 0;
        SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
        SDL_SetTextureColorMod(t, r, g, b);
        const SDL_FRect dst{x, y, static_cast<float>(w), static_cast<float>(h)};
        SDL_RenderCopyF(renderer_, t, nullptr, &dst);
    }
    // Scales a texture to dst. The colour mod stays on a texture between calls, so it is set each
    // time; the white default shows the sprite in its own colours.
    void Stretch(SDL_Texture* t, SDL_FRect dst, Uint8 r = 255, Uint8 g = 255, Uint8 b = 255) {
        if (!t) return;
        SDL_SetTextureColorMod(t, r, g, b);
        SDL_RenderCopyF(renderer_, t, nullptr, &dst);
    }
    void DrawCell(const Cell& cell, SDL_Texture* caption) {
        const SDL_FRect r{cell.rect.x, cell.rect.y, cell.rect.w, cell.rect.h};
        switch (cell.kind) {
            case Kind::Button: {
                Stretch(button_.get(), r, 43, 108, 176);
                int w = 0, h = 0;
                SDL_QueryTexture(caption, nullptr, nullptr, &w, &h);
                // Centres the caption: in a control 160 wide, a caption 70 wide starts 45 from the
                // left.
                Copy(caption, r.x + (r.w - w) / 2, r.y + (r.h - h) / 2, 255, 255, 255);
                break;
            }
            case Kind::Toggle:
                Stretch(checkbox_.get(), r);
                Stretch(check_.get(), r, 43, 108, 176);
                break;
            case Kind::Slider:
                Fill({r.x, r.y + 50, r.w, 20}, 217, 207, 191, 255);
                Fill({r.x, r.y + 50, r.w * 0.6f, 20}, 43, 108, 176, 255);
                // Centres the knob on the end of the fill: 0.6 * 160 = 96, so it spans 66 to 126
                // within the control.
                Stretch(knob_.get(), {r.x + r.w * 0.6f - 30, r.y + 30, 60, 60});
                break;
            case Kind::Picture: {
                // Keeps an 800 x 560 shape, as preserveAspect does on the engine's side: 160 wide
                // gives 112 high, leaving 4 pixels above and below in a 120-high cell.
                const float h = r.w * 560.0f / 800.0f;
                Stretch(picture_.get(), {r.x, r.y + (r.h - h) / 2, r.w, h});
                break;
            }
        }
    }
    // The same diagonal tile pattern as Pattern1, as plain rectangles.
    void DrawTiles(float factor) {
        const int cols = static_cast<int>(std::ceil(WIDTH / TILE));
        const int rows = static_cast<int>(std::ceil(HEIGHT / TILE));
        // The largest c + r in the grid. With 9 columns and 16 rows it is 23, so (c + r) /
        // diagonals runs from 0 at the top left to 1 at the bottom right.
        const float diagonals = static_cast<float>(cols + rows - 2);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < cols; ++c) {
                // Each diagonal starts later than the one before and takes half the factor's range
                // to grow. At factor 0.5 the first tile is full and the last is about to start;
                // the tile at c = 4, r = 8 is at 1 - 12 / 23 = 0.48. At factor 1 every tile is
                // full.
                const float grown = std::clamp(factor * 2.0f - (c + r) / diagonals, 0.0f, 1.0f);
                if (grown <= 0.0f) continue;
                // Cuts the last column and row to the surface when TILE doesn't divide it evenly.
                // At 120 it does, so each tile is whole.
                const float w = std::min(TILE, WIDTH - c * TILE);
                const float h = std::min(TILE, HEIGHT - r * TILE);
                // The tile grows from its centre: at 0.48 it is about 57 pixels wide, with equal
                // margins on both sides.
                const SDL_FRect tile{c * TILE + w * (1 - grown) / 2, r * TILE + h * (1 - grown) / 2, w * grown,
                                     h * grown};
                SDL_RenderFillRectF(renderer_, &tile);
            }
        }
    }

    // Declared before the textures, so they are destroyed first; SDL frees a renderer's remaining
    // textures with it, and their deleters would then act on dead pointers.
    Offscreen offscreen_;
    // Not owned: it points at the renderer held by offscreen_.
    SDL_Renderer* renderer_ = nullptr;
    TtfFontPtr title_, label_, timerFont_;
    Tex button_, checkbox_, check_, knob_, picture_;
    Tex titleText_, timerText_;
    std::vector<Tex> captions_;
};

// --- benchmarks --------------------------------------------------------------------

void UiIdle(benchmark::State& state) {
    UiScreen screen;
    // The first draw decodes sprites and renders labels, so it is done before timing starts.
    screen.engine().RunFrames(2);
    // Taken after the warm-up, so the counter reports the timed frames that were really drawn. 0
    // means that no idle frame was.
    const long long drawn = screen.engine().DrawnFrames();
    for (auto _ : state) screen.engine().Frame(FRAME);
    state.counters["frames_drawn"] = static_cast<double>(screen.engine().DrawnFrames() - drawn);
}
BENCHMARK(UiIdle)->Unit(benchmark::kMillisecond);

void SdlIdle(benchmark::State& state) {
    BareScreen screen;
    for (auto _ : state) screen.Draw();
}
BENCHMARK(SdlIdle)->Unit(benchmark::kMillisecond);

// Argument 0: every changed frame drawn whole; 1: only the changed areas.
void UiLabelChanging(benchmark::State& state) {
    UiScreen screen(state.range(0) != 0);
    screen.engine().RunFrames(2);
    long long frame = 0;
    for (auto _ : state) {
        // The count starts at 1 while Build() showed 0, so the text differs on every frame, the
        // first included.
        screen.timer().text = TimerText(++frame);
        screen.engine().Frame(FRAME);
    }
}
BENCHMARK(UiLabelChanging)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void SdlLabelChanging(benchmark::State& state) {
    BareScreen screen;
    long long frame = 0;
    for (auto _ : state) {
        screen.SetTimer(++frame);
        screen.Draw();
    }
}
BENCHMARK(SdlLabelChanging)->Unit(benchmark::kMillisecond);

void UiTransition(benchmark::State& state) {
    UiScreen screen(state.range(0) != 0);
    screen.engine().RunFrames(2);
    TransitionEffect& overlay = screen.overlay();
    overlay.duration = 1.0f;
    for (auto _ : state) {
        // With a duration of 1 second and steps of 1/60, one run lasts about 60 frames. Starting
        // it again when it ends keeps a transition playing however many iterations are timed.
        if (!overlay.IsPlaying()) overlay.Show(nullptr);
        screen.engine().Frame(FRAME);
    }
}
BENCHMARK(UiTransition)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void SdlTransition(benchmark::State& state) {
    BareScreen screen;
    long long frame = 0;
    for (auto _ : state) {
        // Runs through 1/60 to 59/60 and then 0, so one pass in 60 paints no tiles and the factor
        // never reaches 1.
        const float factor = static_cast<float>(++frame % 60) / 60.0f;
        screen.Draw(factor);
    }
}
BENCHMARK(SdlTransition)->Unit(benchmark::kMillisecond);

// From nothing to the first drawn frame: surface and renderer, font library,
// scene built, sprites decoded and labels rendered at the first draw.
void UiFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        // Made and destroyed inside the timed loop, so each pass also includes the teardown.
        UiScreen screen;
        screen.engine().RunFrames(1);
        benchmark::DoNotOptimize(screen.engine().DrawnFrames());
    }
}
BENCHMARK(UiFirstFrame)->Unit(benchmark::kMillisecond);

void SdlFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        // Fonts are opened and sprites loaded again on each pass, and SDL_ttf is started and shut
        // down with them.
        BareScreen screen;
        screen.Draw();
    }
}
BENCHMARK(SdlFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
