// The yardstick of the window benchmarks: the game's screens written by hand
// the way a careful developer would write them with SDL2 alone (SDL2,
// SDL2_image, SDL2_ttf, SDL2_mixer, fontconfig; nothing of the game), on
// SDL's software renderer as the game draws on it:
//
// - the font is found through fontconfig inside the program's own start,
//   as the game finds it;
// - each picture is decoded and scaled once, to the size it is shown at,
//   and composed with the texts into one full-screen texture (the screen);
//   the scaled pictures go as soon as the screen holds them;
// - a frame draws only when something changed: an idle frame draws and
//   presents nothing;
// - a fade is one alpha-modded copy of the screen over black and a present;
//   a cross-fade into a close-up copies the old view and the new one at
//   its alpha, over the view's area only;
// - the title and main scene music play (SDL_mixer), as in the game.
//
// It plays the game's benchmark walk (bench/scripts/main_scene.txt) without
// the wall turns: the title, its fade, the labelled load, the first view
// with the entry interstitial, closed after 2 s, idle, the teacher's desk
// close-up opened and closed behind cross-fades, idle; then it ends.
//
//   kagi_bare_sdl ASSETS_DIR WIDTH HEIGHT [MODE]
//
// KAGI_BARE_SHOTS=DIR saves the title, the entry and the close-up there
// (bare_title.png, bare_entry.png, bare_close_up.png); not for measured runs.
//
// MODE: play (the walk, default); quit (ends after its first present: the
// whole process's start to exit); floor-present (2 s of frames that only
// present); floor-copy (2 s of frames that each make one blended full-screen
// copy and present): the floor of any frame and of any fade.
//
// Writes the game's per-frame lines (KAGI_FRAME_REPORT, see
// src/engine/runtime/FrameReport.h), its `# <seconds> <name>` marks, and
// after each frame a line `ops <fills> <copies> <presents>`: the drawing
// calls that frame made, so that a reader sees what it costs.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

namespace {

constexpr double FRAME_SECONDS = 1.0 / 60.0;
constexpr float CANVAS_WIDTH = 1080.0f;  // layout units of every screen (1080 x 1920)
constexpr float CANVAS_HEIGHT = 1920.0f;
constexpr float BANNER_TOP = 1740.0f;               // the banner stays over the title's fade
constexpr SDL_FRect VIEW_AREA{0, 160, 1080, 1300};  // where a close-up cross-fades in
constexpr float CENTRED = -1.0f;                    // a label's x: centred on the screen

struct Item {
    enum Kind { PICTURE, FILL, LABEL } kind;
    const char* name;  // picture file (under ASSETS_DIR, without ".png") or UTF-8 label
    int fontSize;      // labels: canvas units
    float x, y, w, h;  // canvas units; labels: top-left only
    SDL_Color color;   // tint and alpha (pictures), colour (fills, labels)
};

Item Picture(const char* file, float x, float y, float w, float h, SDL_Color tint) {
    return {Item::PICTURE, file, 0, x, y, w, h, tint};
}
Item Fill(float x, float y, float w, float h, SDL_Color color) { return {Item::FILL, nullptr, 0, x, y, w, h, color}; }
Item Label(const char* text, int size, float x, float y, SDL_Color color) {
    return {Item::LABEL, text, size, x, y, 0, 0, color};
}

// The title: background, titles, the start, continue (no save yet: dimmed), share,
// review and other-apps buttons, the notice with its close button, the stage
// choice (the stage played marked), the house banner.
const std::vector<Item> TITLE{
    Picture("Sprites/Title/title_bg", 0, 0, 1080, 1920, {255, 255, 255, 255}),
    Label("放課後の鍵", 130, 216, 336, {244, 241, 230, 255}),
    Label("〜 教室からの脱出 〜", 52, 294, 522, {207, 227, 212, 255}),
    Picture("Sprites/Common/popup_button", 220, 1145, 640, 150, {255, 255, 255, 255}),
    Label("はじめから", 54, 406, 1174, {29, 42, 51, 255}),
    Picture("Sprites/Common/popup_button", 220, 1325, 640, 150, {199, 199, 199, 128}),
    Label("つづきから", 54, 406, 1354, {29, 42, 51, 255}),
    Picture("Sprites/Common/popup_button", 60, 1530, 300, 120, {223, 233, 239, 255}),
    Label("シェア", 42, 148, 1554, {29, 42, 51, 255}),
    Picture("Sprites/Common/popup_button", 390, 1530, 300, 120, {223, 233, 239, 255}),
    Label("レビュー", 42, 456, 1554, {29, 42, 51, 255}),
    Picture("Sprites/Common/popup_button", 720, 1530, 300, 120, {223, 233, 239, 255}),
    Label("他のアプリ", 42, 766, 1554, {29, 42, 51, 255}),
    Picture("Sprites/Title/notice", 40, 40, 1000, 190, {255, 255, 255, 255}),
    Label("お知らせ：放課後の教室に閉じこめられた！", 35, 100, 82, {58, 47, 37, 255}),
    Label("手がかりを集めて、二つの教室から脱出しよう。", 35, 100, 136, {58, 47, 37, 255}),
    Picture("Sprites/Common/popup_button", 915, 80, 110, 110, {233, 220, 203, 255}),
    Label("×", 60, 940, 92, {58, 47, 37, 255}),
    Picture("Sprites/Common/popup_button", 130, 640, 400, 100, {255, 235, 4, 255}),
    Label("放課後の鍵", 40, 230, 662, {29, 42, 51, 255}),
    Picture("Sprites/Common/popup_button", 550, 640, 400, 100, {223, 233, 239, 255}),
    Label("見本の教室", 40, 650, 662, {29, 42, 51, 255}),
    Picture("Sprites/Ads/house_ad_banner", 0, 1740, 1080, 180, {255, 255, 255, 255}),
    Fill(0, 1740, 90, 48, {245, 212, 102, 255}),
    Label("広告", 28, 18, 1744, {28, 41, 74, 255}),
};
// The main scene's frame around a view: the top bar with the view's name
// and its buttons, the item bar with five empty slots, and the banner.
std::vector<Item> WithFrame(std::vector<Item> room, const char* title) {
    const std::vector<Item> frame{
        Fill(0, 0, 1080, 160, {27, 37, 44, 255}),
        Label(title, 56, 484, 40, {244, 241, 230, 255}),
        Picture("Sprites/UI/hint", 30, 20, 120, 120, {255, 255, 255, 255}),
        Picture("Sprites/UI/menu", 930, 20, 120, 120, {255, 255, 255, 255}),
        Fill(0, 1460, 1080, 240, {42, 33, 24, 255}),
        Picture("Sprites/UI/item_slot", 92, 1496, 168, 168, {255, 255, 255, 255}),
        Picture("Sprites/UI/item_slot", 274, 1496, 168, 168, {255, 255, 255, 255}),
        Picture("Sprites/UI/item_slot", 456, 1496, 168, 168, {255, 255, 255, 255}),
        Picture("Sprites/UI/item_slot", 638, 1496, 168, 168, {255, 255, 255, 255}),
        Picture("Sprites/UI/item_slot", 820, 1496, 168, 168, {255, 255, 255, 255}),
        Fill(0, 1700, 1080, 220, {18, 24, 28, 255}),
        Picture("Sprites/Ads/house_ad_banner", 0, 1740, 1080, 180, {255, 255, 255, 255}),
        Fill(0, 1740, 90, 48, {245, 212, 102, 255}),
        Label("広告", 28, 18, 1744, {28, 41, 74, 255}),
    };
    room.insert(room.end(), frame.begin(), frame.end());
    return room;
}

// The first view of the main scene: the blackboard wall (a wide picture, its middle
// third shown), the arrows, the header, the item bar and the banner.
const std::vector<Item> VIEW = WithFrame(
    {
        Picture("Sprites/Classroom1/Front", -810, 160, 2700, 1300, {255, 255, 255, 255}),
        Picture("Sprites/UI/arrow_left", 10, 700, 160, 220, {255, 255, 255, 255}),
        Picture("Sprites/UI/arrow_right", 910, 700, 160, 220, {255, 255, 255, 255}),
    },
    "黒板");
// The house interstitial shown over the first view on entry.
const std::vector<Item> INTERSTITIAL{
    Fill(0, 0, 1080, 1920, {10, 13, 20, 240}),
    Picture("Sprites/Ads/house_ad", 90, 260, 900, 1300, {255, 255, 255, 255}),
    Fill(40, 60, 150, 80, {245, 212, 102, 255}),
    Label("広告", 44, 72, 68, {28, 41, 74, 255}),
    Fill(330, 1700, 420, 130, {255, 255, 255, 255}),
    Label("閉じる", 52, 462, 1728, {28, 41, 74, 255}),
};
// The teacher's desk close-up that the first view opens.
const std::vector<Item> CLOSE_UP = WithFrame(
    {
        Picture("Sprites/Classroom1/TeacherDeskCloseUp", 0, 160, 1080, 1300, {255, 255, 255, 255}),
        Picture("Sprites/Items/i1008_icon", 670, 420, 200, 200, {255, 255, 255, 255}),
        Picture("Sprites/Stage/dial_face", 285, 810, 150, 150, {255, 255, 255, 255}),
        Label("A", 90, 334, 820, {43, 36, 29, 255}),
        Picture("Sprites/Stage/dial_face", 465, 810, 150, 150, {255, 255, 255, 255}),
        Label("Z", 90, 514, 820, {43, 36, 29, 255}),
        Picture("Sprites/Stage/dial_face", 645, 810, 150, 150, {255, 255, 255, 255}),
        Label("R", 90, 692, 820, {43, 36, 29, 255}),
        Picture("Sprites/UI/back", 430, 1300, 220, 140, {255, 255, 255, 255}),
    },
    "教卓");

double Monotonic() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double ProcessCpu() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void Fail(const char* what, const char* why) {
    std::fprintf(stderr, "kagi_bare_sdl: %s: %s\n", what, why);
    std::exit(1);
}

// The Japanese font as the game finds it: fontconfig's match for the family and language.
std::pair<std::string, int> FindFont() {
    FcConfig* config = FcInitLoadConfigAndFonts();
    FcPattern* request = FcPatternCreate();
    FcPatternAddString(request, FC_FAMILY, reinterpret_cast<const FcChar8*>("Noto Sans CJK JP"));
    FcPatternAddString(request, FC_LANG, reinterpret_cast<const FcChar8*>("ja"));
    FcConfigSubstitute(config, request, FcMatchPattern);
    FcDefaultSubstitute(request);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, request, &result);
    std::pair<std::string, int> found;
    FcChar8* file = nullptr;
    if (match != nullptr && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
        found.first = reinterpret_cast<const char*>(file);
        FcPatternGetInteger(match, FC_INDEX, 0, &found.second);
    }
    if (match != nullptr) FcPatternDestroy(match);
    FcPatternDestroy(request);
    FcConfigDestroy(config);
    if (found.first.empty()) Fail("fontconfig", "no Noto Sans CJK JP");
    return found;
}

// The program's drawing, counted.
class Screen {
public:
    Screen(SDL_Renderer* renderer, std::string assets, std::pair<std::string, int> font, int width, int height)
        : renderer_(renderer),
          assets_(std::move(assets)),
          font_(std::move(font)),
          width_(width),
          height_(height),
          scale_(static_cast<float>(width) / CANVAS_WIDTH) {}
    /// Frees the fonts and pictures (before SDL and SDL_ttf stop).
    void Release() {
        Forget();
        if (ttf_ != nullptr) TTF_CloseFont(ttf_);
        ttf_ = nullptr;
    }

    int fills = 0, copies = 0, presents = 0;  // this frame's drawing calls

    SDL_Rect ToPixels(const SDL_FRect& r) const {
        const int x = static_cast<int>(std::lround(r.x * scale_));
        const int y = static_cast<int>(std::lround(r.y * scale_));
        return {x, y, static_cast<int>(std::lround((r.x + r.w) * scale_)) - x,
                static_cast<int>(std::lround((r.y + r.h) * scale_)) - y};
    }
    SDL_Rect Whole() const { return {0, 0, width_, height_}; }

    // A full-screen texture that can be drawn into; opaque (no alpha channel),
    // so that SDL copies it at an alpha by its fast path, two channels at once.
    SDL_Texture* MakeScreen() {
        SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET, width_,
                                           height_);
        if (t == nullptr) Fail("screen texture", SDL_GetError());
        return t;
    }

    // Draws `items` from `first` to `last` into `target` (null: the window).
    void Compose(SDL_Texture* target, const std::vector<Item>& items, std::size_t first = 0,
                 std::size_t last = SIZE_MAX) {
        SDL_SetRenderTarget(renderer_, target);
        if (first == 0 && target != nullptr) {
            SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
            SDL_RenderClear(renderer_);
            ++fills;
        }
        for (std::size_t i = first; i < std::min(last, items.size()); ++i) Draw(items[i]);
        SDL_SetRenderTarget(renderer_, nullptr);
    }

    // Copies `area` of `texture` to the window at `alpha` (255: opaque, no blending).
    void Copy(SDL_Texture* texture, const SDL_Rect& area, Uint8 alpha = 255) {
        SDL_SetTextureBlendMode(texture, alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetTextureAlphaMod(texture, alpha);
        SDL_RenderCopy(renderer_, texture, &area, &area);
        ++copies;
    }
    void FillBlack(const SDL_Rect& area) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_RenderFillRect(renderer_, &area);
        ++fills;
    }
    // A fade: `texture` at `alpha` over black within `area`.
    void Fade(SDL_Texture* texture, const SDL_Rect& area, Uint8 alpha) {
        FillBlack(area);
        if (alpha > 0) Copy(texture, area, alpha);
    }
    void Present() {
        if (!shot_.empty()) {
            // Outside any measured run (KAGI_BARE_SHOTS): the window as the next present shows it.
            SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888);
            SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels->pixels, pixels->pitch);
            IMG_SavePNG(pixels, shot_.c_str());
            SDL_FreeSurface(pixels);
            shot_.clear();
        }
        SDL_RenderPresent(renderer_);
        ++presents;
    }
    /// Saves what the next present shows as `file` (a PNG).
    void ShootNext(std::string file) { shot_ = std::move(file); }
    void Label(const char* text, int size, float x, float y, SDL_Color color) {
        Draw(::Label(text, size, x, y, color));
    }

    // Pictures scaled once for a screen, kept until Forget (the same picture at the same size is decoded once).
    void Forget() {
        for (auto& [key, texture] : pictures_) SDL_DestroyTexture(texture);
        pictures_.clear();
    }

private:
    void Draw(const Item& item) {
        const SDL_Rect area = ToPixels({item.x, item.y, item.w, item.h});
        switch (item.kind) {
            case Item::FILL:
                SDL_SetRenderDrawBlendMode(renderer_, item.color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
                SDL_SetRenderDrawColor(renderer_, item.color.r, item.color.g, item.color.b, item.color.a);
                SDL_RenderFillRect(renderer_, &area);
                ++fills;
                return;
            case Item::PICTURE: {
                SDL_Texture* texture = Scaled(item.name, area.w, area.h);
                SDL_SetTextureColorMod(texture, item.color.r, item.color.g, item.color.b);
                SDL_SetTextureAlphaMod(texture, item.color.a);
                SDL_RenderCopy(renderer_, texture, nullptr, &area);
                ++copies;
                return;
            }
            case Item::LABEL: {
                SDL_Surface* line = TTF_RenderUTF8_Blended(FontAt(
                                                               static_cast<int>(std::lround(item.fontSize * scale_))),
                                                           item.name, item.color);
                if (line == nullptr) Fail(item.name, TTF_GetError());
                SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, line);
                const SDL_Rect at{item.x == CENTRED ? (width_ - line->w) / 2 : area.x, area.y, line->w, line->h};
                SDL_FreeSurface(line);
                SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
                SDL_RenderCopy(renderer_, texture, nullptr, &at);
                ++copies;
                SDL_DestroyTexture(texture);
                return;
            }
        }
    }

    // The one open font at `pixels` (a font is opened once: FreeType keeps a copy of its tables).
    TTF_Font* FontAt(int pixels) {
        if (ttf_ == nullptr) ttf_ = TTF_OpenFontIndex(font_.first.c_str(), pixels, font_.second);
        if (ttf_ == nullptr) Fail(font_.first.c_str(), TTF_GetError());
        if (pixels != fontPixels_ && TTF_SetFontSize(ttf_, pixels) != 0) Fail(font_.first.c_str(), TTF_GetError());
        fontPixels_ = pixels;
        return ttf_;
    }

    // The picture decoded and scaled (bilinear) to w x h pixels once; opaque files copy without blending.
    SDL_Texture* Scaled(const char* name, int w, int h) {
        const std::string key = std::string(name) + "@" + std::to_string(w) + "x" + std::to_string(h);
        SDL_Texture*& texture = pictures_[key];
        if (texture != nullptr) return texture;
        const std::string file = assets_ + "/" + name + ".png";
        SDL_Surface* decoded = IMG_Load(file.c_str());
        if (decoded == nullptr) Fail(file.c_str(), IMG_GetError());
        const bool opaque = decoded->format->Amask == 0;
        SDL_Surface* source = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(decoded);
        SDL_Surface* sized = source;
        if (source->w != w || source->h != h) {
            sized = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
            SDL_SoftStretchLinear(source, nullptr, sized, nullptr);
            SDL_FreeSurface(source);
        }
        texture = SDL_CreateTextureFromSurface(renderer_, sized);
        SDL_FreeSurface(sized);
        SDL_SetTextureBlendMode(texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        return texture;
    }

    SDL_Renderer* renderer_;
    std::string assets_;
    std::pair<std::string, int> font_;
    int width_, height_;
    float scale_;
    TTF_Font* ttf_ = nullptr;
    int fontPixels_ = 0;
    std::map<std::string, SDL_Texture*> pictures_;
    std::string shot_;
};

// The frame report (KAGI_FRAME_REPORT) and the program's marks.
class Report {
public:
    Report() {
        if (const char* path = std::getenv("KAGI_FRAME_REPORT")) file_ = std::fopen(path, "w");
    }
    ~Report() {
        if (file_ != nullptr) std::fclose(file_);
    }
    void Mark(const char* name) {
        if (file_ != nullptr) std::fprintf(file_, "# %.6f %s\n", Monotonic(), name);
    }
    void Frame(double start, Screen& screen) {
        if (file_ != nullptr) {
            std::fprintf(file_, "%.6f %.6f %.6f %d\nops %d %d %d\n", start, Monotonic() - start, ProcessCpu(),
                         screen.presents > 0 ? 1 : 0, screen.fills, screen.copies, screen.presents);
            std::fflush(file_);
        }
        screen.fills = screen.copies = screen.presents = 0;
    }

private:
    std::FILE* file_ = nullptr;
};

Uint8 Alpha(double share) { return static_cast<Uint8>(std::lround(std::clamp(share, 0.0, 1.0) * 255.0)); }

// Steps of the walk, each lasting `seconds` (0: one frame).
enum class Step {
    TITLE,
    TITLE_FADE,
    LOAD,
    HOLD,
    FADE_IN,
    INTERSTITIAL,
    SETTLE,
    IDLE,
    OPEN,
    OPEN_FADE,
    CLOSE_UP,
    CLOSE_TAP,
    CLOSE_FADE,
    LAST_IDLE,
    LAST_IDLE_MARKED,
    END
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4 && argc != 5) {
        std::fprintf(stderr, "usage: kagi_bare_sdl ASSETS_DIR WIDTH HEIGHT [play|quit|floor-present|floor-copy]\n");
        return 2;
    }
    const std::string assets = argv[1];
    const int width = std::atoi(argv[2]);
    const int height = std::atoi(argv[3]);
    const std::string mode = argc == 5 ? argv[4] : "play";
    Report report;

    const auto font = FindFont();
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO) != 0 || TTF_Init() != 0) Fail("SDL", SDL_GetError());
    const bool sound = Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0;
    SDL_Window* window = SDL_CreateWindow("Bare SDL2", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                          0);
    if (window == nullptr) Fail("window", SDL_GetError());
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    if (renderer == nullptr) Fail("renderer", SDL_GetError());
    Mix_Music* music = sound ? Mix_LoadMUS((assets + "/Audio/bgm_title.wav").c_str()) : nullptr;
    if (music != nullptr) Mix_PlayMusic(music, -1);

    Screen screen(renderer, assets, font, width, height);
    const SDL_Rect whole = screen.Whole();
    const SDL_Rect aboveBanner = screen.ToPixels({0, 0, CANVAS_WIDTH, BANNER_TOP});
    const SDL_Rect viewArea = screen.ToPixels(VIEW_AREA);
    SDL_Texture* shown = screen.MakeScreen();  // what the window shows, when it is still
    SDL_Texture* next = nullptr;               // a close-up's screen, while it cross-fades
    screen.Compose(shown, TITLE);
    screen.Forget();

    const char* shots = std::getenv("KAGI_BARE_SHOTS");  // a folder for screenshots of the three screens
    auto shoot = [&](const char* name) {
        if (shots != nullptr) screen.ShootNext(std::string(shots) + "/" + name + ".png");
    };
    Step step = Step::TITLE;
    double stepStart = 0.0;
    std::size_t loaded = 0;  // items of VIEW composed so far
    int percent = -1;
    bool running = true;
    bool first = true;
    double nextFrame = Monotonic();
    report.Mark(mode == "play" ? "title" : mode.c_str());
    const char* pendingMark = nullptr;
    while (running) {
        if (pendingMark != nullptr) report.Mark(pendingMark);
        pendingMark = nullptr;
        const double start = Monotonic();
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) {
            if (event.type == SDL_QUIT) running = false;
        }
        const double t = start - stepStart;
        // A step's mark goes before the frame after this one: the first frame of the step.
        auto go = [&](Step s, const char* mark = nullptr) {
            step = s;
            stepStart = start + FRAME_SECONDS;
            pendingMark = mark;
        };
        if (first) {
            shoot("bare_title");
            screen.Copy(shown, whole);
            screen.Present();
            first = false;
            stepStart = start;
            if (mode == "quit") running = false;
        } else if (mode == "floor-present") {
            screen.Present();
            if (t >= 2.0) running = false;
        } else if (mode == "floor-copy") {
            screen.Copy(shown, whole, 128);
            screen.Present();
            if (t >= 2.0) running = false;
        } else {
            switch (step) {
                case Step::TITLE:
                    if (t >= 1.0) go(Step::TITLE_FADE, "load");
                    break;
                case Step::TITLE_FADE:
                    screen.Fade(shown, aboveBanner, Alpha(1.0 - t / 1.0));
                    screen.Present();
                    if (t >= 1.0) {
                        if (music != nullptr) Mix_FreeMusic(music);
                        music = sound ? Mix_LoadMUS((assets + "/Audio/bgm_main.wav").c_str()) : nullptr;
                        if (music != nullptr) Mix_PlayMusic(music, -1);
                        go(Step::LOAD);
                    }
                    break;
                case Step::LOAD: {
                    // One item of the first view a frame, behind the progress label.
                    screen.Compose(shown, VIEW, loaded, loaded + 1);
                    ++loaded;
                    const int now = loaded >= VIEW.size() ? 99 : static_cast<int>(loaded * 100 / VIEW.size());
                    if (now != percent) {
                        percent = now;
                        screen.FillBlack(aboveBanner);
                        const std::string text = "Loading..." + std::to_string(percent) + "%";
                        screen.Label(text.c_str(), 64, CENTRED, 914, SDL_Color{255, 255, 255, 255});
                        screen.Present();
                    }
                    if (loaded >= VIEW.size()) {
                        screen.Forget();
                        go(Step::HOLD);
                    }
                    break;
                }
                case Step::HOLD:
                    if (t >= 0.5) go(Step::FADE_IN);
                    break;
                case Step::FADE_IN:
                    if (t < 1.0) {
                        screen.Fade(shown, whole, Alpha(t / 1.0));
                        screen.Present();
                        break;
                    }
                    // The interstitial over the view: drawn once, its picture kept while it shows.
                    screen.Copy(shown, whole);
                    screen.Compose(nullptr, INTERSTITIAL);
                    shoot("bare_entry");
                    screen.Present();
                    go(Step::INTERSTITIAL, "entered");
                    break;
                case Step::INTERSTITIAL:
                    if (t >= 2.0) {
                        screen.Forget();
                        screen.Copy(shown, whole);
                        screen.Present();
                        go(Step::SETTLE);
                    }
                    break;
                case Step::SETTLE:
                    if (t >= 1.0) go(Step::IDLE, "idle");
                    break;
                case Step::IDLE:
                    if (t >= 2.0) go(Step::OPEN, "open-close-up");
                    break;
                case Step::OPEN:
                    // The close-up's screen, made in the frame of the tap; the cross-fade starts at the next.
                    next = screen.MakeScreen();
                    screen.Compose(next, CLOSE_UP);
                    screen.Forget();
                    go(Step::OPEN_FADE, "fade");
                    break;
                case Step::OPEN_FADE:
                    screen.Copy(shown, viewArea);
                    screen.Copy(next, viewArea, Alpha(t / 0.4));
                    if (t >= 0.4) {
                        screen.Copy(next, whole);
                        shoot("bare_close_up");
                    }
                    screen.Present();
                    if (t >= 0.4) go(Step::CLOSE_UP, "open-close-up-end");
                    break;
                case Step::CLOSE_UP:
                    if (t >= 0.6) go(Step::CLOSE_TAP, "close-close-up");
                    break;
                case Step::CLOSE_TAP: go(Step::CLOSE_FADE, "fade"); break;
                case Step::CLOSE_FADE:
                    screen.Copy(next, viewArea);
                    screen.Copy(shown, viewArea, Alpha(t / 0.4));
                    if (t >= 0.4) screen.Copy(shown, whole);
                    screen.Present();
                    if (t >= 0.4) {
                        SDL_DestroyTexture(next);
                        next = nullptr;
                        go(Step::LAST_IDLE, "close-close-up-end");
                    }
                    break;
                case Step::LAST_IDLE:
                    if (t >= 0.6) go(Step::LAST_IDLE_MARKED, "idle");
                    break;
                case Step::LAST_IDLE_MARKED:
                    if (t >= 1.0) go(Step::END, "end");
                    break;
                case Step::END: running = false; break;
            }
        }
        report.Frame(start, screen);
        nextFrame += FRAME_SECONDS;
        const double wait = nextFrame - Monotonic();
        if (wait > 0.001) SDL_Delay(static_cast<Uint32>(wait * 1000.0));
        if (wait < -FRAME_SECONDS) nextFrame = Monotonic();
    }
    if (next != nullptr) SDL_DestroyTexture(next);
    SDL_DestroyTexture(shown);
    screen.Release();
    if (music != nullptr) Mix_FreeMusic(music);
    if (sound) Mix_CloseAudio();
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    TTF_Quit();
    SDL_Quit();
    return 0;
}
