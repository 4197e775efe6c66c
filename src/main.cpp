// kagi: starts the game in a window, or headless for tests and scripted runs.
//
//   kagi [--headless] [--script FILE] [--screenshot FILE] [--scene NAME]
//        [--resources DIR] [--data-dir DIR] [--renderer auto|software|accelerated]
//        [--platform desktop|android|iphone] [--ads fill|fail|slow|noreward|silent]
//        [--ads-reporting frame|free] [--frames N]
//   kagi --check-content [--resources DIR] [--from-saved DIR]
//                                            checks the stage (see content/ContentCheck.h),
//                                            from a new game or the saves in DIR
//
// A script without --headless plays in the window, a frame each 1/60 s
// (see Engine::DriveWindow), for the window benchmarks (bench/). The driver
// also takes `mark NAME` (a mark line in the window's frame report) and
// `pace on|off` (window frames paced at the frame rate, or back to back);
// headless both do nothing, so the benchmarks' scripts run in tests too.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/GameTypes.h"
#include "content/ContentCheck.h"
#include "content/SavedState.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Threads.h"
#include "engine/script/Driver.h"
#include "engine/storage/Storage.h"
#include "engine/ui/UiDriverCommands.h"
#include "engine/ui/UiSystem.h"
#include "platform/Backend.h"
#include "platform/ProcessMemory.h"
#include "sdk/ads/AdReporting.h"
#include "sdk/ads/AdSdk.h"
#include "sdk/ads/AdSdkSystem.h"
#include "sdk/ads/AdsDriverCommands.h"
#include "sdk/ads/AdsMode.h"
#include "soak/SoakDriverCommands.h"
#include "platform/FontLocator.h"
#include "platform/MainLoop.h"

namespace {

struct LaunchOptions {
    kagi::BackendOptions backend;
    std::string script;
    std::string screenshot;
    std::string scene = "TitleScene";
    std::string resources;
    std::string dataDir;
    int frames = -1;  ///< headless without a script: frames to run (default 60)
    bool checkContent = false;  ///< check the stage instead of playing
    std::string fromSaved;      ///< with checkContent: search from the saves in this folder
    kagi::sdk::AdsMode ads = kagi::sdk::AdsMode::Fill;
    kagi::sdk::AdReporting adsReporting = kagi::sdk::AdReporting::Frame;
};

void PrintUsage() {
    std::fprintf(stderr,
                 "usage: kagi [--headless] [--script FILE] [--screenshot FILE] [--scene NAME]\n"
                 "            [--resources DIR] [--data-dir DIR] [--renderer auto|software|accelerated]\n"
                 "            [--platform desktop|android|iphone] [--ads fill|fail|slow|noreward|silent]\n"
                 "            [--ads-reporting frame|free] [--frames N]\n"
                 "       kagi --check-content [--resources DIR] [--from-saved DIR]\n");
}

constexpr int MAX_FRAMES = 1000000;  ///< largest --frames (4.6 hours of game time)

// A whole number from 0 to MAX_FRAMES, digits only.
bool ParseFrames(const std::string& text, int& out) {
    if (text.empty() || text.size() > 7 || text.find_first_not_of("0123456789") != std::string::npos) return false;
    const long value = std::stol(text);
    if (value > MAX_FRAMES) return false;
    out = static_cast<int>(value);
    return true;
}

std::optional<LaunchOptions> BadValue(const std::string& option, const std::string& value) {
    std::fprintf(stderr, "kagi: %s does not take %s\n", option.c_str(), value.c_str());
    return std::nullopt;
}

// Checks the files and folders the options name, before anything starts;
// false after printing what is wrong.
bool CheckPaths(const LaunchOptions& options) {
    std::error_code ec;
    if (!options.fromSaved.empty()) {
        if (!options.checkContent) {
            std::fprintf(stderr, "kagi: --from-saved goes with --check-content\n");
            return false;
        }
        if (!std::filesystem::is_directory(options.fromSaved, ec)) {
            std::fprintf(stderr, "kagi: the saves folder %s is not a folder\n", options.fromSaved.c_str());
            return false;
        }
    }
    if (!options.script.empty()) {
        if (!std::filesystem::is_regular_file(options.script, ec)) {
            std::fprintf(stderr, "kagi: the script %s is not a readable file\n", options.script.c_str());
            return false;
        }
    }
    if (!options.resources.empty() && !std::filesystem::is_directory(options.resources, ec)) {
        std::fprintf(stderr, "kagi: the resource folder %s is not a folder\n", options.resources.c_str());
        return false;
    }
    return true;
}

std::optional<LaunchOptions> ParseArguments(int argc, char** argv) {
    LaunchOptions options;
    std::vector<std::string> args(argv + 1, argv + argc);
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= args.size()) return std::nullopt;
            return args[++i];
        };
        std::optional<std::string> v;
        if (a == "--headless") {
            options.backend.headless = true;
            continue;
        }
        if (a == "--check-content") {
            options.checkContent = true;
            continue;
        }
        if (a == "--help" || a == "-h") return std::nullopt;
        if (!(v = value())) {
            std::fprintf(stderr, "kagi: %s needs a value\n", a.c_str());
            return std::nullopt;
        }
        if (v->empty()) {
            std::fprintf(stderr, "kagi: %s needs a value\n", a.c_str());
            return std::nullopt;
        }
        if (a == "--script") options.script = *v;
        else if (a == "--screenshot") options.screenshot = *v;
        else if (a == "--scene") options.scene = *v;
        else if (a == "--from-saved") options.fromSaved = *v;
        else if (a == "--resources") options.resources = *v;
        else if (a == "--data-dir") options.dataDir = *v;
        else if (a == "--frames") {
            if (!ParseFrames(*v, options.frames)) {
                std::fprintf(stderr, "kagi: --frames needs a whole number from 0 to %d, not %s\n", MAX_FRAMES,
                             v->c_str());
                return std::nullopt;
            }
        }
        else if (a == "--ads") {
            if (!kagi::sdk::ParseAdsMode(*v, options.ads)) return BadValue(a, *v);
        } else if (a == "--ads-reporting") {
            auto reporting = kagi::sdk::ParseAdReporting(*v);
            if (!reporting) return BadValue(a, *v);
            options.adsReporting = *reporting;
        }
        else if (a == "--renderer") {
            auto choice = kagi::ParseRendererChoice(*v);
            if (!choice) return BadValue(a, *v);
            options.backend.renderer = *choice;
        } else if (a == "--platform") {
            auto kind = kagi::ParsePlatformKind(*v);
            if (!kind) return BadValue(a, *v);
            options.backend.platform = *kind;
        } else {
            std::fprintf(stderr, "kagi: unknown option %s\n", a.c_str());
            return std::nullopt;
        }
    }
    return options;
}

// The resource folder: --resources, else "assets" beside the binary's
// project (the build folder sits in the project), else ./assets.
std::filesystem::path FindResources(const std::string& given, const char* argv0) {
    if (!given.empty()) return given;
    if (auto bundled = kagi::MainLoop::BundledResources(); !bundled.empty()) return bundled;
    std::error_code ec;  // error-code forms throughout: a bad path must not throw
    std::filesystem::path exe = std::filesystem::canonical("/proc/self/exe", ec);
    if (ec) exe = argv0;
    for (auto dir = exe.parent_path(); !dir.empty() && dir != dir.root_path(); dir = dir.parent_path()) {
        if (std::filesystem::is_directory(dir / "assets" / "Scenes", ec)) return dir / "assets";
    }
    return "assets";
}

bool SaveScreenshot(kagi::Engine& engine, const std::string& file) {
    kagi::Renderer* renderer = engine.GetDevice().renderer;
    renderer->RequestScreenshot();
    engine.RequestRedraw();
    engine.RunFrames(1);
    return renderer->SaveScreenshot(file);
}

// The benchmarks' two commands; a script in a window has its frames paced.
void InstallWindowDriverCommands(kagi::Driver& driver, kagi::Engine& engine) {
    engine.DriveWindow(kagi::DrivenPacing::Paced);  // nothing headless
    driver.AddCommand("mark", [&engine](const std::vector<std::string>& args) -> std::string {
        if (args.size() != 1) return "mark takes one word";
        engine.MarkFrameReport(args[0]);
        return "";
    });
    driver.AddCommand("pace", [&engine](const std::vector<std::string>& args) -> std::string {
        if (args.size() != 1 || (args[0] != "on" && args[0] != "off")) return "pace takes on or off";
        engine.DriveWindow(args[0] == "on" ? kagi::DrivenPacing::Paced : kagi::DrivenPacing::Unpaced);
        return "";
    });
}

// --check-content: the stage checked headless, without window, sound device
// or font; its own data folder, so no save is read or written.
int RunContentCheck(const std::string& fromSaved) {
    std::optional<kagi::SolverStart> start;
    if (!fromSaved.empty()) {
        std::string why;
        start = kagi::ReadSavedState(fromSaved, why);
        if (!start) {
            std::printf("check-content: %s: %s\n", fromSaved.c_str(), why.c_str());
            return 1;
        }
    }
    kagi::BackendOptions headless;
    headless.headless = true;
    auto backend = kagi::CreateBackend(headless);
    if (!backend) return 2;
    kagi::Engine engine(backend->GetDevice());
    kagi::sdk::AdSdkSystem::Install(engine);
    kagi::Log::SetEcho(false);
    const kagi::ContentReport report = kagi::CheckContent(engine, start ? &*start : nullptr);
    return kagi::PrintContentReport(report, stdout);
}

}  // namespace

int main(int argc, char** argv) {
    kagi::ProcessMemory::Tune();
    auto parsed = ParseArguments(argc, argv);
    if (!parsed) {
        PrintUsage();
        return 2;
    }
    LaunchOptions& options = *parsed;
    if (!CheckPaths(options)) return 2;
    const auto resources = FindResources(options.resources, argv[0]);
    std::error_code ec;
    if (!std::filesystem::is_directory(resources / "Scenes", ec)) {
        std::fprintf(stderr, "kagi: no scenes in %s; pass --resources DIR (the project's assets folder)\n",
                     resources.string().c_str());
        return 2;
    }
    kagi::Resources::SetRoot(resources);
    if (!options.dataDir.empty()) {
        // A folder named on the command line must work: stop and say so.
        kagi::Storage::SetDataFolder(options.dataDir);
        std::string why;
        if (!kagi::Storage::CanWrite(why)) {
            std::fprintf(stderr, "kagi: progress cannot be saved in --data-dir %s (%s); name a folder you can write\n",
                         options.dataDir.c_str(), why.c_str());
            return 2;
        }
    }
    if (options.dataDir.empty()) kagi::MainLoop::UseOwnDataFolder();
    kagi::RegisterGameTypes();
    if (options.checkContent) return RunContentCheck(options.fromSaved);
    kagi::Storage::RemoveStrayTemporaries();
    const kagi::FontFile font = kagi::FontLocator::Locate();
    if (!font.Found()) {
        std::fprintf(stderr, "kagi: %s\n", kagi::FontLocator::MissingFontMessage().c_str());
        return 2;
    }

    auto backend = kagi::CreateBackend(options.backend);
    if (!backend) return 2;
    kagi::Engine engine(backend->GetDevice());
    auto ui = std::make_shared<kagi::UiSystem>(kagi::UiFont{font.path, font.faceIndex});
    engine.AddSystem(ui);
    kagi::sdk::AdSdk::SetMode(options.ads);
    kagi::sdk::AdSdk::SetReporting(options.adsReporting);
    kagi::sdk::AdSdkSystem::Install(engine);
    // The first screen's pictures decode on worker threads while its scene is built.
    ui->DecodeAhead(engine, options.scene);
    if (!kagi::Resources::Find("Scenes/" + options.scene, {".json"}) || !engine.GetWorld().LoadSceneNow(options.scene)) {
        std::fprintf(stderr, "kagi: cannot load the scene %s (see the errors above)\n", options.scene.c_str());
        return 2;
    }
    // Without decoding threads the first screen's pictures decode here, before its first frame.
    if constexpr (!kagi::HAS_THREADS) ui->DecodeQueuedNow();

    int code = 0;
    if (!options.script.empty()) {
        kagi::Driver driver(engine);
        kagi::InstallUiDriverCommands(driver, engine);
        kagi::sdk::InstallAdsDriverCommands(driver);
        kagi::InstallSoakDriverCommands(driver, engine);
        InstallWindowDriverCommands(driver, engine);
        code = driver.RunFile(options.script);
        kagi::MainLoop::ReportScriptEnd(code);
    } else if (options.backend.headless) {
        engine.RunFrames(options.frames < 0 ? 60 : options.frames);
    } else {
        code = kagi::MainLoop::Run(engine);
    }
    if (!options.screenshot.empty() && !SaveScreenshot(engine, options.screenshot)) {
        std::fprintf(stderr, "kagi: could not write the screenshot %s\n", options.screenshot.c_str());
        code = code == 0 ? 1 : code;
    }
    // Saves still queued are written before the program ends.
    kagi::Storage::Flush();
    return code;
}
