#pragma once
// A random player for long runs of the real game. Each action is one driver
// line, run through the driver as a script's would be: taps on hot spots and
// controls by name (the active ones of the live scene that a tap at their
// centre would reach, whatever stage is bundled), taps anywhere, drags, keys (Escape, Return, the back
// key, F11), window sizes, pauses, and the ad stand-in's mode and reporting.
// Every scene gets a budget of actions; when it is spent the player takes
// the way forward: the start or continue button on the title (and yes to
// the question), in the main scene the next event the hint would name
// completed through the driver (or the game cleared), and the title button
// on the ending. A SoakMonitor checks every frame.
//
// Choices come from the seed alone and from what the live scene offers, so
// a run with frame reporting repeats exactly: its digest (of every action
// and the scene it met) is the same for the same seed. Free reporting lets
// ad reports land at any moment of a frame, as a real SDK's do, and then
// the game, and so the run, may differ from one time to the next.
//
// Index: SoakReporting, SoakOptions, SoakResult, SoakPlayer.

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <string_view>

#include "engine/scene/Enum.h"
#include "engine/ui/TapAim.h"
#include "soak/SoakMonitor.h"

namespace kagi {

class Driver;
class Engine;

/// Which ad reporting the soak plays with.
enum class SoakReporting {
    Frame,  ///< frame reporting only: the run repeats exactly
    Free,   ///< free reporting only
    Mixed,  ///< switches between the two now and then (the default)
};

struct SoakOptions {
    long long frames = 0;    ///< frames to play (the last action may run a few more)
    std::uint64_t seed = 1;  ///< seeds every choice
    SoakReporting reporting = SoakReporting::Mixed;
};

struct SoakResult {
    std::string failure;  ///< "" when every check held
    SoakFigures figures;
    long long actions = 0;
    std::map<std::string, long long> actionCounts;  ///< action kind → times chosen
    std::map<std::string, long long> refused;       ///< action kind → times the driver line failed
    std::map<std::string, long long> adModes;       ///< ad mode or reporting → times set
    long long shortcuts = 0;                        ///< events completed through the driver
    std::uint64_t digest = 0;                       ///< of every action line and the scene it met
    double wallSeconds = 0.0;                       ///< time the run took on this machine
    std::deque<std::string> lastActions;            ///< the newest actions, oldest first
    std::vector<std::string> errorTexts;            ///< distinct error lines logged
};

class SoakPlayer {
public:
    static constexpr std::size_t KEPT_ACTIONS = 40;  ///< actions kept for the report of a failure

    SoakPlayer(Engine& engine, Driver& driver, SoakOptions options);

    /// Plays until `options.frames` frames have run or a check failed.
    SoakResult Run();

    /// The report's lines (figures, then the failure and the last actions).
    static std::string Describe(const SoakOptions& options, const SoakResult& result);

private:
    std::uint64_t Below(std::uint64_t n);
    bool Chance(double p);
    std::string NextAction();
    std::string RandomAction();
    std::string Forward();
    std::string ForwardInMain();
    std::string TapTarget(bool controls);
    std::string Drag();
    std::string Pause();
    std::string AdsChange();
    int BudgetFor(const std::string& scene);

    Engine& engine_;
    Driver& driver_;
    SoakOptions options_;
    std::mt19937_64 random_;
    TapAim aim_;  ///< which objects a tap by name would reach
    std::string scene_;
    int budget_ = 0;
    std::string kind_;  ///< kind of the action chosen last
    SoakResult result_;
};

}  // namespace kagi

// Read with EnumFromWord ("frame", "free", "mixed", any case).
KAGI_ENUM_NAMES(kagi::SoakReporting, Frame, Free, Mixed)
