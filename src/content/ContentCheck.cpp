/*
 * Loads the game's scenes and prefabs in a live engine, reads the main scene into a model and
 * searches that model for ways the game cannot be finished, gathering what turns up as findings in
 * a ContentReport. CheckContent drives this over a temporary data folder: other scenes, prefabs,
 * the stage, then sounds, whose names the earlier loads collected. A Run carries the shared state,
 * above all the log cursor that ties a warning to the resource just loaded. The stage step must
 * build riddles and rules before the solver runs; the Report methods then turn its result into
 * findings.
 */
#include "content/ContentCheck.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include <stdlib.h>

#include "app/SoundManager.h"
#include "app/SoundType.h"
#include "content/DrawnThings.h"
#include "content/EventRules.h"
#include "content/HotSpotPlacement.h"
#include "content/RiddleModels.h"
#include "content/SavedState.h"
#include "content/StageReferences.h"
#include "data/CsvCache.h"
#include "data/EventCsv.h"
#include "data/ItemCsv.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/storage/Storage.h"
#include "events/EventPoint.h"
#include "events/LostItems.h"
#include "inventory/ResourcesLoader.h"
#include "scenes/EndingScene.h"
#include "scenes/StageAssets.h"
#include "scenes/StageBuilder.h"
#include "stage/EventRiddle.h"
#include "stage/EventText.h"

namespace kagi {
namespace {

namespace fs = std::filesystem;

// CheckContent leaves this scene out of its plain loading loop; CheckStage loads it on its own,
// because its model has to be read before a frame has run.
constexpr const char* STAGE_SCENE = "MainScene";
constexpr float FRAME = 1.0f / 60.0f;  ///< seconds per frame run after a load

/// A data folder of the check's own, removed when the check ends.
class ScratchData {
public:
    ScratchData() {
        // mkdtemp writes the final name over the X characters, so it needs this writable string,
        // and the path is taken from it only on success. On failure folder_ stays empty, which the
        // destructor tests before removing anything.
        std::string base = (fs::temp_directory_path() / "kagi-check-XXXXXX").string();
        if (mkdtemp(base.data()) != nullptr) folder_ = base;
        previous_ = Storage::DataFolder();
        // The former folder has to be noted before this switch, and the cache is reset after it,
        // so that tables cached under the former folder do not leak into the check.
        Storage::SetDataFolder(folder_);
        CsvCache::Reset();
    }
    ~ScratchData() {
        // Mirrors the constructor: the check's cached tables are dropped before the former folder
        // is put back. The error_code form of remove_all reports a failed removal without throwing
        // out of the destructor.
        CsvCache::Reset();
        Storage::SetDataFolder(previous_);
        std::error_code ec;
        if (!folder_.empty()) fs::remove_all(folder_, ec);
    }
    // A copy would restore the folder setting and delete the directory a second time, while the
    // other object still relies on both.
    ScratchData(const ScratchData&) = delete;
    ScratchData& operator=(const ScratchData&) = delete;

private:
    fs::path folder_;
    fs::path previous_;
};

// Every warning and error logged since `cursor`, as findings of `file`
// (the loader's lines name their file already: "Scenes/X.json: object: field: ...").
void TakeLog(std::size_t& cursor, const std::string& file, Findings& findings) {
    // The cursor is both input and output: it says where the last call stopped and ends at the
    // current log length, so a line is reported once, under the file being handled when it was
    // logged. Info lines are passed over but still count as taken.
    for (const LogLine& line : Log::LinesSince(cursor)) {
        if (line.level == LogLevel::Info) continue;
        std::string text = line.text;
        const std::string own = file + ".json: ";
        // The finding carries the file in its own field, so the prefix is cut from the text. With
        // an empty file name the prefix is just ".json: ", and a line that names its file keeps
        // that name.
        if (text.starts_with(own)) text.erase(0, own.size());
        Finding finding{
            file, "", "", "logged " + std::string(LogLevelName(line.level)) + ": " + text, FindingRole::Fault, {}};
        // The stage reader names the record it speaks of in brackets: "/events/3 (e1006): ...".
        for (std::size_t open = text.find('('); open != std::string::npos; open = text.find('(', open + 1)) {
            // The text "/events/3 (e1006): ..." adds "e1006". The search resumes one character
            // after the opening bracket, so nested brackets give several entries: "(a (b))" adds
            // "a (b" and then "b". An opening bracket with no closing one after it ends the loop.
            const std::size_t close = text.find(')', open);
            if (close == std::string::npos) break;
            finding.about.push_back(text.substr(open + 1, close - open - 1));
        }
        findings.Add(std::move(finding));
    }
    cursor = Log::Count();
}

// The ids of the events and items `events` depend on: themselves, the
// events their rules require or wait for, the items they hold and the
// events giving those, the events that open the views of their hot spots
// and the riddles' requirements, all of it transitively.
std::vector<std::string> DependsOn(const StageModel& stage, const std::vector<RiddleModel>& riddles,
                                   const std::vector<EventRule>& rules, std::vector<int> events) {
    // The by-value events vector serves as the work list: an event is popped, its id noted, and
    // whatever it depends on pushed. The two seen tables keep ids from repeating and make the walk
    // end even when events require each other in a circle.
    std::vector<bool> seen(stage.events.size(), false);
    std::vector<bool> itemSeen(stage.items.size(), false);
    std::vector<std::string> ids;
    // Notes an item once and queues the events that hand it out. If event A needs item K and event
    // B gives K, starting from A yields A, K, B. A negative index stands for no item and is
    // ignored.
    auto needItem = [&](int item) {
        if (item < 0 || itemSeen[static_cast<std::size_t>(item)]) return;
        itemSeen[static_cast<std::size_t>(item)] = true;
        ids.push_back(stage.items[static_cast<std::size_t>(item)]);
        for (std::size_t e = 0; e < stage.events.size(); ++e) {
            if (stage.events[e].resultItem == item) events.push_back(static_cast<int>(e));
        }
    };
    while (!events.empty()) {
        const int e = events.back();
        events.pop_back();
        // The sign is tested before the index is used, so a negative entry in a requirement list
        // is dropped here and callers need not filter.
        if (e < 0 || seen[static_cast<std::size_t>(e)]) continue;
        seen[static_cast<std::size_t>(e)] = true;
        ids.push_back(stage.events[static_cast<std::size_t>(e)].id);
        const std::vector<int>& require = stage.events[static_cast<std::size_t>(e)].require;
        events.insert(events.end(), require.begin(), require.end());
        // An event can have several rules, and the needs of all of them are taken in, even where
        // one rule alone would complete it. The result is therefore everything that may matter,
        // not a smallest set.
        for (const EventRule& rule : rules) {
            if (rule.event != e) continue;
            events.insert(events.end(), rule.require.begin(), rule.require.end());
            events.insert(events.end(), rule.afterEvents.begin(), rule.afterEvents.end());
            for (const int item : rule.itemsHeld) needItem(item);
            if (rule.riddle >= 0) {
                const std::vector<int>& r = riddles[static_cast<std::size_t>(rule.riddle)].require;
                events.insert(events.end(), r.begin(), r.end());
            }
            // A hot spot can be used only in its view, so the requirements of each transition
            // leading into that view count as well.
            for (const int h : rule.hotSpots) {
                for (const Transition& t : stage.transitions) {
                    if (t.target == stage.hotSpots[static_cast<std::size_t>(h)].view) {
                        events.insert(events.end(), t.require.begin(), t.require.end());
                    }
                }
            }
        }
    }
    return ids;
}

// CheckContent fills the first three members by position, so their order is part of the contract.
// The cursor starts at the log's length when the Run is made, which keeps earlier lines out of the
// report. Sounds grow with each load and are judged only at the end by CheckSounds.
struct Run {
    Engine& engine;
    ContentReport& report;
    std::vector<SoundUse> sounds;
    std::size_t cursor = Log::Count();
    const SolverStart* start = nullptr;  ///< search from this saved state; null: from a new game

    World& world() { return engine.GetWorld(); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.Frame(FRAME);
    }

    void LoadScene(const std::string& resource) {
        // The resource must begin with "Scenes/": "Scenes/EndingScene" is loaded as "EndingScene".
        // Sound names are collected before the first frame, while the fields still hold what the
        // scene data gave them. The log is taken even when loading fails, since that is where the
        // reason would be.
        const std::string name = resource.substr(std::string("Scenes/").size());
        if (world().LoadSceneNow(name)) {
            CollectSoundNames(world(), resource, sounds);
            Frames(2);
        }
        TakeLog(cursor, resource, report.findings);
    }

    void LoadTemplate(const std::string& resource) {
        // A handle: a manager's second clone destroys itself in its first frame.
        const ObjectHandle clone(SceneBuilder::Instantiate(world(), resource));
        if (clone) {
            CollectSoundNames(world(), resource, sounds);
            Frames(1);
            // The clone is looked up again because it may have gone during the frame before. One
            // more frame runs ahead of TakeLog, so that anything logged while it is torn down is
            // still reported under this prefab.
            if (GameObject* live = clone.Get()) world().Destroy(live);
            Frames(1);
        }
        TakeLog(cursor, resource, report.findings);
    }

    // Both pointers refer to locals of CheckStage and are set there once the rules exist.
    // Consequence and CheckItemsGiven follow them without a null test, so neither may be called
    // before that point or after CheckStage has returned.
    const std::vector<RiddleModel>* riddles = nullptr;  ///< of the stage being checked
    const std::vector<EventRule>* rules = nullptr;

    /// A finding of the search about `object`, depending on `events` (see Finding.h).
    void Consequence(const StageModel& stage, const std::string& object, std::string message, std::vector<int> events) {
        Finding finding{stage.file, object, "", std::move(message), FindingRole::Consequence, {}};
        finding.role = FindingRole::Consequence;
        // The whole dependency set goes in here, while a fault names just the ids it speaks of. A
        // fault about item K thus shares an id with an unreachable event that needs K, even
        // through several steps.
        finding.about = DependsOn(stage, *riddles, *rules, std::move(events));
        report.findings.Add(std::move(finding));
    }

    void CheckStage();
    /// Items a rule needs held that no event gives (nor a saved state holds).
    void CheckItemsGiven(const StageModel& stage);
    void CheckLinks(const StageModel& stage);
    void Solve(const StageModel& stage, const std::vector<RiddleModel>& riddles, const std::vector<EventRule>& rules);
    /// Whether the game clear exists, can be reached, and cannot be missed.
    void ReportTheClear(const StageModel& stage, const std::vector<EventRule>& rules, const SolverResult& result);
    void ReportItemsHeldTwice(const StageModel& stage, const SolverResult& result);
    void ReportUnreachedViews(const StageModel& stage, const SolverResult& result);
    void ReportUnreachedEvents(const StageModel& stage, const std::vector<RiddleModel>& riddles,
                               const std::vector<EventRule>& rules, const SolverResult& result);
    void CheckSounds();
};

void Run::CheckLinks(const StageModel& stage) {
    // Turning right and then left (or left, then right) comes back where it started.
    for (const ViewModel& v : stage.views) {
        // If view A turns right to B, some LinkedLeftView of B must lead to A; otherwise the
        // finding is put on A's LinkedRightView. Back links are skipped because they have no
        // opposite direction. Any other field that is not the right one is treated as the left
        // one, and link.to has to be a valid index into the views.
        for (const ViewLink& link : v.links) {
            if (link.field == "LinkedBackView") continue;
            const bool right = link.field == "LinkedRightView";
            const std::string back = right ? "LinkedLeftView" : "LinkedRightView";
            const ViewModel& to = stage.views[link.to];
            const bool returns = std::any_of(to.links.begin(), to.links.end(), [&](const ViewLink& l) {
                return l.field == back && stage.views[l.to].view == v.view;
            });
            if (returns) continue;
            report.findings.Add(stage.file, v.path, link.field,
                                std::string("turns ") + (right ? "right" : "left") + " to " + to.name + ", but " +
                                    to.name + " does not turn " + (right ? "left" : "right") + " back (" + back + ")");
        }
    }
}

// "a, b, c"; "" for none.
std::string Joined(const std::vector<std::string>& ids) {
    std::string out;
    for (const std::string& id : ids) out += (out.empty() ? "" : ", ") + id;
    return out;
}

void Run::Solve(const StageModel& stage, const std::vector<RiddleModel>& riddles, const std::vector<EventRule>& rules) {
    std::vector<std::string> order;
    for (const Event& row : EventCsv::GetCsv().All()) order.push_back(row.Id);
    StageSolver solver(stage, riddles, rules, order);
    if (start != nullptr) {
        // A table not saved is read, as the game reads it, from the shipped one.
        SolverStart from = *start;
        // The data folder is the check's temporary one, so the tables read here hold the shipped
        // rows and not the player's.
        if (from.eventsShipped) from.eventsDone = DoneEvents(EventCsv::GetCsv().All());
        if (from.itemsShipped) from.itemsHeld = HeldItems(ItemCsv::GetCsv().All());
        // The main scene gives back what the item table lost (LostItems): so does the check.
        std::vector<LostItems::Point> points;
        // Events without a point object in the scene have nothing to give back and are left out.
        // The done flag comes from eventsDone, so this has to follow the step that may replace
        // that list.
        for (const EventInfo& event : stage.events) {
            if (event.point == nullptr) continue;
            const bool done = std::find(from.eventsDone.begin(), from.eventsDone.end(), event.id) !=
                              from.eventsDone.end();
            points.push_back(LostItems::Of(*event.point, done));
        }
        for (const std::string& item : LostItems::Find(points, from.itemsHeld)) from.itemsHeld.push_back(item);
        solver.StartFrom(std::move(from));
    }
    const SolverResult result = solver.Run();
    report.searched = true;
    // Copied out of the result because the summary and the printed path are made after this method
    // has returned.
    report.figures = result.figures;
    report.clearPath = Joined(result.clearPath);
    if (!result.complete) {
        report.findings.Add(stage.file, "", "",
                            "the search stopped after " + std::to_string(result.figures.states) +
                                " states: what it did not reach is unknown");
    }
    ReportTheClear(stage, rules, result);
    // From a saved state, what was done before it is out of the search's
    // sight: only the way to the clear is asked.
    if (start != nullptr) return;
    ReportItemsHeldTwice(stage, result);
    ReportUnreachedViews(stage, result);
    ReportUnreachedEvents(stage, riddles, rules, result);
    CheckHintRows(result.hintTargets, report.findings);
}

void Run::ReportTheClear(const StageModel& stage, const std::vector<EventRule>& rules, const SolverResult& result) {
    // Only the first rule that clears the game is looked at. The tests then run from worst to
    // mildest: no such rule, a clear that is not reached, and a clear that is reached but can be
    // missed.
    const auto clear = std::find_if(rules.begin(), rules.end(), [](const EventRule& r) { return r.clearsGame; });
    if (clear == rules.end()) {
        report.findings.Add(stage.file, "", "", "no game-clear point: the game cannot be finished");
        return;
    }
    const std::string& path = stage.events[clear->event].path;
    const int clearEvent = clear->event;
    const std::string from = start != nullptr ? "the saved state" : "a new game";
    if (!result.clearReachable) {
        Consequence(stage, path,
                    result.complete ? "the game clear cannot be reached from " + from
                                    : "unknown whether the game clear can be reached from " + from +
                                          ": the search stopped before it",
                    {clearEvent});
        return;
    }
    // No stuck state found proves something only if the search was complete; a stopped search gets
    // this finding instead of silence. Stuck states that were found count in either case.
    if (result.figures.stuckStates == 0 && !result.complete) {
        report.findings.Add(stage.file, path, "", "unknown whether the player can be stuck: the search stopped first");
    }
    if (result.figures.stuckStates == 0) return;
    const std::string after = Joined(result.stuckPath);
    const std::string items = Joined(result.stuckItems);
    const std::string wants = result.stuckWants.empty() ? "" : "; " + Joined(result.stuckWants);
    // With the path e1, e2, no items and 3 states this reads "after e1, e2 (holding nothing) no
    // way leads to the game clear (3 such states)". The wants, if there are any, follow inside the
    // last bracket.
    Consequence(stage, path,
                "the player can be stuck: after " + (after.empty() ? std::string("nothing") : after) + " (holding " +
                    (items.empty() ? std::string("nothing") : items) + ") no way leads to the game clear (" +
                    std::to_string(result.figures.stuckStates) + " such states" + wants + ")",
                {clearEvent});
}

void Run::ReportItemsHeldTwice(const StageModel& stage, const SolverResult& result) {
    for (std::size_t i = 0; i < stage.items.size(); ++i) {
        // The separate flag is needed because an empty path is a valid answer: it means the case
        // exists with nothing done before it, and is written as "nothing".
        if (!result.heldTwiceFound[i]) continue;
        const std::string after = Joined(result.heldTwice[i]);
        report.findings.Add(stage.file, stage.items[i], "",
                            "the player can hold two of item " + stage.items[i] + ": after " +
                                (after.empty() ? std::string("nothing") : after));
    }
}

// "is never reached", or, when the search stopped, that it is not known.
std::string Never(const SolverResult& result, const std::string& what) {
    if (result.complete) return "is never " + what;
    return "is not " + what + " in the states searched: unknown whether it ever is";
}

void Run::ReportUnreachedViews(const StageModel& stage, const SolverResult& result) {
    for (std::size_t v = 0; v < stage.views.size(); ++v) {
        const ViewModel& view = stage.views[v];
        // An unreached view gets this one finding and skips the test for a way back, which would
        // mean nothing for it. Its dependencies are the requirements of all transitions into it,
        // so a view with no such transition names no events.
        if (!result.viewReached[v]) {
            std::vector<int> opening;
            for (const Transition& t : stage.transitions) {
                if (t.target == static_cast<int>(v)) opening.insert(opening.end(), t.require.begin(), t.require.end());
            }
            Consequence(stage, view.path, "view " + view.name + " " + Never(result, "reached"), opening);
            continue;
        }
        if (!result.noWayBackFound[v]) continue;
        const std::string after = Joined(result.noWayBack[v]);
        report.findings.Add(stage.file, view.path, "",
                            "view " + view.name + " has no way back to the first view" +
                                (after.empty() ? std::string() : " after " + after));
    }
}

void Run::ReportUnreachedEvents(const StageModel& stage, const std::vector<RiddleModel>& riddles,
                                const std::vector<EventRule>& rules, const SolverResult& result) {
    for (std::size_t e = 0; e < stage.events.size(); ++e) {
        // The clearing event is left out because ReportTheClear has already spoken about it, and a
        // second finding would repeat the same trouble.
        const bool clears = std::any_of(rules.begin(), rules.end(), [&](const EventRule& r) {
            return r.clearsGame && r.event == static_cast<int>(e);
        });
        if (!clears && !result.eventCompleted[e]) {
            Consequence(stage, stage.events[e].path, "event " + stage.events[e].id + " " + Never(result, "completed"),
                        {static_cast<int>(e)});
        }
    }
    for (std::size_t r = 0; r < riddles.size(); ++r) {
        if (riddles[r].solvable && !result.riddleSolved[r]) {
            // The finding depends on what the riddle itself requires and also on the events it
            // guards, so it can be tied to troubles on either side of the riddle.
            std::vector<int> guarded = riddles[r].require;
            for (const EventRule& rule : rules) {
                if (rule.riddle == static_cast<int>(r)) guarded.push_back(rule.event);
            }
            Consequence(stage, riddles[r].path,
                        "riddle " + riddles[r].riddle->gameObject().name + " " +
                            (result.complete ? std::string("is never solvable: its dials are out of reach")
                                             : Never(result, "solvable")),
                        guarded);
        }
        // A clue the player meets only once the riddle is solved gives them nothing to solve it by.
        if (result.complete && result.riddleSolved[r] && !result.clueBefore[r]) {
            // Raised only after a complete search, since one that stopped early could have missed
            // a state in which the clue is seen first.
            report.findings.Add(stage.file, riddles[r].path, "",
                                "riddle " + riddles[r].riddle->gameObject().name + ": its clue (" +
                                    Joined(result.clues[r]) + ") is shown only after it is solved");
        }
    }
}

void Run::CheckStage() {
    const std::string file = std::string("Scenes/") + STAGE_SCENE;
    Findings& findings = report.findings;
    if (!world().LoadSceneNow(STAGE_SCENE)) {
        // The log is taken first so that the loader's own messages come before the general
        // finding. Without the scene there is no model, so neither the rules nor the solver are
        // attempted.
        TakeLog(cursor, file, findings);
        findings.Add(file, "", "", "the stage's scene does not load");
        return;
    }
    CollectSoundNames(world(), file, sounds);
    // Read before the first frame: the values are the scene data's.
    StageModel stage = StageModel::Read(world(), file, findings);
    const std::vector<RiddleModel> riddles = ReadRiddles(world(), stage, findings);
    for (EventText* text : world().FindAll<EventText>()) {
        // The returned value is dropped: the call is there so that the stage knows the item. It
        // has to come before the loop below, which walks stage.items to find templates.
        if (text->NeedSelectItem) stage.Item(text->TargetItemId);
    }
    std::vector<ItemTemplate> templates;
    for (const std::string& id : stage.items) {
        const std::string path = std::string(ResourcesLoader::PREFABS_ITEM_PATH) + "/" + id;
        if (!Resources::HasJson(path)) continue;
        // The clone may be null and is recorded all the same, which is why the later loop tests
        // root. It is made inactive at once, and no frame runs between here and its destruction.
        GameObject* clone = SceneBuilder::Instantiate(world(), path);
        if (clone != nullptr) clone->SetActive(false);
        templates.push_back({id, clone});
    }
    const std::vector<EventRule> rules = MakeEventRules(stage, riddles, templates, findings);
    this->riddles = &riddles;
    this->rules = &rules;
    // The clones must last until MakeEventRules has read them, and they are given up before the
    // checks that look through the world, so that these deal with the stage and not with item
    // templates.
    for (const ItemTemplate& t : templates) {
        if (t.root != nullptr) world().Destroy(t.root);
    }
    CheckEventRows(stage, findings);
    CheckShippedRows(findings);
    CheckItemsGiven(stage);
    CheckHintNudges(stage, findings);
    CheckItemResources(stage, findings);
    CheckHotSpotPlacement(world(), stage, findings);
    CheckLinks(stage);
    Solve(stage, riddles, rules);
    // Frames are run only now because the model and the riddles hold pointers to scene objects and
    // the checks want the untouched scene values. Whatever these frames log is taken together with
    // the messages of the load.
    Frames(2);
    TakeLog(cursor, file, findings);
}

void Run::CheckItemsGiven(const StageModel& stage) {
    if (start != nullptr) return;  // what a saved state holds may have come from anywhere
    // Gathers the items that events hand out, then compares them with what the rules need. An item
    // missing from two rules gives two findings, one at the path of each event.
    std::vector<bool> given(stage.items.size(), false);
    for (const EventInfo& e : stage.events) {
        if (e.resultItem >= 0) given[static_cast<std::size_t>(e.resultItem)] = true;
    }
    for (const EventRule& rule : *rules) {
        for (const int item : rule.itemsHeld) {
            if (given[static_cast<std::size_t>(item)]) continue;
            Finding finding{stage.file,
                            stage.events[static_cast<std::size_t>(rule.event)].path,
                            "",
                            "needs item " + stage.items[static_cast<std::size_t>(item)] + ", which no event gives",
                            FindingRole::Fault,
                            {}};
            finding.about = {stage.items[static_cast<std::size_t>(item)]};
            report.findings.Add(std::move(finding));
        }
    }
}

void Run::CheckSounds() {
    std::vector<std::string> clips;
    SoundManager* sound = SoundManager::Instance();
    if (sound == nullptr) {
        report.findings.Add("Prefabs/SoundManager", "", "", "no sound manager: no sound plays");
        return;
    }
    for (const Asset<AudioClip>& clip : sound->eachClips) {
        if (clip) clips.push_back(clip->name());
    }
    // The shared effects, one per SoundType in the order of its numbers.
    constexpr std::size_t TYPED_SOUNDS = static_cast<std::size_t>(SoundType::GameClear) + 1;
    // The count rests on GameClear being the last value: 3 + 1 gives 4 entries, indices 0 to 3. A
    // kind added after it would not be covered until the bound is moved. A short list and an empty
    // entry are reported alike.
    for (std::size_t i = 0; i < TYPED_SOUNDS; ++i) {
        if (i < sound->audioClips.size() && sound->audioClips[i]) continue;
        report.findings.Add("Prefabs/SoundManager", "SoundManager", "audioClips",
                            "no clip for the shared effect " + std::to_string(i) + " (" +
                                EnumName(static_cast<SoundType>(i)) + ")");
    }
    // These two names are constants in the classes, not fields of the scene data, so they are
    // added by hand before all names are compared with the clips.
    sounds.push_back({"Scenes/" + std::string(STAGE_SCENE), "EventRiddle", "", EventRiddle::TAP_SOUND});
    sounds.push_back({"Scenes/EndingScene", "EndingScene", "", EndingScene::MUSIC});
    CheckSoundNames(sounds, clips, report.findings);
}

}  // namespace

ContentReport CheckContent(Engine& engine, const SolverStart* start) {
    ContentReport report;
    // Made before the Run and so destroyed after it: the temporary folder is in place for each
    // load and goes only when the check is over.
    ScratchData data;
    Run run{engine, report, {}};
    run.start = start;
    // Scenes made from a stage file read it here: what it logs names the file itself.
    const std::vector<std::string> scenes = Resources::JsonNamesIn("Scenes");
    if (const std::shared_ptr<const StageBuilder> stage = StageAssets::Current()) CheckDrawnThings(*stage);
    TakeLog(run.cursor, "", report.findings);
    for (const std::string& scene : scenes) {
        if (scene != std::string("Scenes/") + STAGE_SCENE) run.LoadScene(scene);
    }
    for (const std::string& prefab : Resources::JsonNamesIn("Prefabs")) run.LoadTemplate(prefab);
    run.CheckStage();
    run.CheckSounds();
    const SolverFigures& f = report.figures;
    report.summary = "check-content: " + std::to_string(report.findings.Size()) + " finding" +
                     (report.findings.Size() == 1 ? "" : "s");
    if (report.searched) {
        report.summary += "; solver: " + std::to_string(f.states) + " states visited, " + std::to_string(f.moves) +
                          " moves, " + std::to_string(f.trackedEvents) + " events tracked and " +
                          std::to_string(f.foldedEvents) + " folded, " + std::to_string(f.items) + " items, " +
                          std::to_string(f.independent) + " independent rules; " +
                          (f.clearSteps >= 0 ? "the clear is reached after " + std::to_string(f.clearSteps) + " steps"
                                             : std::string("the clear is not reached")) +
                          ", " + std::to_string(f.stuckStates) + " stuck states";
        // The counts are those of the start the caller passed in. Shipped rows and returned items,
        // which Solve adds to its own copy, are not included.
        if (start != nullptr) {
            report.summary += "; from the saved state (" + std::to_string(start->eventsDone.size()) + " events done, " +
                              std::to_string(start->itemsHeld.size()) + " items held)";
        }
    }
    return report;
}

int PrintContentReport(const ContentReport& report, std::FILE* out) {
    for (const std::string& line : report.findings.Lines()) std::fprintf(out, "%s\n", line.c_str());
    if (!report.clearPath.empty())
        std::fprintf(out, "check-content: a shortest way to the clear (independent rules first): %s\n",
                     report.clearPath.c_str());
    std::fprintf(out, "%s\n", report.summary.c_str());
    // Gives 0 for no findings and 1 otherwise, whatever their role, so a consequence alone is
    // enough for 1. The path line above is left out when the path is empty.
    return report.findings.Empty() ? 0 : 1;
}

}  // namespace kagi
