// The naive bare SDL2 program, an extra column of the window benchmarks
// beside the careful one (BareSdl.cpp): SDL2 + SDL2_image + SDL2_ttf,
// nothing of the game. It shows a title's pictures and labels with SDL's
// software renderer, redraws everything every frame at 60 frames per second
// (the background scaled and every picture blended each time), and on a
// click fades the whole screen to black over one second with a blended
// full-screen fill, as a first attempt would.
//
//   kagi_bare_naive ASSETS_DIR FONT_FILE [WIDTH HEIGHT]     (default 540 960)
//
// Writes the same per-frame lines as the game (KAGI_FRAME_REPORT, see
// src/engine/runtime/FrameReport.h). Runs until its window is closed.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

namespace {

// Setup turns two pictures and the text lines into textures once; the loop in main then only
// copies them, so each frame pays for scaling, blending and presenting but not for decoding or
// text rendering. Positions stay in canvas units until they are drawn, when the width's scale
// turns them into pixels. Monotonic is the time base shared by the fade, the frame pacing and the
// report. The textures belong to the renderer and are usable only while it exists.
constexpr double FRAME_SECONDS = 1.0 / 60.0;
constexpr double FADE_SECONDS = 1.0;
constexpr float CANVAS_WIDTH = 1080.0f;  // layout units of the title screen

double Monotonic() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// w and h are already window pixels, because the font is opened at a scaled size; centreY still
// has to be scaled when drawn.
struct Label {
    SDL_Texture* texture = nullptr;
    int w = 0;
    int h = 0;
    float centreY = 0.0f;  // canvas units from the top
};

SDL_Texture* LoadPicture(SDL_Renderer* renderer, const std::string& file) {
    SDL_Surface* surface = IMG_Load(file.c_str());
    if (surface == nullptr) {
        std::fprintf(stderr, "kagi_bare_naive: %s: %s\n", file.c_str(), IMG_GetError());
        return nullptr;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    SDL_FreeSurface(surface);
    // Set even for files without an alpha channel, which SDL would otherwise copy unblended.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 && argc != 5) {
        std::fprintf(stderr, "usage: kagi_bare_naive ASSETS_DIR FONT_FILE [WIDTH HEIGHT]\n");
        return 2;
    }
    const std::string assets = argv[1];
    const int width = argc == 5 ? std::atoi(argv[3]) : 540;
    const int height = argc == 5 ? std::atoi(argv[4]) : 960;
    std::FILE* report = nullptr;
    if (const char* path = std::getenv("KAGI_FRAME_REPORT")) report = std::fopen(path, "w");

    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) {
        std::fprintf(stderr, "kagi_bare_naive: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("Bare SDL2", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                          0);
    // A failed window skips the renderer, so the one null check below covers both failures.
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_PRESENTVSYNC)
                                    : nullptr;
    if (renderer == nullptr) {
        std::fprintf(stderr, "kagi_bare_naive: %s\n", SDL_GetError());
        return 1;
    }
    // The fade's fill depends on this: under SDL's default mode its alpha would be ignored and the
    // first faded frame would be solid black.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_Texture* background = LoadPicture(renderer, assets + "/Sprites/Title/title_bg.png");
    SDL_Texture* notice = LoadPicture(renderer, assets + "/Sprites/Title/notice.png");
    // The width alone sets the scale for both axes: at 540 it is 0.5, so the font opens at 24 and
    // the notice is 500 x 95 pixels.
    const float scale = static_cast<float>(width) / CANVAS_WIDTH;
    TTF_Font* font = TTF_OpenFont(argv[2], static_cast<int>(48 * scale));
    if (font == nullptr) {
        std::fprintf(stderr, "kagi_bare_naive: %s\n", TTF_GetError());
        return 1;
    }
    const std::vector<std::pair<const char*, float>> texts{{"お知らせ：この教室には鍵がかかっています。", 110},
                                                           {"手がかりを集めて脱出しよう！", 165},
                                                           {"教室からの脱出", 430},
                                                           {"ESCAPE FROM THE CLASSROOM", 560},
                                                           {"はじめから", 1215},
                                                           {"つづきから", 1395},
                                                           {"シェア　　レビュー　　他のアプリ", 1585}};
    std::vector<Label> labels;
    for (const auto& [text, y] : texts) {
        SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text, SDL_Color{30, 30, 30, 255});
        if (surface == nullptr) continue;
        Label label{SDL_CreateTextureFromSurface(renderer, surface), surface->w, surface->h, y};
        SDL_FreeSurface(surface);
        labels.push_back(label);
    }

    // Negative means that no fade has begun.
    double fadeStart = -1.0;
    bool running = true;
    double next = Monotonic();
    while (running) {
        const double start = Monotonic();
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) {
            if (event.type == SDL_QUIT) running = false;
            // Later clicks don't restart a running fade. Taking the frame's start time makes the
            // first faded frame begin at alpha 0.
            if (event.type == SDL_MOUSEBUTTONDOWN && fadeStart < 0.0) fadeStart = start;
        }
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, background, nullptr, nullptr);
        const SDL_FRect noticeArea{40 * scale, 40 * scale, 1000 * scale, 190 * scale};
        SDL_RenderCopyF(renderer, notice, nullptr, &noticeArea);
        for (const Label& label : labels) {
            // Centres the line on both axes: at width 540, a 200 x 30 line with centreY 430 lands
            // at x 170, y 200.
            const SDL_FRect area{(static_cast<float>(width) - static_cast<float>(label.w)) / 2.0f,
                                 label.centreY * scale - static_cast<float>(label.h) / 2.0f,
                                 static_cast<float>(label.w), static_cast<float>(label.h)};
            SDL_RenderCopyF(renderer, label.texture, nullptr, &area);
        }
        if (fadeStart >= 0.0) {
            // Capped so that the alpha stays within a byte and the window stays black after the
            // fade; half a second in, 127.5 truncates to 127.
            const double t = std::min(1.0, (start - fadeStart) / FADE_SECONDS);
            SDL_SetRenderDrawColor(renderer, 0, 0, 0, static_cast<Uint8>(t * 255.0));
            SDL_RenderFillRect(renderer, nullptr);
        }
        SDL_RenderPresent(renderer);
        // Taken before the report is written, so that the file output isn't counted in the frame's
        // duration.
        const double end = Monotonic();
        if (report != nullptr) {
            std::fprintf(report, "%.6f %.6f %.6f 1\n", start, end - start,
                         static_cast<double>(std::clock()) / CLOCKS_PER_SEC);
            std::fflush(report);
        }
        // Deadlines advance by a fixed step, so a slightly late frame is made up by a shorter
        // wait.
        next += FRAME_SECONDS;
        const double wait = next - Monotonic();
        if (wait > 0.001) SDL_Delay(static_cast<Uint32>(wait * 1000.0));
        // More than one frame behind, the schedule restarts from now instead of rushing through
        // the missed frames.
        if (wait < -FRAME_SECONDS) next = Monotonic();
    }
    TTF_CloseFont(font);
    // Also frees the picture and label textures, which is why none is destroyed singly.
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    TTF_Quit();
    SDL_Quit();
    return 0;
}
