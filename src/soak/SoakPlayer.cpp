/*
 * Plays by writing one driver command line at a time, chosen from a seeded generator and the
 * game's present state, and running it through the driver while a SoakMonitor watches the frames.
 * NextAction() waits, moves the game forward or falls back to a weighted random action, and leaves
 * in `kind_` what it chose, which Run() uses for its counts and to tell player input from the
 * rest. A budget of actions per scene decides when to move forward, so that play does not stay in
 * one scene. Choices share one generator, so adding, removing or reordering a draw changes what a
 * seed plays from there on.
 */
#include "soak/SoakPlayer.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <vector>

#include "app/GameManager.h"
#include "data/EventCsv.h"
#include "engine/log/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/script/Driver.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiDriverCommands.h"
#include "events/EventObject.h"
#include "events/EventPoint.h"
#include "scenes/MainScene.h"
#include "scenes/TitleScene.h"
#include "screen/AlertManager.h"
#include "screen/GameController.h"
#include "screen/Popup.h"
#include "sdk/ads/AdReporting.h"
#include "sdk/ads/AdSdk.h"
#include "sdk/ads/AdsMode.h"

namespace kagi {
namespace {

constexpr const char* TITLE_SCENE = "TitleScene";
constexpr const char* MAIN_SCENE = "MainScene";
constexpr const char* ENDING_SCENE = "EndingScene";

// Window sizes a player may drag the window to: phones both ways, desktops,
// tiny and odd ones, and the largest the headless surface takes.
constexpr std::array<std::array<int, 2>, 10> WINDOW_SIZES = {{{1080, 1920},
                                                              {540, 960},
                                                              {720, 1280},
                                                              {1600, 900},
                                                              {1920, 1080},
                                                              {800, 600},
                                                              {320, 480},
                                                              {333, 777},
                                                              {2048, 2048},
                                                              {64, 64}}};
// The name with a space carries its own quotes, so that the driver reads it as one word.
constexpr std::array<const char*, 4> KEYS = {"Escape", "Return", "\"AC Back\"", "F11"};
constexpr std::array<const char*, 5> AD_MODES = {"fill", "fail", "slow", "noreward", "silent"};

// An action's kinds and their weights (out of the sum).
struct Weighted {
    const char* kind;
    int weight;
};
// The weights add up to 95, so a hot spot is drawn about 29 times in 100. In play, taps and pauses
// come more often than their weights say, as they stand in for actions that find no target or do
// not apply.
constexpr std::array<Weighted, 9> ACTIONS = {{{"hot spot", 28},
                                              {"control", 26},
                                              {"tap", 6},
                                              {"drag", 8},
                                              {"key", 6},
                                              {"window", 2},
                                              {"pause", 14},
                                              {"ads", 3},
                                              {"shortcut", 2}}};

std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        // A quote or backslash in a name would otherwise end or alter the quoted word: a"b becomes
        // "a\"b".
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

// FNV-1a, 64 bits: the same on every machine.
void Mix(std::uint64_t& digest, std::string_view text) {
    // Read as unsigned: where `char` is signed, bytes above 127 would be sign-extended and give
    // another digest.
    for (unsigned char c : text) {
        digest ^= c;
        digest *= 1099511628211ull;
    }
    // Closes each text with a byte that UTF-8 never uses, so that "ab" then "c" differs from "a"
    // then "bc".
    digest ^= 0xff;
    digest *= 1099511628211ull;
}

// Objects the player can aim at by name: active, the first object of that
// name (the one `tap-object NAME` finds), and what takes a tap at their
// centre (on screen, not covered).
std::vector<GameObject*> Targets(Engine& engine, TapAim& aim, bool controls) {
    World& world = engine.GetWorld();
    std::vector<GameObject*> out;
    auto add = [&](GameObject& object) {
        // The command will look the name up again, so a later object of the same name is left out:
        // the tap would land on the first one.
        if (world.FindObject(object.name) != &object || !aim.WhyTapMisses(object).empty()) return;
        // An object carrying several matching components is listed once, which keeps its chance
        // equal to the others'.
        if (std::find(out.begin(), out.end(), &object) == out.end()) out.push_back(&object);
    };
    if (controls) {
        for (Selectable* control : world.FindAll<Selectable>(Inactive::Exclude)) {
            if (control->IsInteractable()) add(control->gameObject());
        }
    } else {
        for (EventObject* spot : world.FindAll<EventObject>(Inactive::Exclude)) {
            if (spot->Enabled()) add(spot->gameObject());
        }
    }
    return out;
}

// Cuts the fraction: 540.7 becomes 540.
std::string Number(float v) { return std::to_string(static_cast<int>(v)); }

}  // namespace

SoakPlayer::SoakPlayer(Engine& engine, Driver& driver, SoakOptions options)
    : engine_(engine), driver_(driver), options_(options), random_(options.seed), aim_(engine) {
    // The FNV-1a starting value, which Mix() carries on from.
    result_.digest = 14695981039346656037ull;
}

// Gives 0 to n - 1. For n = 0 it returns 0 without drawing, so the generator does not move. Plain
// modulo is used because the standard distributions may give other values on another library.
std::uint64_t SoakPlayer::Below(std::uint64_t n) { return n == 0 ? 0 : random_() % n; }

// Takes one draw even when `p` is 0 or 1, and resolves chances to a millionth.
bool SoakPlayer::Chance(double p) { return static_cast<double>(random_() % 1000000) < p * 1000000.0; }

// Actions to spend in a scene before moving on: 3 to 27 at the title, 2 to 13 in the ending, 40 to
// 439 elsewhere before the cap.
int SoakPlayer::BudgetFor(const std::string& scene) {
    if (scene == TITLE_SCENE) return 3 + static_cast<int>(Below(25));
    if (scene == ENDING_SCENE) return 2 + static_cast<int>(Below(12));
    // A short run still goes round the three scenes a few times (an action
    // runs about ten frames).
    const int cap = static_cast<int>(std::max<long long>(20, options_.frames / 100));
    return std::min(cap, 40 + static_cast<int>(Below(400)));
}

// Plays until the frames are used up, a check fails, a command throws or the game asks to quit.
// These are looked at between actions, so the last action may run past the requested frames.
SoakResult SoakPlayer::Run() {
    const auto started = std::chrono::steady_clock::now();
    SoakMonitor monitor(engine_, options_.frames);
    // Mixed starts with frame reporting too; AdsChange() switches it during the run.
    sdk::AdSdk::SetReporting(options_.reporting == SoakReporting::Free ? sdk::AdReporting::Free
                                                                       : sdk::AdReporting::Frame);
    while (monitor.Figures().frames < options_.frames && monitor.Failure().empty() && !engine_.QuitRequested()) {
        const std::string line = NextAction();
        const bool input = kind_ == "hot spot" || kind_ == "control" || kind_ == "tap" || kind_ == "drag" ||
                           kind_ == "key" || kind_ == "window";
        // Must come before the line runs: the command itself may run frames, and those already
        // count towards idleness.
        if (input) monitor.NoteInput();
        ++result_.actions;
        ++result_.actionCounts[kind_];
        // The scene goes in with the line, so the same command given in different scenes gives
        // different digests. Digest and history are written before the command runs, so that the
        // action that breaks something is in the list.
        Mix(result_.digest, engine_.GetWorld().SceneName());
        Mix(result_.digest, line);
        result_.lastActions.push_back("frame " + std::to_string(monitor.Figures().frames) + ": " + line);
        if (result_.lastActions.size() > KEPT_ACTIONS) result_.lastActions.pop_front();
        const std::string error = driver_.RunLine(line);
        // Any error text counts as refused here, including that of a command that threw.
        if (!error.empty()) ++result_.refused[kind_];
        // A random action may well find nothing to act on; a command that
        // throws is a fault of the game.
        if (error.rfind("command failed", 0) == 0) {
            result_.failure = "frame " + std::to_string(monitor.Figures().frames) + ": " + line + ": " + error;
            break;
        }
    }
    // Also reached after a thrown command, and needed before the figures are copied, since the
    // memory trend is worked out here.
    monitor.Finish();
    // A thrown command takes precedence over what the monitor found, as it names the line that
    // caused it.
    if (result_.failure.empty()) result_.failure = monitor.Failure();
    result_.figures = monitor.Figures();
    result_.errorTexts = monitor.ErrorTexts();
    result_.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return result_;
}

std::string SoakPlayer::NextAction() {
    World& world = engine_.GetWorld();
    // Each change of scene draws a new budget, whatever was left of the old one.
    if (world.SceneName() != scene_) {
        scene_ = world.SceneName();
        budget_ = BudgetFor(scene_);
    }
    // While the game holds input off, 7 turns in 10 wait for 1 to 30 frames; the others go on and
    // poke at the game during its transitions. These waits return before the budget is touched and
    // cost nothing.
    if (!GameManager::PlayerInputOn() && !SoakMonitor::DialogShown() && Chance(0.7)) {
        kind_ = "pause";
        return "frames " + std::to_string(1 + Below(30));
    }
    // The count goes down even while input is blocked, so an overdue step forward is taken on the
    // first turn that allows it.
    if (--budget_ <= 0 && (GameManager::PlayerInputOn() || SoakMonitor::DialogShown())) {
        // Set anew before trying, so a step that does not leave the scene is tried again 2 to 7
        // counted turns later. When nothing can be done, a random action fills this turn.
        budget_ = 2 + static_cast<int>(Below(6));
        std::string line = Forward();
        if (!line.empty()) return line;
    }
    return RandomAction();
}

std::string SoakPlayer::RandomAction() {
    const bool inMain = engine_.GetWorld().SceneName() == MAIN_SCENE;
    int total = 0;
    for (const Weighted& w : ACTIONS) total += w.weight;
    int pick = static_cast<int>(Below(static_cast<std::uint64_t>(total)));
    std::string kind;
    for (const Weighted& w : ACTIONS) {
        // Walks the weights, taking each off the pick until it fits. A pick of 60 passes hot spot
        // (32 left), control (6 left) and tap (0 left), and lands on drag.
        if (pick < w.weight) {
            kind = w.kind;
            break;
        }
        pick -= w.weight;
    }
    kind_ = kind;
    if (kind == "hot spot" || kind == "control") {
        std::string line = TapTarget(kind == "control");
        if (!line.empty()) return line;
        // With nothing to aim at, the action becomes a tap at a random point and is counted as
        // one.
        kind_ = kind = "tap";
    }
    if (kind == "tap") {
        return "tap " + std::to_string(Below(1080)) + " " + std::to_string(Below(1920));
    }
    if (kind == "drag") return Drag();
    if (kind == "key") return "key " + std::string(KEYS[Below(KEYS.size())]);
    if (kind == "window") {
        const auto& size = WINDOW_SIZES[Below(WINDOW_SIZES.size())];
        return "window " + std::to_string(size[0]) + " " + std::to_string(size[1]);
    }
    if (kind == "ads") return AdsChange();
    if (kind == "shortcut" && inMain && GameManager::PlayerInputOn() && !SoakMonitor::DialogShown()) {
        std::string line = ForwardInMain();
        if (!line.empty()) return line;
    }
    // Reached by a drawn pause and by a shortcut that could not be taken. Setting the kind again
    // keeps the latter from being counted as a shortcut.
    kind_ = "pause";
    return Pause();
}

// Gives "" when nothing can be hit, without using a draw; the caller then taps at random.
std::string SoakPlayer::TapTarget(bool controls) {
    const std::vector<GameObject*> targets = Targets(engine_, aim_, controls);
    if (targets.empty()) return "";
    return "tap-object " + Quoted(targets[Below(targets.size())]->name);
}

std::string SoakPlayer::Drag() {
    float from[2] = {static_cast<float>(Below(1080)), static_cast<float>(Below(1920))};
    // Half the drags start on a control (a slider's handle, a dial, a scroll view).
    if (Chance(0.5)) {
        const std::vector<GameObject*> targets = Targets(engine_, aim_, true);
        if (!targets.empty()) {
            GameObject& object = *targets[Below(targets.size())];
            const Canvas* canvas = Canvas::RootOf(object);
            // The centre is used only on a canvas of the default resolution; on another one its
            // units would not match the drag's, and the random start stays.
            if (object.GetComponent<RectTransform>() && canvas &&
                canvas->ReferenceResolution() == Canvas::DEFAULT_RESOLUTION) {
                const Vec2 centre = RectTransform::RectOf(object).Center();
                from[0] = centre.x;
                from[1] = centre.y;
            }
        }
    }
    float to[2] = {static_cast<float>(Below(1080)), static_cast<float>(Below(1920))};
    // Sideways swipes, as a player scrolls a view.
    if (Chance(0.3)) to[1] = from[1];
    return "drag " + Number(from[0]) + " " + Number(from[1]) + " " + Number(to[0]) + " " + Number(to[1]);
}

std::string SoakPlayer::Pause() {
    // Mostly short; now and then long enough for the game to fall idle.
    const double roll = static_cast<double>(Below(100));
    std::uint64_t frames = 1 + Below(20);
    // The later test overrides the earlier: rolls 0 to 69 wait 1 to 20 frames, 70 to 94 wait 30 to
    // 119, and 95 to 99 wait 150 to 399. The last range starts at IDLE_FRAMES, so such a pause
    // alone is enough for the lock check to run.
    if (roll >= 70) frames = 30 + Below(90);
    if (roll >= 95) frames = SoakMonitor::IDLE_FRAMES + Below(250);
    return "frames " + std::to_string(frames);
}

std::string SoakPlayer::AdsChange() {
    // The chance is drawn only in mixed reporting, so one seed plays differently there than with
    // fixed reporting.
    if (options_.reporting == SoakReporting::Mixed && Chance(0.3)) {
        const char* reporting = Chance(0.5) ? "free" : "frame";
        // Counted in the same table as the modes; the prefix keeps the two apart in the report.
        ++result_.adModes[std::string("reporting ") + reporting];
        return std::string("ads-reporting ") + reporting;
    }
    const char* mode = AD_MODES[Below(AD_MODES.size())];
    ++result_.adModes[mode];
    return std::string("ads ") + mode;
}

// Gives the command that leads out of the present scene, or "" when there is none now. `kind_` is
// set only along with a command.
std::string SoakPlayer::Forward() {
    World& world = engine_.GetWorld();
    const std::string& scene = world.SceneName();
    if (scene == TITLE_SCENE) {
        kind_ = "forward";
        // The dialog is answered first, since it waits for the player. Starting a new game may
        // bring it up, and a later step forward then confirms it.
        if (SoakMonitor::DialogShown()) return "press-label " + Quoted("はい");
        const TitleScene* title = world.FindFirst<TitleScene>();
        const Button* resume = title ? title->continueButton.Get() : nullptr;
        // When a saved game can be resumed, 6 in 10 do so; the rest start anew, so both ways in
        // are played.
        if (resume && resume->IsInteractable() && Chance(0.6)) return "press OnClickContinue";
        return "press OnClickStart";
    }
    if (scene == ENDING_SCENE) {
        kind_ = "forward";
        return "press OnClickTitle";
    }
    // The driver completes events behind the player's back: only when the
    // player could act too, never over a dialog or an event still running.
    if (scene == MAIN_SCENE && GameManager::PlayerInputOn() && !SoakMonitor::DialogShown()) return ForwardInMain();
    return "";
}

std::string SoakPlayer::ForwardInMain() {
    World& world = engine_.GetWorld();
    // Now and then straight to the ending, so that short runs see it too.
    const MainScene* main = world.FindFirst<MainScene>();
    if (main && Chance(0.15)) {
        kind_ = "game clear";
        return "call " + main->gameObject().name + ":MainScene.GameClear";
    }
    // The first event not done whose requirements are met: the next step
    // the hint button would speak of, completed the way its trigger would.
    std::map<std::string, EventPoint*> points;
    // Inactive points are included, as the next event may belong to a view not open now. If two
    // points share an id, `emplace` keeps the first.
    for (EventPoint* point : world.FindAll<EventPoint>(Inactive::Include)) points.emplace(point->EventId(), point);
    // Table order decides among several events that are ready. A row without a point in the scene
    // is passed over, not treated as a block.
    for (const Event& row : EventCsv::GetCsv().All()) {
        if (row.IsDone) continue;
        auto it = points.find(row.Id);
        if (it == points.end() || !it->second->IsDoneRequireEvent()) continue;
        // The closing event goes through the scene's own GameClear, the same call as the direct
        // jump above, and not through the point's Done.
        if (it->second->EventType == EventType::GameClear) {
            if (!main) return "";
            kind_ = "game clear";
            return "call " + main->gameObject().name + ":MainScene.GameClear";
        }
        kind_ = "shortcut";
        ++result_.shortcuts;
        return "call " + row.Id + ":EventPoint.Done";
    }
    // No event is ready, so the game is ended here; otherwise the player could stay in this scene
    // for the rest of the run.
    if (!main) return "";
    kind_ = "game clear";
    return "call " + main->gameObject().name + ":MainScene.GameClear";
}

std::string SoakPlayer::Describe(const SoakOptions& options, const SoakResult& result) {
    const SoakFigures& f = result.figures;
    // Rounds to two decimals, where the monitor's failure texts cut: 0.166667 reads "0.17 s" here
    // and "0.16 s" there.
    auto seconds = [](long long frames) {
        char text[32];
        std::snprintf(text, sizeof text, "%.2f s",
                      static_cast<double>(frames) * static_cast<double>(Engine::FIXED_STEP));
        return std::string(text);
    };
    auto joined = [](const auto& counts) {
        std::string out;
        for (const auto& [name, n] : counts) out += (out.empty() ? "" : ", ") + name + " " + std::to_string(n);
        return out.empty() ? std::string("none") : out;
    };
    // Shared by the formatted lines, each appended before the next overwrites it. Text of open
    // length, such as names and errors, is joined as strings, since `snprintf` would cut it at the
    // buffer's end.
    char line[512];
    std::string out;
    std::snprintf(line, sizeof line, "soak: seed %llu, %lld frames (%.1f min of game time) in %.1f s, %lld actions\n",
                  static_cast<unsigned long long>(options.seed), f.frames,
                  static_cast<double>(f.frames) * static_cast<double>(Engine::FIXED_STEP) / 60.0, result.wallSeconds,
                  result.actions);
    out += line;
    out += "soak: scenes entered: " + joined(f.sceneVisits) + "\n";
    out += "soak: actions: " + joined(result.actionCounts) + " (" + std::to_string(result.shortcuts) +
           " events completed through the driver)\n";
    out += "soak: actions that found nothing to act on: " + joined(result.refused) + "\n";
    out += "soak: ad stand-in: " + joined(result.adModes) + "\n";
    out += "soak: input off longest: " + seconds(f.longestLoadOffFrames) + " across a scene load, " +
           seconds(f.longestOtherOffFrames) + " otherwise\n";
    out += "soak: idle frames checked for locks: " + std::to_string(f.idleChecks) +
           "; saved tables read: " + std::to_string(f.tableChecks) + "; log: " + std::to_string(f.warnings) +
           " warnings, " + std::to_string(f.errors) + " errors\n";
    // Kilobytes over 1024: 262144 KB prints as 256.0 MB.
    std::snprintf(line, sizeof line,
                  "soak: memory: peak resident %.1f MB; second half of the run (frames %lld to %lld, %zu samples): ",
                  static_cast<double>(f.peakResidentKb) / 1024.0, f.trendFromFrame, f.frames, f.trendSamples);
    out += line;
    if (f.heapKnown) {
        std::snprintf(line, sizeof line, "heap in use %.1f to %.1f MB, slope %+.1f KB per 100000 frames (limit %.0f), ",
                      static_cast<double>(f.heapLowKb) / 1024.0, static_cast<double>(f.heapHighKb) / 1024.0,
                      f.heapSlopeKbPer100k, SoakMonitor::HEAP_LEAK_KB_PER_100K);
        out += line;
    } else {
        out += "heap in use not told by the allocator, ";
    }
    // The slope is printed for short runs as well, with a note that it was not held against the
    // limit.
    std::snprintf(line, sizeof line, "resident slope %+.1f KB per 100000 frames (limit %.0f)%s\n",
                  f.residentSlopeKbPer100k, SoakMonitor::RESIDENT_LEAK_KB_PER_100K,
                  f.frames >= SoakMonitor::LEAK_MIN_FRAMES ? "" : "; not checked, the run is too short");
    out += line;
    // Two runs with equal digests very probably gave the same commands in the same scenes; timings
    // and memory are not part of it.
    std::snprintf(line, sizeof line, "soak: digest %016llx\n", static_cast<unsigned long long>(result.digest));
    out += line;
    for (const std::string& text : result.errorTexts) out += "soak: error logged: " + text + "\n";
    // The last actions are printed only after a failure, oldest first, so the one that led to it
    // stands at or near the end.
    if (result.failure.empty()) return out + "soak: passed\n";
    out += "soak: FAILED: " + result.failure + "\nsoak: the last actions:\n";
    for (const std::string& action : result.lastActions) out += "  " + action + "\n";
    return out;
}

}  // namespace kagi
