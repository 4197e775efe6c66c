// The yardstick of the web page's start: a bare SDL2 program built with the
// same libraries as the game (SDL2, SDL2_image) that draws one picture, the
// title's background, with SDL's software renderer, from the browser's
// display frames. tools/web/build_site.sh builds it into build-web/bare.

#include <SDL.h>
#include <SDL_image.h>
#include <emscripten.h>

namespace {

SDL_Renderer* g_renderer = nullptr;
SDL_Texture* g_picture = nullptr;

void Frame() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
    }
    SDL_RenderClear(g_renderer);
    SDL_RenderCopy(g_renderer, g_picture, nullptr, nullptr);
    SDL_RenderPresent(g_renderer);
}

}  // namespace

int main() {
    SDL_Init(SDL_INIT_VIDEO);
    const int width = EM_ASM_INT({ return Math.round(window.innerWidth * window.devicePixelRatio); });
    const int height = EM_ASM_INT({ return Math.round(window.innerHeight * window.devicePixelRatio); });
    SDL_Window* window = SDL_CreateWindow("bare", 0, 0, width, height, 0);
    g_renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    SDL_Surface* surface = IMG_Load("/title.png");
    g_picture = SDL_CreateTextureFromSurface(g_renderer, surface);
    SDL_FreeSurface(surface);
    emscripten_set_main_loop(Frame, 0, 1);
    return 0;
}
