// The web build's main loop and data folder. The page (tools/web/page/)
// mounts the browser's storage (IndexedDB through emscripten's IDBFS) at
// SAVES_FOLDER and loads it before the program starts; every change the
// storage makes is then saved back through the page's kagiPersist, which
// runs one sync at a time and counts a save as done only once its sync has
// finished.

#include <SDL.h>
#include <emscripten.h>

#include "engine/runtime/Engine.h"
#include "engine/storage/Storage.h"
#include "engine/ui/UiSystem.h"
#include "platform/MainLoop.h"

// tools/web/kagi-library.js
extern "C" void kagi_page_persist();
extern "C" void kagi_page_script_ended(int code);

namespace kagi {
namespace {

constexpr const char* SAVES_FOLDER = "/saves";
constexpr const char* RESOURCES_FOLDER = "/assets";

void RunFrame(void* engine) {
    if (!static_cast<Engine*>(engine)->WindowFrame()) emscripten_cancel_main_loop();
}

}  // namespace

std::filesystem::path MainLoop::BundledResources() { return RESOURCES_FOLDER; }

bool MainLoop::UseOwnDataFolder() {
    Storage::SetDataFolder(SAVES_FOLDER);
    Storage::SetPersistHook([] { kagi_page_persist(); });
    return true;
}

int MainLoop::Run(Engine& engine) {
    // The browser calls a frame per display refresh; main's stack is kept.
    emscripten_set_main_loop_arg(RunFrame, &engine, 0, 1);
    return 0;
}

void MainLoop::ReportScriptEnd(int code) { kagi_page_script_ended(code); }

}  // namespace kagi

// For the page: whether the browser's back, offered as Escape, closed something.
extern "C" EMSCRIPTEN_KEEPALIVE double kagi_web_back_taken() {
    return static_cast<double>(kagi::UiInput::KeyCommandsTaken());
}

// For the page: sizes the game's window (the canvas's backing store) to
// `width` x `height` pixels, which the page's style stretches over the
// viewport; a resize event follows and the game lays itself out again. 0
// while there is no window yet.
extern "C" EMSCRIPTEN_KEEPALIVE int kagi_web_fit_window(int width, int height) {
    SDL_Window* window = SDL_GetWindowFromID(1);  // the game's one window
    if (window == nullptr || width <= 0 || height <= 0) return 0;
    SDL_SetWindowSize(window, width, height);
    return 1;
}
