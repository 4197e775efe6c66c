#include "platform/PlatformServices.h"

#include <cerrno>
#include <cstring>

#include <SDL.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/log/Log.h"
#include "platform/UrlPolicy.h"

#if defined(__EMSCRIPTEN__)
// tools/web/kagi-library.js
extern "C" void kagi_page_open_url(const char* url);
extern "C" void kagi_page_share(const char* text);
#endif

namespace kagi {
namespace {
#if !defined(__EMSCRIPTEN__)  // a page opens links itself

constexpr const char* kOpener = "xdg-open";

// Runs xdg-open on `url` detached from us: a child forks the opener and exits
// at once, so the opener is adopted by init and never left a zombie. A
// close-on-exec pipe reports whether the exec itself failed. Only
// async-signal-safe calls happen between fork and exec.
bool LaunchOpener(const std::string& url) {
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0) {
        Log::Error(std::string("OpenUrl: pipe failed: ") + std::strerror(errno));
        return false;
    }
    char opener[] = "xdg-open";
    std::string urlArg = url;
    char* argv[] = {opener, urlArg.data(), nullptr};

    const pid_t child = fork();
    if (child < 0) {
        Log::Error(std::string("OpenUrl: fork failed: ") + std::strerror(errno));
        close(pipeFds[0]);
        close(pipeFds[1]);
        return false;
    }
    if (child == 0) {
        close(pipeFds[0]);
        const pid_t grandchild = fork();
        if (grandchild == 0) {
            execvp(kOpener, argv);
            const int error = errno;
            [[maybe_unused]] ssize_t written = write(pipeFds[1], &error, sizeof error);
            _exit(127);
        }
        _exit(grandchild < 0 ? 1 : 0);
    }
    close(pipeFds[1]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    int execError = 0;
    ssize_t got = 0;
    do {
        got = read(pipeFds[0], &execError, sizeof execError);
    } while (got < 0 && errno == EINTR);
    close(pipeFds[0]);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        Log::Error("OpenUrl: could not start " + std::string(kOpener));
        return false;
    }
    if (got == static_cast<ssize_t>(sizeof execError)) {
        Log::Error("OpenUrl: could not start " + std::string(kOpener) + ": " + std::strerror(execError));
        return false;
    }
    return true;
}

#endif
}  // namespace

PlatformServices::PlatformServices(PlatformKind platform, UrlAction urlAction, bool systemClipboard)
    : platform_(platform), urlAction_(urlAction), systemClipboard_(systemClipboard) {}

bool PlatformServices::OpenUrl(std::string_view url) {
    if (!UrlPolicy::IsOpenable(url)) {
        Log::Warning("OpenUrl refused: " + std::string(url));
        return false;
    }
    const std::string text(url);
    Log::Info("OpenUrl: " + text);
    if (urlAction_ == UrlAction::Record) {
        if (recordedUrls_.size() >= MAX_RECORDED_URLS) recordedUrls_.erase(recordedUrls_.begin());
        recordedUrls_.push_back(text);
        return true;
    }
#if defined(__EMSCRIPTEN__)
    kagi_page_open_url(text.c_str());  // a new tab
    return true;
#else
    return LaunchOpener(text);
#endif
}

void PlatformServices::SetClipboard(std::string_view text) {
    clipboard_ = std::string(text);
#if defined(__EMSCRIPTEN__)
    // The page shares it through the browser's share function, else its clipboard.
    kagi_page_share(clipboard_.c_str());
    return;
#endif
    if (systemClipboard_ && SDL_SetClipboardText(clipboard_.c_str()) != 0) {
        Log::Warning(std::string("Clipboard cannot be set: ") + SDL_GetError());
    }
}

}  // namespace kagi
