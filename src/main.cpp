// kagi: starts the game in a window, or headless for tests and scripted runs.
//
// The options are listed once, in USAGE below (`kagi --help`); option words
// (--ads, --renderer, ...) are read in any case. --check-content checks the
// stage (see content/ContentCheck.h), from a new game or the saves in DIR.
// --stage, --write-stage and --describe pick, write out or describe the stage
// file (scenes/StageAssets.h) and are taken before the other options.
//
// A script without --headless plays in the window, a frame each 1/60 s
// (see Engine::DriveWindow), for the window benchmarks (bench/). The driver
// also takes `mark NAME` (a mark line in the window's frame report) and
// `pace on|off` (window frames paced at the frame rate, or back to back);
// headless both do nothing, so the benchmarks' scripts run in tests too.
// `--disk full` makes every save fail with no space left from the start
// (see engine/storage/DiskDriverCommands.h; scripts also take `disk`).
// The author's tools: `--start ROOM/VIEW` and `--state "EVENTS;ITEMS"`
// start the main scene at that wall in that state (scenes/DevStart.h),
// `--dev` lays the overlay over it and reloads what is saved
// (scenes/DevOverlay.h); all three play in a scratch data folder, removed
// at the end, unless --data-dir is given.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <getopt.h>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/ContentCheck.h"
#include "content/SavedState.h"
#include "data/SettingsCsv.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Threads.h"
#include "engine/scene/Registry.h"
#include "engine/script/Driver.h"
#include "engine/storage/DiskDriverCommands.h"
#include "engine/storage/Storage.h"
#include "engine/storage/StorageDriverCommands.h"
#include "engine/text/NumberText.h"
#include "engine/ui/UiDriverCommands.h"
#include "engine/ui/UiSystem.h"
#include "platform/Backend.h"
#include "platform/FontLocator.h"
#include "platform/MainLoop.h"
#include "platform/ProcessMemory.h"
#include "scenes/GameTypes.h"
#include "scenes/ItemTemplatesAhead.h"
#include "scenes/StageAssets.h"
#include "scenes/StageReference.h"
#include "sdk/ads/AdReporting.h"
#include "sdk/ads/AdSdk.h"
#include "sdk/ads/AdSdkSystem.h"
#include "sdk/ads/AdsDriverCommands.h"
#include "sdk/ads/AdsMode.h"
#include "soak/SoakDriverCommands.h"
#include "platform/FontLocator.h"
#include "scenes/DevOverlay.h"
#include "scenes/DevStart.h"
#include "scenes/StageAssets.h"
#include "scenes/StageBuilder.h"
#include "scenes/StageReference.h"

namespace {

struct LaunchOptions {
    kagi::BackendOptions backend;
    std::string script;
    std::string screenshot;
    std::string scene = "TitleScene";
    std::string resources;
    std::string dataDir;
    int frames = -1;            ///< headless without a script: frames to run (default 60)
    bool checkContent = false;  ///< check the stage instead of playing
    std::string fromSaved;      ///< with checkContent: search from the saves in this folder
    std::string listTypes;      ///< print the component types this source folder registers, and stop
    kagi::sdk::AdsMode ads = kagi::sdk::AdsMode::Fill;
    kagi::sdk::AdReporting adsReporting = kagi::sdk::AdReporting::Frame;
    bool diskFull = false;             ///< every save fails with no space left (a test of a full disk)
    std::string startView;             ///< --start: the main scene opens at this room/view
    std::optional<std::string> state;  ///< --state: events done and items held, "e1031,e1032;i1002"
    bool dev = false;                  ///< --dev: the author's overlay over the main scene (F2 shows and hides it)
    /// True when the main scene starts at an author's view or state (--start, --state).
    bool AuthorStart() const { return !startView.empty() || state.has_value(); }
    /// True when the author's tools may change the saves: they then go to a scratch folder unless --data-dir is given.
    bool AuthorAtWork() const { return AuthorStart() || dev; }
};

// The one description of the command line (printed for --help and any mistake).
constexpr const char* USAGE =
    "usage: kagi [--headless] [--script FILE] [--screenshot FILE] [--scene NAME]\n"
    "            [--resources DIR] [--data-dir DIR] [--renderer auto|software|accelerated]\n"
    "            [--platform desktop|android|iphone] [--ads fill|fail|slow|noreward|silent]\n"
    "            [--ads-reporting frame|free] [--frames N] [--disk full]\n"
    "            [--start ROOM/VIEW] [--state \"EVENT,...;ITEM,...\"] [--dev]\n"
    "       kagi --check-content [--resources DIR] [--from-saved DIR]\n"
    "       kagi --list-types FOLDER\n"
    "       kagi --write-stage DIR\n"
    "       kagi --describe reference|schema\n"
    "       (each also with --stage NAME|FOLDER)\n";

constexpr int MAX_FRAMES = 1000000;  ///< largest --frames (4.6 hours of game time)

// A whole number from 0 to MAX_FRAMES, digits only.
bool ParseFrames(const std::string& text, int& out) {
    unsigned value = 0;
    if (!kagi::NumberText::Parse(text, value) || value > MAX_FRAMES) return false;
    out = static_cast<int>(value);
    return true;
}

void PrintBadValue(const std::string& option, const std::string& value) {
    std::fprintf(stderr, "kagi: %s does not take %s\n", option.c_str(), value.c_str());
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
    if (options.AuthorStart() &&
        (options.checkContent || (options.scene != "TitleScene" && options.scene != "MainScene"))) {
        std::fprintf(
            stderr,
            "kagi: --start and --state start the main scene; they go with no --check-content or other --scene\n");
        return false;
    }
    if (!options.resources.empty() && !std::filesystem::is_directory(options.resources, ec)) {
        std::fprintf(stderr, "kagi: the resource folder %s is not a folder\n", options.resources.c_str());
        return false;
    }
    return true;
}

enum Option : int {
    HEADLESS = 1000,
    CHECK_CONTENT,
    SCRIPT,
    SCREENSHOT,
    SCENE,
    FROM_SAVED,
    RESOURCES,
    DATA_DIR,
    FRAMES,
    ADS,
    ADS_REPORTING,
    RENDERER,
    PLATFORM,
    LIST_TYPES,
    DISK,
    START,
    STATE,
    DEV,
};

constexpr option LONG_OPTIONS[] = {
    {"headless", no_argument, nullptr, HEADLESS},
    {"check-content", no_argument, nullptr, CHECK_CONTENT},
    {"help", no_argument, nullptr, 'h'},
    {"script", required_argument, nullptr, SCRIPT},
    {"screenshot", required_argument, nullptr, SCREENSHOT},
    {"scene", required_argument, nullptr, SCENE},
    {"from-saved", required_argument, nullptr, FROM_SAVED},
    {"resources", required_argument, nullptr, RESOURCES},
    {"data-dir", required_argument, nullptr, DATA_DIR},
    {"frames", required_argument, nullptr, FRAMES},
    {"ads", required_argument, nullptr, ADS},
    {"ads-reporting", required_argument, nullptr, ADS_REPORTING},
    {"renderer", required_argument, nullptr, RENDERER},
    {"platform", required_argument, nullptr, PLATFORM},
    {"list-types", required_argument, nullptr, LIST_TYPES},
    {"disk", required_argument, nullptr, DISK},
    {"start", required_argument, nullptr, START},
    {"state", required_argument, nullptr, STATE},
    {"dev", no_argument, nullptr, DEV},
    {nullptr, 0, nullptr, 0},
};

std::string OptionName(int id) {
    for (const option& o : LONG_OPTIONS) {
        if (o.name != nullptr && o.val == id) return std::string("--") + o.name;
    }
    return "-" + std::string(1, static_cast<char>(id));
}

template <kagi::NamedEnum E>
bool ReadWord(int id, const std::string& value, E& out) {
    if (kagi::EnumFromWord(value, out)) return true;
    PrintBadValue(OptionName(id), value);
    return false;
}

// Stores the value of option `id` in `options`; false after printing what is wrong.
bool TakeValue(int id, const std::string& value, LaunchOptions& options) {
    if (id == STATE) {  // "" is a state too: nothing done, nothing held
        options.state = value;
        return true;
    }
    if (value.empty()) {
        std::fprintf(stderr, "kagi: %s needs a value\n", OptionName(id).c_str());
        return false;
    }
    switch (id) {
        case SCRIPT: options.script = value; return true;
        case SCREENSHOT: options.screenshot = value; return true;
        case SCENE: options.scene = value; return true;
        case FROM_SAVED: options.fromSaved = value; return true;
        case RESOURCES: options.resources = value; return true;
        case DATA_DIR: options.dataDir = value; return true;
        case LIST_TYPES: options.listTypes = value; return true;
        case START: options.startView = value; return true;
        case DISK:
            if (value != "full") {
                PrintBadValue(OptionName(id), value);
                return false;
            }
            options.diskFull = true;
            return true;
        case ADS: return ReadWord(id, value, options.ads);
        case ADS_REPORTING: return ReadWord(id, value, options.adsReporting);
        case RENDERER: return ReadWord(id, value, options.backend.renderer);
        case PLATFORM: return ReadWord(id, value, options.backend.platform);
        case FRAMES:
            if (ParseFrames(value, options.frames)) return true;
            std::fprintf(stderr, "kagi: --frames needs a whole number from 0 to %d, not %s\n", MAX_FRAMES,
                         value.c_str());
            return false;
    }
    return false;
}

// getopt_long also takes a unique abbreviation ("--head"); only whole names
// are options here. The word as written when option `longIndex` was given
// abbreviated, else null.
const char* Abbreviated(char** argv, int longIndex) {
    if (longIndex < 0) return nullptr;
    const char* word = argv[optind - 1];
    if (optarg != nullptr && optarg == word) word = argv[optind - 2];
    std::string_view name(word);
    name.remove_prefix(2);
    name = name.substr(0, name.find('='));
    return name == LONG_OPTIONS[longIndex].name ? nullptr : word;
}

// The options (USAGE); nullopt after printing what is wrong, and for --help.
std::optional<LaunchOptions> ParseArguments(int argc, char** argv) {
    LaunchOptions options;
    opterr = 0;  // the messages below say it in the game's words
    optind = 1;
    int id = 0;
    int longIndex = -1;
    // "+": options end at the first word that is not one, which is refused below.
    while ((id = getopt_long(argc, argv, "+:h", LONG_OPTIONS, &longIndex)) != -1) {
        if (const char* word = id == ':' || id == '?' ? nullptr : Abbreviated(argv, longIndex)) {
            std::fprintf(stderr, "kagi: unknown option %s\n", word);
            return std::nullopt;
        }
        longIndex = -1;
        switch (id) {
            case HEADLESS: options.backend.headless = true; break;
            case CHECK_CONTENT: options.checkContent = true; break;
            case DEV: options.dev = true; break;
            case 'h': return std::nullopt;
            case ':': std::fprintf(stderr, "kagi: %s needs a value\n", OptionName(optopt).c_str()); return std::nullopt;
            case '?': std::fprintf(stderr, "kagi: unknown option %s\n", argv[optind - 1]); return std::nullopt;
            default:
                if (!TakeValue(id, optarg, options)) return std::nullopt;
        }
    }
    if (optind < argc) {
        std::fprintf(stderr, "kagi: unknown option %s\n", argv[optind]);
        return std::nullopt;
    }
    return options;
}

// Prints the names of the component types registered by the code of `folder`
// (below src/, as "stage"), one a line in the order they are registered: the
// fuzz targets and their seed script take their lists from here.
int ListTypes(const std::string& folder) {
    kagi::RegisterGameTypes();
    const auto types = kagi::Registry::Get().InFolder(folder);
    if (types.empty()) {
        std::fprintf(stderr, "kagi: no component types are registered in the folder %s\n", folder.c_str());
        return 2;
    }
    for (const kagi::TypeInfo* type : types) std::printf("%s\n", type->name.c_str());
    return 0;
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
        if (std::filesystem::is_directory(dir / "assets" / "Frames", ec)) return dir / "assets";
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

// --- the stage: --stage NAME|FOLDER picks it, --write-stage DIR writes what is built from it,
// --describe reference|schema prints the stage file's reference or JSON Schema ---

struct StageOptions {
    std::string stage;     ///< a stage's name under Stages/ or its folder; "" for the default
    std::string writeTo;   ///< --write-stage: the folder to write into
    std::string describe;  ///< --describe: "reference" or "schema"
};

/// Takes --stage, --write-stage and --describe with their values out of argv
/// (the other options are left for ParseArguments); false after printing what is wrong.
bool TakeStageOptions(int& argc, char** argv, StageOptions& out) {
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a != "--stage" && a != "--write-stage" && a != "--describe") {
            argv[kept++] = argv[i];
            continue;
        }
        if (i + 1 >= argc || argv[i + 1][0] == '\0') {
            std::fprintf(stderr, "kagi: %s needs a value\n", a.c_str());
            return false;
        }
        (a == "--stage" ? out.stage : a == "--write-stage" ? out.writeTo : out.describe) = argv[++i];
    }
    argc = kept;
    if (!out.describe.empty() && out.describe != "reference" && out.describe != "schema") {
        std::fprintf(stderr, "kagi: --describe takes reference or schema, not %s\n", out.describe.c_str());
        return false;
    }
    return true;
}

/// --describe: prints the reference or the schema; true when asked for.
bool Describe(const StageOptions& options) {
    if (options.describe.empty()) return false;
    const std::string text = options.describe == "reference" ? kagi::StageReference::Markdown()
                                                             : kagi::StageReference::Schema().dump(2) + "\n";
    std::fwrite(text.data(), 1, text.size(), stdout);
    return true;
}

/// Selects the stage; a stage other than the default one keeps its saves in
/// a folder of its own ("stages/<name>" in the data folder). With
/// --write-stage, writes its assets and returns the exit code; else -1.
int ApplyStageOptions(const StageOptions& options) {
    std::string why;
    if (!kagi::StageAssets::Play(options.stage, why)) {
        std::fprintf(stderr, "kagi: %s\n", why.c_str());
        return 2;
    }
    if (options.writeTo.empty()) return -1;
    if (!kagi::StageAssets::WriteTo(options.writeTo, why)) {
        std::fprintf(stderr, "kagi: %s\n", why.c_str());
        return 1;
    }
    return 0;
}

// --- an author's start: --start ROOM/VIEW and --state "EVENTS;ITEMS" (scenes/DevStart.h) ---

/// A data folder of its own, made in the system's temporary folder and
/// removed with everything in it when the object goes.
class ScratchFolder {
public:
    ScratchFolder() {
        std::error_code ec;
        std::string base = (std::filesystem::temp_directory_path(ec) / "kagi-dev-XXXXXX").string();
        if (!ec && mkdtemp(base.data()) != nullptr) path_ = base;
    }
    ~ScratchFolder() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    /// The folder; empty when it could not be made.
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

/// Checks --start and --state against the selected stage and writes that
/// state into the data folder in use; the main scene is then the first.
/// 0, or 2 after printing what is wrong.
int StartAsAuthor(LaunchOptions& options) {
    const std::shared_ptr<const kagi::StageBuilder> stage = kagi::StageAssets::Current();
    if (!stage || !stage->Readable()) {
        std::fprintf(stderr, "kagi: --start and --state need a readable stage file\n");
        return 2;
    }
    kagi::DevStart start;
    start.view = options.startView;
    std::string why;
    if ((options.state && !kagi::DevStart::ParseState(*options.state, start, why)) || !start.Check(*stage, why)) {
        std::fprintf(stderr, "kagi: %s\n", why.c_str());
        return 2;
    }
    start.Apply(*stage);
    options.scene = "MainScene";
    return 0;
}

/// Keeps where the window is in the settings, for the next start (nothing in full screen).
void KeepWindowPlace(const kagi::Window& window) {
    const std::optional<kagi::WindowPlace> place = window.Place();
    if (!place) return;
    kagi::SettingsCsv& settings = kagi::SettingsCsv::GetCsv();
    if (settings.Settings().Place() == place) return;
    settings.Settings().SetPlace(*place);
    settings.SaveQueued();
}

}  // namespace

int main(int argc, char** argv) {
    kagi::ProcessMemory::Tune();
    StageOptions stageOptions;
    if (!TakeStageOptions(argc, argv, stageOptions)) return 2;
    if (Describe(stageOptions)) return 0;
    auto parsed = ParseArguments(argc, argv);
    if (!parsed) {
        std::fputs(USAGE, stderr);
        return 2;
    }
    LaunchOptions& options = *parsed;
    if (!options.listTypes.empty()) return ListTypes(options.listTypes);
    if (!CheckPaths(options)) return 2;
    const auto resources = FindResources(options.resources, argv[0]);
    std::error_code ec;
    // Scenes are the game's screens (Frames, around a stage) or scene files of their own (Scenes).
    if (!std::filesystem::is_directory(resources / "Frames", ec) &&
        !std::filesystem::is_directory(resources / "Scenes", ec)) {
        std::fprintf(stderr, "kagi: no scenes in %s; pass --resources DIR (the project's assets folder)\n",
                     resources.string().c_str());
        return 2;
    }
    kagi::Resources::SetRoot(resources);
    if (options.diskFull) kagi::SetDiskMode(kagi::DiskMode::Full);
    if (!options.dataDir.empty()) {
        // A folder named on the command line must take files: stop and say so.
        // A full disk plays on (the game tells the player and saves when there is room).
        kagi::Storage::SetDataFolder(options.dataDir);
        std::string why;
        if (kagi::Storage::CheckFolder(0, why) == kagi::FolderCheck::NotWritable) {
            std::fprintf(stderr, "kagi: progress cannot be saved in --data-dir %s (%s); name a folder you can write\n",
                         options.dataDir.c_str(), why.c_str());
            return 2;
        }
    }
    // The author's tools never touch the player's saves: without --data-dir they play in a scratch folder.
    std::optional<ScratchFolder> scratch;
    if (options.AuthorAtWork() && options.dataDir.empty()) {
        scratch.emplace();
        if (scratch->Path().empty()) {
            std::fprintf(stderr, "kagi: no scratch data folder could be made; pass --data-dir DIR\n");
            return 2;
        }
        kagi::Storage::SetDataFolder(scratch->Path());
        kagi::Log::Info("saves go to the scratch folder " + scratch->Path().string() + ", removed at the end");
    } else if (options.dataDir.empty()) {
        kagi::MainLoop::UseOwnDataFolder();
    }
    kagi::RegisterGameTypes();
    if (const int code = ApplyStageOptions(stageOptions); code >= 0) return code;
    if (options.checkContent) return RunContentCheck(options.fromSaved);
    // A save cut short by a crash is finished (or rolled back) before any table is read or written.
    kagi::Storage::FinishInterruptedWrite();
    if (options.AuthorStart()) {
        if (const int code = StartAsAuthor(options); code != 0) return code;
    }
    kagi::DevOverlay::SetEnabled(options.dev);
    kagi::Storage::RemoveStrayTemporaries();
    const kagi::FontFile font = kagi::FontLocator::Locate();
    if (!font.Found()) {
        std::fprintf(stderr, "kagi: %s\n", kagi::FontLocator::MissingFontMessage().c_str());
        return 2;
    }

    // The desktop window opens where it was when the game last ended as a window.
    const bool remembersPlace = !options.backend.headless && options.script.empty();
    if (remembersPlace) options.backend.windowPlace = kagi::SettingsCsv::GetCsv().Settings().Place();
    auto backend = kagi::CreateBackend(options.backend);
    if (!backend) return 2;
    kagi::Engine engine(backend->GetDevice());
    auto ui = std::make_shared<kagi::UiSystem>(kagi::UiFont{font.path, font.faceIndex});
    engine.AddSystem(ui);
    engine.AddSystem(std::make_shared<kagi::ItemTemplatesAhead>());
    kagi::sdk::AdSdk::SetMode(options.ads);
    kagi::sdk::AdSdk::SetReporting(options.adsReporting);
    kagi::sdk::AdSdkSystem::Install(engine);
    // The first screen's pictures decode on worker threads while its scene is built.
    ui->Prefetch().DecodeAhead(engine, options.scene);
    if (!kagi::Resources::HasJson("Scenes/" + options.scene) || !engine.GetWorld().LoadSceneNow(options.scene)) {
        std::fprintf(stderr, "kagi: cannot load the scene %s (see the errors above)\n", options.scene.c_str());
        return 2;
    }
    // Without decoding threads the first screen's pictures decode here, before its first frame.
    if constexpr (!kagi::HAS_THREADS) ui->Prefetch().DecodeQueuedNow();

    int code = 0;
    if (!options.script.empty()) {
        kagi::Driver driver(engine);
        kagi::InstallUiDriverCommands(driver, engine);
        kagi::sdk::InstallAdsDriverCommands(driver);
        kagi::InstallSoakDriverCommands(driver, engine);
        kagi::InstallDiskDriverCommands(driver);
        kagi::InstallStorageDriverCommands(driver);
        InstallWindowDriverCommands(driver, engine);
        code = driver.RunFile(options.script);
        kagi::MainLoop::ReportScriptEnd(code);
    } else if (options.backend.headless) {
        engine.RunFrames(options.frames < 0 ? 60 : options.frames);
    } else {
        code = kagi::MainLoop::Run(engine);
        if (remembersPlace) KeepWindowPlace(*backend->GetDevice().window);
    }
    if (!options.screenshot.empty() && !SaveScreenshot(engine, options.screenshot)) {
        std::fprintf(stderr, "kagi: could not write the screenshot %s\n", options.screenshot.c_str());
        code = code == 0 ? 1 : code;
    }
    // Saves still queued are written before the program ends.
    kagi::Storage::Flush();
    return code;
}
