#pragma once
// The soak's checks, run after every frame while the random player plays:
//  - player input: how long GameManager.EnablePlayerInput stays off while
//    no dialog waits for the player (the new-game question turns input off
//    until it is answered). A stretch that spans a scene change is a scene
//    load; any other stretch must not last longer than the longest load
//    seen (nor than STUCK_SECONDS, whatever happened);
//  - interface locks: when the game is idle (input on in the main scene, no
//    input from the player for IDLE_FRAMES), every lock still held must
//    belong to a view that shows it (the text window on screen, the item
//    close-up open);
//  - saved tables: whenever something was written to the data folder, each
//    saved table reads strictly without damage, the event table keeps all
//    its rows, and nothing was kept aside as damaged;
//  - the log: error lines are failures (but the game's line for a rewarded
//    video that never reported, shortly after the stand-in was silent),
//    warning lines are counted; the lines read are let go;
//  - memory: the resident set and the heap in use are sampled every
//    SAMPLE_FRAMES frames. Their trend is taken over the second half of the
//    run (TREND_FROM_SHARE on), when the caches have filled to their budgets
//    and the pools to their high-water marks: in a run of LEAK_MIN_FRAMES or
//    more, a heap slope above HEAP_LEAK_KB_PER_100K or a resident slope
//    above RESIDENT_LEAK_KB_PER_100K is a failure. The headless audio
//    device's records are let go as they come, like the log's lines: what
//    is measured is the game's memory, not the test device's history.
// The first failure is kept; the player stops at the end of its action.
//
// Index: SoakFigures, SoakMonitor (frame hook, checks, figures).

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "soak/ProcessMemory.h"

namespace kagi {

class Engine;
class GameController;

/// What a soak measured.
struct SoakFigures {
    long long frames = 0;                    ///< frames run under watch
    std::map<std::string, int> sceneVisits;  ///< scene name → times it became active
    long long longestLoadOffFrames = 0;      ///< longest input-off stretch that spanned a scene change
    long long longestOtherOffFrames = 0;     ///< longest input-off stretch without one
    long long idleChecks = 0;                ///< idle frames whose locks were checked
    long long tableChecks = 0;               ///< readings of the saved tables
    long long warnings = 0;                  ///< warning lines logged
    long long errors = 0;                    ///< error lines logged
    long long peakResidentKb = 0;            ///< highest resident set of the process
    long long trendFromFrame = 0;            ///< the memory trend covers the samples from this frame on
    std::size_t trendSamples = 0;            ///< samples in the trend
    double heapSlopeKbPer100k = 0.0;         ///< heap in use, trend, KB per 100000 frames
    double residentSlopeKbPer100k = 0.0;     ///< resident set, trend, KB per 100000 frames
    bool heapKnown = false;                  ///< the allocator told the heap in use (not under AddressSanitizer)
    long long heapLowKb = 0;                 ///< least heap in use among the trend's samples
    long long heapHighKb = 0;                ///< most heap in use among the trend's samples
    std::vector<MemorySample> memory;        ///< the samples
};

class SoakMonitor {
public:
    static constexpr int IDLE_FRAMES = 150;          ///< frames without player input before the game counts as idle
    static constexpr double STUCK_SECONDS = 30.0;    ///< input off this long is a failure at once
    static constexpr int SAMPLE_FRAMES = 1000;       ///< frames between memory samples
    static constexpr double TREND_FROM_SHARE = 0.5;  ///< the memory trend starts this far into the run
    /// Heap trend that fails a long run, KB per 100000 frames. Settled runs
    /// stay within about 20 either way (a sample falls in a scene load or
    /// between); the headless audio device's records, when they were kept,
    /// added 160.
    static constexpr double HEAP_LEAK_KB_PER_100K = 64.0;
    /// Resident trend that fails a long run, KB per 100000 frames: looser,
    /// as the allocator maps and lets go of blocks in steps of a few hundred
    /// KB the heap in use does not show (one in mid-trend reads as up to 160).
    static constexpr double RESIDENT_LEAK_KB_PER_100K = 512.0;
    static constexpr long long LEAK_MIN_FRAMES = 200000;  ///< shorter runs report the trend only
    static constexpr std::size_t MAX_ERROR_TEXTS = 5;     ///< distinct error lines kept for the report
    /// What the game logs when a rewarded video never reported (the stand-in's silent mode).
    static constexpr const char* SILENT_AD_ERROR = "the rewarded video did not report within";
    /// Frames after the stand-in was last silent in which that line is expected (20 s).
    static constexpr long long SILENT_ERROR_FRAMES = 1200;

    /// Watches `engine` from now on (sets its onFrameEnd); the hook goes with
    /// the monitor. `expectedFrames` sizes the memory samples up front, so
    /// that the monitor's own samples do not move the trend.
    explicit SoakMonitor(Engine& engine, long long expectedFrames = 0);
    ~SoakMonitor();
    SoakMonitor(const SoakMonitor&) = delete;
    SoakMonitor& operator=(const SoakMonitor&) = delete;

    /// The player is about to give input: idleness starts again.
    void NoteInput();
    /// The checks of one frame (the engine calls this after every frame).
    void AfterFrame();
    /// The checks that need the whole run (the input-off comparison, the
    /// memory trend); call once at the end.
    void Finish();

    /// The first failure; "" while none.
    const std::string& Failure() const { return failure_; }
    /// Distinct error lines logged (at most MAX_ERROR_TEXTS).
    const std::vector<std::string>& ErrorTexts() const { return errorTexts_; }
    const SoakFigures& Figures() const { return figures_; }

    /// Locks of `controller` that no visible holder explains: "" when
    /// every held lock is the text window's while it shows or the item
    /// close-up's while it is open; otherwise the locks named.
    static std::string UnexplainedLocks(const GameController& controller);
    /// True while the game's dialog is on screen, waiting for the player.
    static bool DialogShown();
    /// Who holds player input off, for a failure: "held by ..." with the
    /// holders of GameManager's locks, or that it was switched off with none.
    static std::string InputHolders();
    /// The memory trend of `figures.memory` over a run of `figures.frames`
    /// frames: fills in the trend's figures (from frame, samples, heap low
    /// and high, both slopes) and returns why memory does not stay flat, ""
    /// when it does or the run is shorter than LEAK_MIN_FRAMES. A heap the
    /// allocator does not tell (every sample 0) is left out of the check.
    static std::string JudgeMemory(SoakFigures& figures);

private:
    void Fail(std::string why);
    void WatchInput();
    void CheckIdleLocks();
    void CheckTables();
    void ReadLog();
    void SampleMemory();
    bool ExpectedError(const std::string& text) const;

    Engine& engine_;
    SoakFigures figures_;
    std::string failure_;
    std::vector<std::string> errorTexts_;
    std::string scene_;
    long long offFrames_ = 0;
    long long offSince_ = 0;
    bool offSpansLoad_ = false;
    long long framesSinceInput_ = 0;
    std::uint64_t writes_ = 0;
    std::size_t logCursor_ = 0;
    long long lastSilentFrame_ = -1;  ///< last frame the stand-in was in silent mode; -1: never
};

}  // namespace kagi
