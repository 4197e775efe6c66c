/*
 * Puts a hook on the engine's end of frame and judges the game from outside, comparing its state
 * with what was seen on earlier frames. The constructor takes the baselines (scene, write count,
 * log position), the hook counts each frame and runs the checks, and Finish() judges what needs
 * the whole run. The checks share `figures_`, and a problem goes through Fail(), which keeps the
 * first one and lets the run go on. The caller must report input through NoteInput() before
 * running it, and read the trend figures only after Finish().
 */
#include "soak/SoakMonitor.h"

#include <algorithm>
#include <filesystem>
#include <optional>

#include "app/GameManager.h"
#include "data/EventCsv.h"
#include "data/ItemCsv.h"
#include "data/SettingsCsv.h"
#include "engine/device/Device.h"
#include "engine/log/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/Storage.h"
#include "inventory/ItemView.h"
#include "scenes/StageAssets.h"
#include "screen/AlertManager.h"
#include "screen/GameController.h"
#include "screen/Popup.h"
#include "sdk/ads/AdSdk.h"

namespace kagi {
namespace {

constexpr const char* MONITORED_SCENE = "MainScene";

std::string Seconds(long long frames) {
    const double seconds = static_cast<double>(frames) * static_cast<double>(Engine::FIXED_STEP);
    std::string text = std::to_string(seconds);
    return text.substr(0, text.find('.') + 3) + " s";
}

// "" when the saved table `name` is absent or reads strictly; else why not.
template <class Table>
std::string SavedTableProblem(const std::string& name, std::size_t* rows) {
    // An absent table leaves `*rows` untouched, so a caller comparing row counts must ask
    // Storage::Exists itself.
    if (!Storage::Exists(name)) return "";
    const std::optional<std::string> text = Storage::ReadText(name);
    if (!text) return "it cannot be read";
    const auto check = Table::CheckSaved(*text);
    if (rows) *rows = check.rows;
    return check.problem;
}

// A lock is excused by its key alone, whatever views its mask covers.
std::string LockList(const GameController::LockSet& locks, const std::string& allowedA, const std::string& allowedB) {
    std::string out;
    for (const auto& [key, mask] : locks) {
        if (key == allowedA || key == allowedB) continue;
        out += (out.empty() ? "" : ", ") + key + " (views " + std::to_string(static_cast<long long>(mask.bits())) + ")";
    }
    return out;
}

}  // namespace

SoakMonitor::SoakMonitor(Engine& engine, long long expectedFrames) : engine_(engine) {
    // One slot per sample and two to spare, as the last action may run past the expected frames:
    // 200000 frames reserve 202.
    if (expectedFrames > 0) figures_.memory.reserve(static_cast<std::size_t>(expectedFrames / SAMPLE_FRAMES + 2));
    // The hook captures `this`, so the monitor must stay where it was built. The tables are read
    // once here too, and damage found before the first frame is reported as frame 0.
    engine_.onFrameEnd = [this] { AfterFrame(); };
    scene_ = engine_.GetWorld().SceneName();
    writes_ = Storage::WriteCount();
    logCursor_ = Log::Count();
    figures_.sceneVisits[scene_] += 1;
    CheckTables();
}

// Clears the hook and does not put back an earlier one, so an engine can have one monitor at a
// time.
SoakMonitor::~SoakMonitor() { engine_.onFrameEnd = nullptr; }

void SoakMonitor::NoteInput() { framesSinceInput_ = 0; }

void SoakMonitor::Fail(std::string why) {
    // Later failures are dropped, as they often follow from the first. The frame named is the one
    // just ended, since AfterFrame counts before it checks.
    if (failure_.empty()) failure_ = "frame " + std::to_string(figures_.frames) + ": " + std::move(why);
}

void SoakMonitor::AfterFrame() {
    // Counted first: failure texts, the start of an input-off stretch and the sampling interval
    // all use this frame's number.
    ++figures_.frames;
    ++framesSinceInput_;
    WatchInput();
    CheckIdleLocks();
    // Reading the tables is costly beside the other checks, so it waits until the write count has
    // moved.
    if (Storage::WriteCount() != writes_) {
        writes_ = Storage::WriteCount();
        CheckTables();
    }
    // The log is read and emptied before the memory sample, so that its lines are not in the heap
    // figure.
    ReadLog();
    SampleMemory();
}

void SoakMonitor::SampleMemory() {
    // Nothing here reads the headless device's audio records: they go as
    // they come, so that they do not pile up over the run.
    if (Audio* audio = engine_.GetDevice().audio) audio->ClearRecords();
    // The first sample falls at frame 1000; the state before the first frame is not sampled.
    if (figures_.frames % SAMPLE_FRAMES != 0) return;
    figures_.memory.push_back(ProcessMemory::Sample(figures_.frames));
    // Each stage holds its own memory (its stage file and what is built from
    // it), and the player switches stages at the title: no trend, a level each.
    figures_.memory.back().group = StageAssets::Selected();
    figures_.peakResidentKb = std::max(figures_.peakResidentKb, figures_.memory.back().residentKb);
}

// Measures each stretch of frames with input off and files it, once input returns, under scene
// loads or under the rest. The scene is polled once a frame, so reloading the scene of the same
// name does not show as a change.
void SoakMonitor::WatchInput() {
    const std::string& scene = engine_.GetWorld().SceneName();
    const bool changed = scene != scene_;
    if (changed) {
        scene_ = scene;
        figures_.sceneVisits[scene_] += 1;
    }
    // A dialog waits for the player with input off (the new-game
    // question): the player has a way on, so the stretch starts afresh.
    if (!GameManager::PlayerInputOn() && DialogShown()) {
        // The stretch up to the dialog is dropped without entering either longest figure.
        offFrames_ = 0;
        offSpansLoad_ = false;
        return;
    }
    if (!GameManager::PlayerInputOn()) {
        if (offFrames_ == 0) offSince_ = figures_.frames;
        ++offFrames_;
        // One scene change anywhere in the stretch makes all of it a load, whether input went off
        // before the change or with it.
        offSpansLoad_ = offSpansLoad_ || changed;
        // Judged while the stretch is still open: input that never comes back would never reach
        // the bookkeeping below.
        if (static_cast<double>(offFrames_) * static_cast<double>(Engine::FIXED_STEP) > STUCK_SECONDS) {
            Fail("player input has been off for " + Seconds(offFrames_) + " (since frame " + std::to_string(offSince_) +
                 ", scene " + scene_ + "; " + InputHolders() + ")");
        }
        return;
    }
    if (offFrames_ == 0) return;
    long long& longest = offSpansLoad_ ? figures_.longestLoadOffFrames : figures_.longestOtherOffFrames;
    longest = std::max(longest, offFrames_);
    offFrames_ = 0;
    offSpansLoad_ = false;
}

std::string SoakMonitor::InputHolders() {
    const GameManager* manager = GameManager::Instance();
    std::string held;
    // Without a manager the list is empty, which reads the same as input switched off with no lock
    // held.
    for (const std::string& holder : manager ? manager->PlayerInputHolders() : std::vector<std::string>{}) {
        held += (held.empty() ? "" : ", ") + holder;
    }
    return held.empty() ? "switched off with no lock held" : "held by " + held;
}

bool SoakMonitor::DialogShown() {
    const AlertManager* alerts = AlertManager::Instance();
    const Popup* popup = alerts ? alerts->Popup.Get() : nullptr;
    return popup && popup->IsShown();
}

std::string SoakMonitor::UnexplainedLocks(const GameController& controller) {
    // Each key stays empty unless its view is showing, so a lock that outlives its view is
    // reported.
    std::string textKey;
    // The window holds its lock from the text's request to its close, its
    // panel shown only once an event's screen effect has uncovered it.
    if (const TextView* text = controller.TextView.Get();
        text && (text->isStartText || text->gameObject().ActiveSelf())) {
        textKey = controller.textviewkey;
    }
    std::string itemKey;
    // The cast gives null when the field is empty or holds another kind of view; no lock is then
    // excused for it.
    if (const auto* item = dynamic_cast<const ItemView*>(controller.ItemView.Get());
        item && item->gameObject().ActiveSelf()) {
        itemKey = item->disabledViewsKey;
    }
    std::string out;
    const std::string disabled = LockList(controller.DisableInterfaceViewsDictionary, textKey, itemKey);
    if (!disabled.empty()) out += "disable locks " + disabled;
    // Neither view is offered as a holder of inactive locks, so one left over while idle counts as
    // unexplained.
    const std::string inactive = LockList(controller.InactiveInterfaceViewsDictionary, "", "");
    if (!inactive.empty()) out += (out.empty() ? "" : "; ") + std::string("inactive locks ") + inactive;
    return out;
}

void SoakMonitor::CheckIdleLocks() {
    // Frames add up over successive pauses, so several short ones without input between them also
    // reach idleness. From then on the locks are checked on every frame until the next input.
    if (framesSinceInput_ < IDLE_FRAMES || !GameManager::PlayerInputOn()) return;
    if (engine_.GetWorld().SceneName() != MONITORED_SCENE) return;
    const GameController* controller = GameController::Instance();
    if (!controller) return;
    ++figures_.idleChecks;
    const std::string unexplained = UnexplainedLocks(*controller);
    if (!unexplained.empty()) {
        Fail("interface locks held while idle (" + std::to_string(framesSinceInput_) +
             " frames without input): " + unexplained);
    }
}

void SoakMonitor::CheckTables() {
    ++figures_.tableChecks;
    std::size_t eventRows = 0;
    std::string problem = SavedTableProblem<EventCsv>("Event", &eventRows);
    if (!problem.empty()) return Fail("the saved table Event does not load: " + problem);
    // The second Exists matters: for an absent table `eventRows` is still 0 and would differ from
    // the rows in memory.
    if (Storage::Exists("Event") && eventRows != EventCsv::GetCsv().All().size()) {
        return Fail("the saved table Event has " + std::to_string(eventRows) + " rows, the game " +
                    std::to_string(EventCsv::GetCsv().All().size()));
    }
    problem = SavedTableProblem<ItemCsv>("Item", nullptr);
    if (!problem.empty()) return Fail("the saved table Item does not load: " + problem);
    problem = SavedTableProblem<SettingsCsv>("Settings", nullptr);
    if (!problem.empty()) return Fail("the saved table Settings does not load: " + problem);
    std::error_code ec;
    // With the error code, a folder that cannot be opened lists as empty instead of throwing.
    for (const auto& entry : std::filesystem::directory_iterator(Storage::DataFolder(), ec)) {
        const std::string name = entry.path().filename().string();
        if (name.find(".corrupt") != std::string::npos) return Fail("a saved table was kept aside as damaged: " + name);
    }
}

bool SoakMonitor::ExpectedError(const std::string& text) const {
    // The silent stand-in never reports: the game's own line for a
    // rewarded video that never answered is what it should write then.
    const bool silentLately = lastSilentFrame_ >= 0 && figures_.frames - lastSilentFrame_ <= SILENT_ERROR_FRAMES;
    return silentLately && text.find(SILENT_AD_ERROR) != std::string::npos;
}

void SoakMonitor::ReadLog() {
    // Noted before the early return and before any line is judged, so a silent mode set in this
    // frame already covers this frame's errors.
    if (sdk::AdSdk::Mode() == sdk::AdsMode::Silent) lastSilentFrame_ = figures_.frames;
    if (Log::Count() == logCursor_) return;
    for (const LogLine& line : Log::LinesSince(logCursor_)) {
        if (line.level == LogLevel::Warning) ++figures_.warnings;
        if (line.level != LogLevel::Error) continue;
        ++figures_.errors;
        // Expected errors are kept here as well, so a run that passes can still list error lines.
        if (errorTexts_.size() < MAX_ERROR_TEXTS &&
            std::find(errorTexts_.begin(), errorTexts_.end(), line.text) == errorTexts_.end()) {
            errorTexts_.push_back(line.text);
        }
        if (!ExpectedError(line.text)) Fail("error logged: " + line.text);
    }
    logCursor_ = Log::Count();
    // The in-memory sink keeps up to its bound of lines; read, they go, so
    // that the memory trend is the game's and not the sink filling up.
    Log::Clear();
}

void SoakMonitor::Finish() {
    // A stretch still open at the end counts as it stands.
    if (offFrames_ > 0) {
        long long& longest = offSpansLoad_ ? figures_.longestLoadOffFrames : figures_.longestOtherOffFrames;
        longest = std::max(longest, offFrames_);
    }
    // Without a load that held input off there is nothing to compare with, and STUCK_SECONDS is
    // the only limit. With a longest load of 90 frames, another stretch of 91 fails.
    if (figures_.longestLoadOffFrames > 0 && figures_.longestOtherOffFrames > figures_.longestLoadOffFrames) {
        Fail("player input was off for " + Seconds(figures_.longestOtherOffFrames) +
             " outside a scene load, longer than the longest scene load (" + Seconds(figures_.longestLoadOffFrames) +
             ")");
    }
    // The process's own peak also covers the frames between samples.
    figures_.peakResidentKb = std::max(figures_.peakResidentKb, ProcessMemory::PeakResidentKb());
    if (std::string problem = JudgeMemory(figures_); !problem.empty()) Fail(std::move(problem));
}

std::string SoakMonitor::JudgeMemory(SoakFigures& figures) {
    // A run of 200000 frames is judged from frame 100000 on.
    figures.trendFromFrame = static_cast<long long>(static_cast<double>(figures.frames) * TREND_FROM_SHARE);
    std::vector<MemorySample> settled;
    for (const MemorySample& s : figures.memory) {
        if (s.frame < figures.trendFromFrame) continue;
        // The first settled sample sets both bounds; a minimum taken against the initial 0 would
        // stay 0.
        figures.heapLowKb = settled.empty() ? s.heapKb : std::min(figures.heapLowKb, s.heapKb);
        figures.heapHighKb = settled.empty() ? s.heapKb : std::max(figures.heapHighKb, s.heapKb);
        figures.heapKnown = figures.heapKnown || s.heapKb > 0;
        settled.push_back(s);
    }
    figures.trendSamples = settled.size();
    figures.heapSlopeKbPer100k = ProcessMemory::SlopeKb(settled, MemoryReading::Heap, 100000.0);
    figures.residentSlopeKbPer100k = ProcessMemory::SlopeKb(settled, MemoryReading::Resident, 100000.0);
    // The slopes are already filled in here, so a short run still reports them.
    if (figures.frames < LEAK_MIN_FRAMES) return "";
    // Drops the fraction, so a slope of 64.9 fails the limit of 64 yet prints as 64.
    auto kb = [](double v) { return std::to_string(static_cast<long long>(v)); };
    auto beyond = [&](const char* what, double slope, double limit) {
        return std::string(what) + " grows by " + kb(slope) +
               " KB per 100000 frames over the second half of the run (from frame " +
               std::to_string(figures.trendFromFrame) + "; limit " + kb(limit) + ")";
    };
    // The heap is judged first, and when both slopes are too steep only the heap is named.
    if (figures.heapKnown && figures.heapSlopeKbPer100k > HEAP_LEAK_KB_PER_100K) {
        return beyond("the heap in use", figures.heapSlopeKbPer100k, HEAP_LEAK_KB_PER_100K);
    }
    if (figures.residentSlopeKbPer100k > RESIDENT_LEAK_KB_PER_100K) {
        return beyond("the resident set", figures.residentSlopeKbPer100k, RESIDENT_LEAK_KB_PER_100K);
    }
    return "";
}

}  // namespace kagi
