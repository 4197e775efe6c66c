#include "content/StageSolver.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <deque>
#include <unordered_map>
#include <utility>

namespace kagi {
namespace {

using Word = std::uint64_t;
constexpr int WORD_BITS = 64;
constexpr int COUNTS_PER_WORD = 8;  ///< item counts of 8 bits each
constexpr int MAX_COUNT = 255;

/// The events done (one bit per tracked event) and then the item counts (a byte per item).
struct State {
    std::vector<Word> w;
    friend bool operator==(const State& a, const State& b) = default;
};

struct StateHash {
    std::size_t operator()(const State& s) const {
        std::uint64_t h = 0xCBF29CE484222325ull;
        for (const Word word : s.w) h = (h ^ word) * 0x100000001B3ull + (h >> 29);
        return static_cast<std::size_t>(h);
    }
};

/// A set of small numbers (the folded events), as words.
using BitSet = std::vector<Word>;
bool Has(const BitSet& set, int bit) {
    return bit >= 0 && ((set[static_cast<std::size_t>(bit / WORD_BITS)] >> (bit % WORD_BITS)) & 1u) != 0;
}
void Put(BitSet& set, int bit) { set[static_cast<std::size_t>(bit / WORD_BITS)] |= Word{1} << (bit % WORD_BITS); }
void Merge(BitSet& into, const BitSet& from) {
    for (std::size_t i = 0; i < into.size(); ++i) into[i] |= from[i];
}

/// Every state reached, with how it was reached.
struct Graph {
    std::vector<State> states;
    std::unordered_map<State, std::size_t, StateHash> index;
    std::vector<std::pair<std::size_t, int>> parent;  ///< (state, rule) it was first reached by
    std::vector<std::vector<std::size_t>> into;       ///< predecessors
    std::vector<bool> goal;                           ///< per searched state: the game can be cleared
    std::vector<BitSet> foldable;                     ///< per searched state: folded events completable
    bool stopped = false;                             ///< MAX_STATES was reached
    bool rowReached = false;                          ///< Explore's `row` was found first not done (it stopped there)

    /// States whose moves were all followed (the search may stop early).
    std::size_t Searched() const { return goal.size(); }
};

}  // namespace

struct StageSolver::Impl {
    const StageModel& stage;
    const std::vector<RiddleModel>& riddles;
    const std::vector<EventRule>& rules;
    std::vector<std::string> tableOrder;
    SolverStart start;  ///< what the first state holds; empty: a new game
    SolverReduction reduction = SolverReduction::Independent;
    std::size_t maxStates = MAX_STATES;
    std::size_t doneWords = 0;      ///< words of State::w holding the done bits
    std::size_t foldWords = 0;      ///< words of a set of folded events
    std::vector<bool> independent;  ///< per rule: fired alone where enabled (see the file comment)
    int forbidden = -1;             ///< an event whose rules are left out (the hint search); -1: none
    std::vector<int> rowEvent;      ///< per row of the event table: its event; -1: none

    std::vector<int> bitOf;                      ///< per event: its bit in State::done; -1 when folded
    std::vector<int> foldOf;                     ///< per event: its bit among the folded events; -1 when tracked
    std::vector<bool> clears;                    ///< per event: a game-clear point (never done)
    std::vector<std::vector<int>> riddlePoints;  ///< per riddle: the events it completes
    std::vector<std::vector<int>> clueRules;     ///< per riddle: rules of the points it marks as related

    /// What the player can see and reach in one state.
    struct Scene {
        std::vector<bool> views;
        std::vector<bool> spots;
        std::vector<std::vector<int>> toggleStates;  ///< per toggle: the states the player can set
    };

    Impl(const StageModel& s, const std::vector<RiddleModel>& r, const std::vector<EventRule>& ru,
         std::vector<std::string> order)
        : stage(s), riddles(r), rules(ru), tableOrder(std::move(order)) {}

    bool Done(const State& s, int event) const {
        const int b = bitOf[event];
        return b >= 0 && ((s.w[static_cast<std::size_t>(b / WORD_BITS)] >> (b % WORD_BITS)) & 1u) != 0;
    }
    void SetDone(State& s, int event) const {
        const int b = bitOf[event];
        s.w[static_cast<std::size_t>(b / WORD_BITS)] |= Word{1} << (b % WORD_BITS);
    }
    int Count(const State& s, int item) const {
        const std::size_t at = doneWords + static_cast<std::size_t>(item / COUNTS_PER_WORD);
        return static_cast<int>((s.w[at] >> (8 * (item % COUNTS_PER_WORD))) & 0xFFu);
    }
    void SetCount(State& s, int item, int count) const {
        const std::size_t at = doneWords + static_cast<std::size_t>(item / COUNTS_PER_WORD);
        const int shift = 8 * (item % COUNTS_PER_WORD);
        s.w[at] = (s.w[at] & ~(Word{0xFF} << shift)) | (static_cast<Word>(count) << shift);
    }
    void Give(State& s, int item) const { SetCount(s, item, std::min(Count(s, item) + 1, MAX_COUNT)); }
    void Take(State& s, int item) const { SetCount(s, item, std::max(Count(s, item) - 1, 0)); }
    int DoneCount(const State& s) const {
        int n = 0;
        for (std::size_t i = 0; i < doneWords; ++i) n += std::popcount(s.w[i]);
        return n;
    }
    State Empty() const {
        State s;
        s.w.assign(doneWords + (stage.items.size() + COUNTS_PER_WORD - 1) / COUNTS_PER_WORD, 0);
        return s;
    }
    bool AllDone(const State& s, const std::vector<int>& events) const {
        return std::all_of(events.begin(), events.end(), [&](int e) { return Done(s, e); });
    }

    // --- which events are part of the state -------------------------------

    void Fold() {
        const std::size_t n = stage.events.size();
        std::vector<bool> tracked(n, false);
        clears.assign(n, false);
        auto read = [&](const std::vector<int>& events) {
            for (const int e : events) tracked[e] = true;
        };
        for (const EventInfo& e : stage.events) read(e.require);
        for (const Transition& t : stage.transitions) read(t.require);
        for (const MovablePart& t : stage.toggles) read(t.require);
        for (const RiddleModel& r : riddles) read(r.require);
        for (const ModelNode& node : stage.nodes) {
            if (node.follower >= 0) tracked[node.follower] = true;
        }
        riddlePoints.assign(riddles.size(), {});
        for (const EventRule& rule : rules) {
            read(rule.require);
            read(rule.afterEvents);
            if (rule.clearsGame) clears[rule.event] = true;
            if (!rule.afterEvents.empty() || rule.riddle >= 0 || !rule.itemsTaken.empty()) tracked[rule.event] = true;
            if (rule.riddle >= 0) riddlePoints[rule.riddle].push_back(rule.event);
        }
        for (std::size_t e = 0; e < n; ++e) {
            if (stage.events[e].resultItem >= 0) tracked[e] = true;
        }
        // A point whose completion marks a tracked point is tracked itself.
        for (bool changed = true; changed;) {
            changed = false;
            for (std::size_t e = 0; e < n; ++e) {
                if (tracked[e]) continue;
                for (const int r : stage.events[e].related) {
                    if (!tracked[r]) continue;
                    tracked[e] = true;
                    changed = true;
                    break;
                }
            }
        }
        clueRules.assign(riddles.size(), {});
        for (std::size_t r = 0; r < riddles.size(); ++r) {
            for (const int point : riddlePoints[r]) {
                for (const int related : stage.events[point].related) {
                    for (std::size_t i = 0; i < rules.size(); ++i) {
                        if (rules[i].event == related) clueRules[r].push_back(static_cast<int>(i));
                    }
                }
            }
        }
        rowEvent.clear();
        for (const std::string& id : tableOrder) rowEvent.push_back(stage.EventById(id));
        bitOf.assign(n, -1);
        foldOf.assign(n, -1);
        int bits = 0;
        int folds = 0;
        for (std::size_t e = 0; e < n; ++e) {
            if (clears[e]) continue;
            if (tracked[e]) bitOf[e] = bits++;
            else foldOf[e] = folds++;
        }
    }

    // --- what the player sees in a state ---------------------------------

    bool NodeShown(const State& s, int n, const std::vector<int>& toggleState) const {
        const ModelNode& node = stage.nodes[n];
        bool shown = node.activeSelf;
        // A follower replaces activeSelf. With followerShows true the object is shown once the
        // event is done; with false it is shown until then. Without followerStarts it stays hidden
        // either way.
        if (node.follower >= 0) shown = node.followerStarts && Done(s, node.follower) == node.followerShows;
        if (node.toggle >= 0) {
            const int state = toggleState[node.toggle];
            // A movable part replaces activeSelf too, but a follower on the same object must
            // agree. An object that starts inactive and has no follower is thus shown as soon as
            // the part is in a state that shows it.
            shown = (node.follower >= 0 ? shown : true) && node.toggleShows[static_cast<std::size_t>(state)];
        }
        return shown;
    }

    // Whether the hot spot can be shown with some setting of the movable
    // parts above it, each within `choices`.
    bool Showable(const State& s, int h, const std::vector<std::vector<int>>& choices) const {
        const HotSpot& spot = stage.hotSpots[h];
        // Each part is listed once, so that two nodes moved by the same part are always tested
        // with the same state of it.
        std::vector<int> parts;
        for (const int n : spot.nodes) {
            const int t = stage.nodes[n].toggle;
            if (t >= 0 && std::find(parts.begin(), parts.end(), t) == parts.end()) parts.push_back(t);
        }
        std::vector<int> setting(stage.toggles.size(), 0);
        for (std::size_t t = 0; t < stage.toggles.size(); ++t) setting[t] = stage.toggles[t].start;
        // The picks start at the first choice of each part, so no list in `choices` may be empty;
        // ToggleStates ensures this by always including the start state.
        std::vector<std::size_t> pick(parts.size(), 0);
        while (true) {
            for (std::size_t i = 0; i < parts.size(); ++i) setting[parts[i]] = choices[parts[i]][pick[i]];
            bool shown = true;
            for (const int n : spot.nodes) shown = shown && NodeShown(s, n, setting);
            if (shown) return true;
            // Counts on like an odometer. For parts with 2 and 3 choices the picks run 0/0, 1/0,
            // 0/1, 1/1, 0/2, 1/2; then both wrap, i reaches the end and no setting is left.
            // Without parts, the single try above decides.
            std::size_t i = 0;
            while (i < parts.size() && ++pick[i] == choices[parts[i]].size()) pick[i++] = 0;
            if (i == parts.size()) return false;
        }
    }

    // The states a movable part can be set to from its start, touching its
    // own hot spots (shown by the part's own state; the rest of the scene
    // as it starts).
    std::vector<int> ToggleStates(const State& s, int t, bool operable) const {
        const MovablePart& toggle = stage.toggles[t];
        std::vector<int> reached = {toggle.start};
        if (!operable) return reached;
        std::vector<int> setting(stage.toggles.size(), 0);
        for (std::size_t i = 0; i < stage.toggles.size(); ++i) setting[i] = stage.toggles[i].start;
        for (std::size_t k = 0; k < reached.size(); ++k) {
            setting[t] = reached[k];
            for (const int h : toggle.hotSpots) {
                const HotSpot& spot = stage.hotSpots[h];
                bool shown = spot.touchable;
                for (const int n : spot.nodes) shown = shown && NodeShown(s, n, setting);
                const auto move = toggle.moves.find(spot.key);
                if (!shown || move == toggle.moves.end()) continue;
                const int next = move->second[static_cast<std::size_t>(reached[k])];
                if (next >= 0 && std::find(reached.begin(), reached.end(), next) == reached.end())
                    reached.push_back(next);
            }
        }
        return reached;
    }

    Scene See(const State& s) const {
        Scene scene;
        scene.views.assign(stage.views.size(), false);
        scene.spots.assign(stage.hotSpots.size(), false);
        scene.toggleStates.assign(stage.toggles.size(), {});
        if (stage.initialView >= 0) scene.views[stage.initialView] = true;
        for (bool changed = true; changed;) {
            changed = false;
            for (std::size_t t = 0; t < stage.toggles.size(); ++t) {
                const MovablePart& toggle = stage.toggles[t];
                bool here = false;
                for (const int h : toggle.hotSpots)
                    here = here || (stage.hotSpots[h].view >= 0 && scene.views[stage.hotSpots[h].view]);
                scene.toggleStates[t] = ToggleStates(s, static_cast<int>(t), here && AllDone(s, toggle.require));
            }
            for (std::size_t h = 0; h < stage.hotSpots.size(); ++h) {
                const HotSpot& spot = stage.hotSpots[h];
                scene.spots[h] = spot.view >= 0 && scene.views[spot.view] && spot.touchable &&
                                 Showable(s, static_cast<int>(h), scene.toggleStates);
            }
            auto reach = [&](int view) {
                if (view < 0 || scene.views[view]) return;
                scene.views[view] = true;
                changed = true;
            };
            for (std::size_t v = 0; v < stage.views.size(); ++v) {
                if (!scene.views[v]) continue;
                for (const ViewLink& link : stage.views[v].links) {
                    if (link.field != "LinkedBackView" || stage.views[v].backButton) reach(link.to);
                }
            }
            for (const Transition& t : stage.transitions) {
                if (!AllDone(s, t.require)) continue;
                for (const int h : t.hotSpots) {
                    if (scene.spots[h]) reach(t.target);
                }
            }
        }
        return scene;
    }

    // Whether every view the player reaches can lead back to the initial view.
    std::vector<bool> Trapping(const State& s, const Scene& scene) const {
        const std::size_t n = stage.views.size();
        std::vector<std::vector<int>> into(n);  // into[v]: views with a way to v
        for (std::size_t v = 0; v < n; ++v) {
            if (!scene.views[v]) continue;
            for (const ViewLink& link : stage.views[v].links) {
                if (link.field != "LinkedBackView" || stage.views[v].backButton)
                    into[link.to].push_back(static_cast<int>(v));
            }
        }
        for (const Transition& t : stage.transitions) {
            if (t.target < 0 || !AllDone(s, t.require)) continue;
            for (const int h : t.hotSpots) {
                if (!scene.spots[h]) continue;
                const int from = stage.hotSpots[h].view;
                into[t.target].push_back(from);
                // Back from a close-up returns to the view it was opened from.
                if (!stage.views[t.target].main && stage.views[t.target].backButton) into[from].push_back(t.target);
            }
        }
        std::vector<bool> back(n, false);
        std::deque<int> queue;
        if (stage.initialView >= 0) {
            back[stage.initialView] = true;
            queue.push_back(stage.initialView);
        }
        while (!queue.empty()) {
            const int v = queue.front();
            queue.pop_front();
            for (const int u : into[v]) {
                if (back[u]) continue;
                back[u] = true;
                queue.push_back(u);
            }
        }
        std::vector<bool> trapped(n, false);
        for (std::size_t v = 0; v < n; ++v) trapped[v] = scene.views[v] && !back[v];
        return trapped;
    }

    bool Solvable(const State& s, const Scene& scene, int r) const {
        const RiddleModel& riddle = riddles[r];
        if (!riddle.solvable || !riddle.enabled || !AllDone(s, riddle.require)) return false;
        // Once any event that the riddle completes is done, the riddle can no longer be solved.
        for (const int e : riddlePoints[r]) {
            if (Done(s, e)) return false;  // switched off
        }
        // Every group needs one open hot spot. With the groups {4, 5} and {7}, spot 7 must be open
        // and either 4 or 5.
        for (const auto& group : riddle.needed) {
            if (std::none_of(group.begin(), group.end(), [&](int h) { return scene.spots[h]; })) return false;
        }
        return true;
    }

    bool Enabled(const State& s, const Scene& scene, const EventRule& rule) const {
        if (!rule.afterEvents.empty()) return false;  // follows from other completions
        if (!rule.clearsGame && Done(s, rule.event)) return false;
        if (!AllDone(s, rule.require)) return false;
        for (const int item : rule.itemsHeld) {
            if (Count(s, item) == 0) return false;
        }
        if (!rule.hotSpots.empty() &&
            std::none_of(rule.hotSpots.begin(), rule.hotSpots.end(), [&](int h) { return scene.spots[h]; })) {
            return false;
        }
        return rule.riddle < 0 || Solvable(s, scene, rule.riddle);
    }

    void MarkRelated(State& s, int event, std::vector<bool>& visited) const {
        if (visited[event]) return;
        visited[event] = true;
        if (bitOf[event] >= 0) {
            if (Done(s, event)) return;
            SetDone(s, event);
        }
        for (const int r : stage.events[event].related) MarkRelated(s, r, visited);
    }

    void Complete(State& s, int event) const {
        if (bitOf[event] < 0 || Done(s, event)) return;
        SetDone(s, event);
        if (stage.events[event].resultItem >= 0) Give(s, stage.events[event].resultItem);
        std::vector<bool> visited(stage.events.size(), false);
        visited[event] = true;
        for (const int r : stage.events[event].related) MarkRelated(s, r, visited);
        for (const EventRule& rule : rules) {
            if (rule.afterEvents.empty() || Done(s, rule.event)) continue;
            if (std::find(rule.afterEvents.begin(), rule.afterEvents.end(), event) == rule.afterEvents.end()) continue;
            if (AllDone(s, rule.afterEvents)) Complete(s, rule.event);
        }
    }

    State Fire(State s, const EventRule& rule) const {
        for (const int item : rule.itemsTaken) Take(s, item);
        Complete(s, rule.event);
        return s;
    }

    std::vector<std::string> DoneIds(const State& s) const {
        std::vector<std::string> ids;
        for (std::size_t e = 0; e < stage.events.size(); ++e) {
            if (Done(s, static_cast<int>(e))) ids.push_back(stage.events[e].id);
        }
        return ids;
    }

    // Events not done in `s` that need an item neither held nor given by an event not done.
    std::vector<std::string> LostItems(const State& s) const {
        std::vector<std::string> wants;
        for (const EventRule& rule : rules) {
            if (rule.clearsGame || Done(s, rule.event) || foldOf[rule.event] >= 0) continue;
            for (const int item : rule.itemsHeld) {
                if (Count(s, item) > 0) continue;
                bool givable = false;
                for (std::size_t e = 0; e < stage.events.size(); ++e) {
                    givable = givable || (stage.events[e].resultItem == item && !Done(s, static_cast<int>(e)));
                }
                const std::string want = stage.events[rule.event].id + " needs " + stage.items[item];
                if (!givable && std::find(wants.begin(), wants.end(), want) == wants.end()) wants.push_back(want);
            }
        }
        return wants;
    }

    // Marks `event` and the points its completion marks through related points as completed.
    void MarkCompleted(int event, std::vector<bool>& completed) const {
        // Unlike MarkRelated this also records folded events, which no state can show as done.
        // `seen` keeps circles of related points from looping.
        std::vector<int> stack = {event};
        std::vector<bool> seen(stage.events.size(), false);
        while (!stack.empty()) {
            const int e = stack.back();
            stack.pop_back();
            if (seen[e]) continue;
            seen[e] = true;
            completed[e] = true;
            for (const int r : stage.events[e].related) stack.push_back(r);
        }
    }

    // --- which rules commute with every other (see the file comment) -----

    /// Hot spots under an object that a follower on `event` shows or hides.
    std::vector<bool> SpotsFollowing(int event) const {
        std::vector<bool> spots(stage.hotSpots.size(), false);
        for (std::size_t h = 0; h < stage.hotSpots.size(); ++h) {
            for (const int n : stage.hotSpots[h].nodes) {
                if (stage.nodes[n].follower == event) spots[h] = true;
            }
        }
        return spots;
    }

    /// Per hot spot: read by a view transition, a movable part or a riddle (so by what the player reaches).
    std::vector<bool> SceneSpots() const {
        std::vector<bool> used(stage.hotSpots.size(), false);
        for (const Transition& t : stage.transitions) {
            for (const int h : t.hotSpots) used[h] = true;
        }
        for (const MovablePart& t : stage.toggles) {
            for (const int h : t.hotSpots) used[h] = true;
        }
        for (const RiddleModel& r : riddles) {
            for (const auto& group : r.needed) {
                for (const int h : group) used[h] = true;
            }
        }
        return used;
    }

    void FindIndependent() {
        independent.assign(rules.size(), false);
        if (reduction == SolverReduction::None) return;
        const std::size_t n = stage.events.size();
        std::vector<int> rulesOf(n, 0);
        std::vector<bool> bound(n, false);  // marked by another point, waited for, or read by the scene
        std::vector<bool> taken(stage.items.size() + 1, false);        // taken by some rule
        std::vector<bool> takenUnheld(stage.items.size() + 1, false);  // taken by a rule that need not hold it
        for (const EventRule& rule : rules) {
            ++rulesOf[rule.event];
            for (const int e : rule.afterEvents) bound[e] = true;
            for (const int item : rule.itemsTaken) {
                taken[item] = true;
                if (std::find(rule.itemsHeld.begin(), rule.itemsHeld.end(), item) == rule.itemsHeld.end()) {
                    takenUnheld[item] = true;
                }
            }
            if (rule.riddle >= 0) bound[rule.event] = true;
        }
        for (const EventInfo& e : stage.events) {
            for (const int r : e.related) bound[r] = true;
        }
        for (const Transition& t : stage.transitions) {
            for (const int e : t.require) bound[e] = true;
        }
        for (const MovablePart& t : stage.toggles) {
            for (const int e : t.require) bound[e] = true;
        }
        // Views and doors follow the events done only upwards when no hidden object holds a spot they read.
        const std::vector<bool> sceneSpots = SceneSpots();
        std::vector<bool> hides(n, false);
        for (const ModelNode& node : stage.nodes) {
            if (node.follower >= 0 && !node.followerShows) hides[node.follower] = true;
        }
        std::vector<std::vector<bool>> following(n);
        for (std::size_t e = 0; e < n; ++e) {
            if (!hides[e]) continue;
            following[e] = SpotsFollowing(static_cast<int>(e));
            for (std::size_t h = 0; h < stage.hotSpots.size(); ++h) {
                if (following[e][h] && sceneSpots[h]) return;
            }
        }
        std::vector<int> spotRules(stage.hotSpots.size(), 0);
        for (const EventRule& rule : rules) {
            for (const int h : rule.hotSpots) ++spotRules[h];
        }
        for (std::size_t i = 0; i < rules.size(); ++i) {
            independent[i] = Independent(rules[i], rulesOf, bound, taken, takenUnheld, sceneSpots, spotRules, hides);
        }
    }

    bool Independent(const EventRule& rule, const std::vector<int>& rulesOf, const std::vector<bool>& bound,
                     const std::vector<bool>& taken, const std::vector<bool>& takenUnheld,
                     const std::vector<bool>& sceneSpots, const std::vector<int>& spotRules,
                     const std::vector<bool>& hides) const {
        const int e = rule.event;
        if (rule.clearsGame || rule.riddle >= 0 || !rule.afterEvents.empty() || !rule.itemsTaken.empty()) return false;
        if (bitOf[e] < 0 || rulesOf[e] != 1 || bound[e] || !stage.events[e].related.empty()) return false;
        for (const int item : rule.itemsHeld) {
            if (taken[item]) return false;
        }
        if (stage.events[e].resultItem >= 0 && takenUnheld[stage.events[e].resultItem]) return false;
        // What its follower shows or hides is its own hot spots only.
        const std::vector<bool> own = SpotsFollowing(e);
        for (std::size_t h = 0; h < own.size(); ++h) {
            if (!own[h]) continue;
            const bool mine = std::find(rule.hotSpots.begin(), rule.hotSpots.end(), static_cast<int>(h)) !=
                              rule.hotSpots.end();
            if (sceneSpots[h] || !mine || spotRules[h] != 1) return false;
        }
        // Its own hot spots no other event hides.
        for (const int h : rule.hotSpots) {
            for (const int node : stage.hotSpots[h].nodes) {
                const int f = stage.nodes[node].follower;
                if (f >= 0 && f != e && hides[f]) return false;
            }
        }
        return true;
    }

    // --- the search, step by step (Run) ---------------------------------

    SolverResult Run();
    /// The first state: a new game, or what StartFrom named.
    State First() const;
    void PrepareResult(SolverResult& result) const;
    /// Breadth first from First() over the enabled rules (one, if one is independent), up to MAX_STATES.
    /// With `row`: stops once a state has every row before it done (tracked rows done in it, folded
    /// ones completable on the way to it) and it not done (Graph::rowReached).
    void Explore(Graph& graph, SolverResult& result, int row = -1) const;
    /// Per event: it cannot be completed from a new game while `event` is not (every rule of it
    /// requires an event or holds an item that only such events give; no other point marks it).
    std::vector<bool> Needing(int event) const;
    /// Whether one way (each step the first rule enabled) leads to a state where `row` is the first row not done.
    bool Dive(int row) const;
    /// Whether state `k` has every row of the table before `row` done, folded rows in `folds`, and `row` not.
    bool FirstNotDone(const State& s, const BitSet& folds, int row) const;
    /// Notes what state `k` shows: views reached, events done, riddles solvable, traps, items held twice.
    void Observe(const Graph& graph, std::size_t k, const Scene& scene, SolverResult& result) const;
    /// Follows each rule enabled in state `k` (or the first independent one) to the state it leads to.
    void Expand(std::size_t k, const Scene& scene, Graph& graph, std::vector<bool>& fired, SolverResult& result) const;
    /// Per state: whether some way from it clears the game (back from the goal states).
    std::vector<bool> LeadsToClear(const Graph& graph) const;
    /// Per state: whether a state below it was left unsearched (so whether it leads on is unknown).
    std::vector<bool> Unsure(const Graph& graph) const;
    /// The events completed on the way from the first state to state `k`.
    std::vector<std::string> PathTo(const Graph& graph, std::size_t k) const;
    void FindClearPath(const Graph& graph, SolverResult& result) const;
    void FindStuck(const Graph& graph, const std::vector<bool>& leads, SolverResult& result) const;
    /// Per row of the event table: a hint may point at it (target), or some state has every row before it done
    /// or possibly done (passed).
    void HintRows(const Graph& graph, std::vector<bool>& target, std::vector<bool>& passed) const;
    void FindHintTargets(const Graph& graph, SolverResult& result) const;
    /// Marks the event table's rows a hint may point at in state `s`.
    void MarkHintTargets(const State& s, const BitSet& mayDone, std::vector<bool>& target,
                         std::vector<bool>& passed) const;
};

StageSolver::StageSolver(const StageModel& stage, const std::vector<RiddleModel>& riddles,
                         const std::vector<EventRule>& rules, std::vector<std::string> tableOrder)
    : impl_(std::make_unique<Impl>(stage, riddles, rules, std::move(tableOrder))) {}

// Defined here because Impl is complete only in this file, and destroying the pointer to it needs
// the full type.
StageSolver::~StageSolver() = default;

SolverResult StageSolver::Run() { return impl_->Run(); }

void StageSolver::StartFrom(SolverStart start) { impl_->start = std::move(start); }

void StageSolver::Reduce(SolverReduction reduction) { impl_->reduction = reduction; }

void StageSolver::Limit(std::size_t maxStates) { impl_->maxStates = maxStates; }

State StageSolver::Impl::First() const {
    State s = Empty();
    auto listed = [](const std::vector<std::string>& ids, const std::string& id) {
        return static_cast<int>(std::count(ids.begin(), ids.end(), id));
    };
    for (std::size_t e = 0; e < stage.events.size(); ++e) {
        if (bitOf[e] >= 0 && !clears[e] && listed(start.eventsDone, stage.events[e].id) > 0)
            SetDone(s, static_cast<int>(e));
    }
    for (std::size_t i = 0; i < stage.items.size(); ++i) {
        SetCount(s, static_cast<int>(i), std::min(listed(start.itemsHeld, stage.items[i]), MAX_COUNT));
    }
    // At the next start a point done when the events it waits for are done
    // completes at once (the game ended between the completions): as here.
    for (bool changed = true; changed;) {
        changed = false;
        for (const EventRule& rule : rules) {
            if (rule.afterEvents.empty() || Done(s, rule.event) || !AllDone(s, rule.afterEvents)) continue;
            const State before = s;
            Complete(s, rule.event);
            changed = changed || !(s == before);
        }
    }
    return s;
}

SolverResult StageSolver::Impl::Run() {
    SolverResult result;
    Fold();
    const int tracked = static_cast<int>(std::count_if(bitOf.begin(), bitOf.end(), [](int b) { return b >= 0; }));
    const int folded = static_cast<int>(std::count_if(foldOf.begin(), foldOf.end(), [](int b) { return b >= 0; }));
    doneWords = static_cast<std::size_t>((tracked + WORD_BITS - 1) / WORD_BITS);
    foldWords = static_cast<std::size_t>((folded + WORD_BITS - 1) / WORD_BITS);
    FindIndependent();
    result.figures.trackedEvents = tracked;
    result.figures.foldedEvents = folded;
    result.figures.items = static_cast<int>(stage.items.size());
    result.figures.independent = static_cast<int>(std::count(independent.begin(), independent.end(), true));
    PrepareResult(result);
    Graph graph;
    Explore(graph, result);
    result.complete = !graph.stopped;
    const std::vector<bool> leads = LeadsToClear(graph);
    result.clearReachable = leads[0];
    FindClearPath(graph, result);
    FindStuck(graph, leads, result);
    FindHintTargets(graph, result);
    return result;
}

void StageSolver::Impl::PrepareResult(SolverResult& result) const {
    result.viewReached.assign(stage.views.size(), false);
    result.eventCompleted.assign(stage.events.size(), false);
    result.riddleSolved.assign(riddles.size(), false);
    result.clueBefore.assign(riddles.size(), false);
    result.clues.assign(riddles.size(), {});
    for (std::size_t r = 0; r < riddles.size(); ++r) {
        result.clueBefore[r] = clueRules[r].empty();
        for (const int point : riddlePoints[r]) {
            for (const int related : stage.events[point].related) result.clues[r].push_back(stage.events[related].id);
        }
        if (clueRules[r].empty()) result.clues[r].clear();
    }
    result.noWayBack.assign(stage.views.size(), {});
    result.noWayBackFound.assign(stage.views.size(), false);
    result.heldTwice.assign(stage.items.size(), {});
    result.heldTwiceFound.assign(stage.items.size(), false);
}

bool StageSolver::Impl::FirstNotDone(const State& s, const BitSet& folds, int row) const {
    const int own = rowEvent[static_cast<std::size_t>(row)];
    if (own >= 0 && Done(s, own)) return false;
    for (int r = 0; r < row; ++r) {
        const int e = rowEvent[static_cast<std::size_t>(r)];
        if (e < 0 || clears[e]) return false;
        if (bitOf[e] >= 0 ? !Done(s, e) : !Has(folds, foldOf[e])) return false;
    }
    return true;
}

std::vector<bool> StageSolver::Impl::Needing(int event) const {
    const std::size_t n = stage.events.size();
    std::vector<bool> needs(n, false);
    needs[static_cast<std::size_t>(event)] = true;
    auto blocked = [&](const EventRule& rule) {
        auto need = [&](int e) { return needs[static_cast<std::size_t>(e)]; };
        if (std::any_of(rule.require.begin(), rule.require.end(), need)) return true;
        if (!rule.afterEvents.empty() && std::any_of(rule.afterEvents.begin(), rule.afterEvents.end(), need))
            return true;
        if (rule.riddle >= 0) {
            const std::vector<int>& r = riddles[static_cast<std::size_t>(rule.riddle)].require;
            if (std::any_of(r.begin(), r.end(), need)) return true;
        }
        return std::any_of(rule.itemsHeld.begin(), rule.itemsHeld.end(), [&](int item) {
            for (std::size_t g = 0; g < n; ++g) {
                if (stage.events[g].resultItem == item && !needs[g]) return false;
            }
            return true;
        });
    };
    for (bool changed = true; changed;) {
        changed = false;
        for (std::size_t x = 0; x < n; ++x) {
            if (needs[x]) continue;
            bool marked = false;  // another point marks it as related, or it has no rule of its own
            bool anyRule = false;
            bool open = false;
            for (std::size_t y = 0; y < n; ++y) {
                const std::vector<int>& related = stage.events[y].related;
                marked = marked ||
                         (!needs[y] && std::find(related.begin(), related.end(), static_cast<int>(x)) != related.end());
            }
            for (const EventRule& rule : rules) {
                if (rule.event != static_cast<int>(x)) continue;
                anyRule = true;
                open = open || !blocked(rule);
            }
            if (marked || !anyRule || open) continue;
            needs[x] = true;
            changed = true;
        }
    }
    return needs;
}

bool StageSolver::Impl::Dive(int row) const {
    State s = First();
    BitSet folds(foldWords, 0);
    for (std::size_t step = 0; step <= stage.events.size(); ++step) {
        const Scene scene = See(s);
        int next = -1;
        for (std::size_t i = 0; i < rules.size(); ++i) {
            const EventRule& rule = rules[i];
            if (rule.event == forbidden || rule.clearsGame || !Enabled(s, scene, rule)) continue;
            if (foldOf[rule.event] >= 0) Put(folds, foldOf[rule.event]);
            else if (next < 0) next = static_cast<int>(i);
        }
        if (FirstNotDone(s, folds, row)) return true;
        if (next < 0) return false;
        s = Fire(s, rules[static_cast<std::size_t>(next)]);
    }
    return false;
}

void StageSolver::Impl::Explore(Graph& graph, SolverResult& result, int row) const {
    std::vector<BitSet> pathFolds;  // with `row`: per state, the folded events completable on its first way
    std::vector<bool> fired(stage.events.size(), false);  // events with a rule enabled somewhere
    const State first = First();
    graph.states.push_back(first);
    graph.index[first] = 0;
    graph.parent.push_back({0, -1});
    graph.into.push_back({});
    for (std::size_t k = 0; k < graph.states.size(); ++k) {
        if (graph.states.size() >= maxStates) {
            graph.stopped = true;
            break;
        }
        const Scene scene = See(graph.states[k]);
        Observe(graph, k, scene, result);
        Expand(k, scene, graph, fired, result);
        if (row < 0) continue;
        pathFolds.push_back(graph.foldable[k]);
        if (k > 0) Merge(pathFolds[k], pathFolds[graph.parent[k].first]);
        if (FirstNotDone(graph.states[k], pathFolds[k], row)) {
            graph.rowReached = true;
            break;
        }
    }
    result.figures.states = graph.states.size();
    result.figures.stopped = graph.stopped;
}

void StageSolver::Impl::Observe(const Graph& graph, std::size_t k, const Scene& scene, SolverResult& result) const {
    const State& s = graph.states[k];
    for (std::size_t v = 0; v < stage.views.size(); ++v)
        result.viewReached[v] = result.viewReached[v] || scene.views[v];
    for (std::size_t e = 0; e < stage.events.size(); ++e) {
        if (Done(s, static_cast<int>(e))) result.eventCompleted[e] = true;
    }
    for (std::size_t r = 0; r < riddles.size(); ++r) {
        if (Solvable(s, scene, static_cast<int>(r))) result.riddleSolved[r] = true;
        if (result.clueBefore[r] ||
            !std::none_of(riddlePoints[r].begin(), riddlePoints[r].end(), [&](int e) { return Done(s, e); }))
            continue;
        // Read (done) or there to read (its rule enabled) while the riddle is not solved.
        result.clueBefore[r] = std::any_of(clueRules[r].begin(), clueRules[r].end(), [&](int i) {
            const EventRule& rule = rules[static_cast<std::size_t>(i)];
            return Done(s, rule.event) || Enabled(s, scene, rule);
        });
    }
    const std::vector<bool> trapped = Trapping(s, scene);
    for (std::size_t v = 0; v < trapped.size(); ++v) {
        if (!trapped[v] || result.noWayBackFound[v]) continue;
        result.noWayBackFound[v] = true;
        result.noWayBack[v] = DoneIds(s);
    }
    for (std::size_t i = 0; i < stage.items.size(); ++i) {
        if (result.heldTwiceFound[i] || Count(s, static_cast<int>(i)) < 2) continue;
        result.heldTwiceFound[i] = true;
        result.heldTwice[i] = PathTo(graph, k);
    }
}

void StageSolver::Impl::Expand(std::size_t k, const Scene& scene, Graph& graph, std::vector<bool>& fired,
                               SolverResult& result) const {
    const State s = graph.states[k];
    bool isGoal = false;
    BitSet canFold(foldWords, 0);
    std::vector<std::size_t> moves;
    int alone = -1;  // an independent rule enabled here: fired alone
    for (std::size_t i = 0; i < rules.size(); ++i) {
        const EventRule& rule = rules[i];
        if (rule.event == forbidden || !Enabled(s, scene, rule)) continue;
        if (rule.clearsGame) {
            isGoal = true;
            continue;
        }
        if (!fired[rule.event]) {
            fired[rule.event] = true;
            MarkCompleted(rule.event, result.eventCompleted);
        }
        if (foldOf[rule.event] >= 0) {
            Put(canFold, foldOf[rule.event]);
            continue;
        }
        if (alone < 0 && independent[i]) alone = static_cast<int>(i);
        moves.push_back(i);
    }
    if (alone >= 0) moves = {static_cast<std::size_t>(alone)};
    for (const std::size_t i : moves) {
        const State next = Fire(s, rules[i]);
        if (next == s) continue;
        ++result.figures.moves;
        const auto [it, added] = graph.index.try_emplace(next, graph.states.size());
        if (added) {
            graph.states.push_back(next);
            graph.parent.push_back({k, static_cast<int>(i)});
            graph.into.push_back({});
        }
        graph.into[it->second].push_back(k);
    }
    graph.goal.push_back(isGoal);
    graph.foldable.push_back(std::move(canFold));
}

std::vector<bool> StageSolver::Impl::LeadsToClear(const Graph& graph) const {
    std::vector<bool> leads(graph.states.size(), false);
    std::deque<std::size_t> queue;
    for (std::size_t k = 0; k < graph.Searched(); ++k) {
        if (!graph.goal[k]) continue;
        leads[k] = true;
        queue.push_back(k);
    }
    while (!queue.empty()) {
        const std::size_t k = queue.front();
        queue.pop_front();
        for (const std::size_t p : graph.into[k]) {
            if (leads[p]) continue;
            leads[p] = true;
            queue.push_back(p);
        }
    }
    return leads;
}

std::vector<bool> StageSolver::Impl::Unsure(const Graph& graph) const {
    std::vector<bool> unsure(graph.states.size(), false);
    std::deque<std::size_t> queue;
    for (std::size_t k = graph.Searched(); k < graph.states.size(); ++k) {
        unsure[k] = true;
        queue.push_back(k);
    }
    while (!queue.empty()) {
        const std::size_t k = queue.front();
        queue.pop_front();
        for (const std::size_t p : graph.into[k]) {
            if (unsure[p]) continue;
            unsure[p] = true;
            queue.push_back(p);
        }
    }
    return unsure;
}

std::vector<std::string> StageSolver::Impl::PathTo(const Graph& graph, std::size_t k) const {
    std::vector<std::string> path;
    for (std::size_t p = k; p != 0; p = graph.parent[p].first) {
        path.insert(path.begin(), stage.events[rules[graph.parent[p].second].event].id);
    }
    return path;
}

void StageSolver::Impl::FindClearPath(const Graph& graph, SolverResult& result) const {
    SolverFigures& figures = result.figures;
    for (std::size_t k = 0; k < graph.Searched(); ++k) {
        if (!graph.goal[k]) continue;
        std::vector<std::string> path = PathTo(graph, k);
        if (figures.clearSteps >= 0 && static_cast<int>(path.size()) >= figures.clearSteps) continue;
        figures.clearSteps = static_cast<int>(path.size());
        result.clearPath = std::move(path);
    }
}

void StageSolver::Impl::FindStuck(const Graph& graph, const std::vector<bool>& leads, SolverResult& result) const {
    // Stuck: reached, searched with every state below it, and leading nowhere.
    // States are numbered in the order found, so the first is one of the
    // nearest to a new game.
    const std::vector<bool> unsure = Unsure(graph);
    for (std::size_t k = 0; k < graph.Searched(); ++k) {
        if (leads[k] || unsure[k] || !result.clearReachable) continue;
        if (result.figures.stuckStates++ > 0) continue;
        result.stuckPath = PathTo(graph, k);
        for (std::size_t i = 0; i < stage.items.size(); ++i) {
            const int count = Count(graph.states[k], static_cast<int>(i));
            for (int c = 0; c < count; ++c) result.stuckItems.push_back(stage.items[i]);
        }
        result.stuckWants = LostItems(graph.states[k]);
    }
}

void StageSolver::Impl::HintRows(const Graph& graph, std::vector<bool>& target, std::vector<bool>& passed) const {
    // Hints: the first row of the event table not done. A folded event may
    // be done in a state if it could be completed in it or in a state before.
    const std::size_t searched = graph.Searched();
    std::vector<std::size_t> order(searched);
    for (std::size_t k = 0; k < searched; ++k) order[k] = k;
    std::vector<int> done(searched);
    for (std::size_t k = 0; k < searched; ++k) done[k] = DoneCount(graph.states[k]);
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return done[a] < done[b]; });
    std::vector<BitSet> mayDone(graph.states.size(), BitSet(foldWords, 0));
    target.assign(tableOrder.size(), false);
    passed.assign(tableOrder.size(), false);
    for (const std::size_t k : order) {
        Merge(mayDone[k], graph.foldable[k]);
        for (const std::size_t p : graph.into[k]) Merge(mayDone[k], mayDone[p]);
        MarkHintTargets(graph.states[k], mayDone[k], target, passed);
    }
}

void StageSolver::Impl::FindHintTargets(const Graph& graph, SolverResult& result) const {
    std::vector<bool> target;
    std::vector<bool> passed;
    HintRows(graph, target, passed);
    // The reduction completes an independent pickup as soon as it can; a
    // player may leave it for later, so for its row the states without it
    // are searched on their own.
    for (std::size_t row = 0; row < tableOrder.size(); ++row) {
        const int e = rowEvent[row];
        if (target[row] || !passed[row] || e < 0) continue;
        const bool alone = std::any_of(rules.begin(), rules.end(), [&](const EventRule& rule) {
            return rule.event == e && independent[static_cast<std::size_t>(&rule - rules.data())];
        });
        if (!alone) continue;
        // A row before it that cannot be done without the pickup keeps it from ever being first.
        if (start.eventsDone.empty() && start.itemsHeld.empty() && !start.eventsShipped) {
            const std::vector<bool> needs = Needing(e);
            const bool never = std::any_of(rowEvent.begin(), rowEvent.begin() + static_cast<std::ptrdiff_t>(row),
                                           [&](int x) { return x >= 0 && needs[static_cast<std::size_t>(x)]; });
            if (never) continue;
        }
        Impl without(stage, riddles, rules, tableOrder);
        without.start = start;
        without.reduction = reduction;
        without.maxStates = maxStates;
        without.forbidden = e;
        without.Fold();
        without.doneWords = doneWords;
        without.foldWords = foldWords;
        without.independent = independent;
        // One way often shows it at once; else every state without the pickup is searched.
        if (without.Dive(static_cast<int>(row))) {
            target[row] = true;
            continue;
        }
        SolverResult scratch;
        without.PrepareResult(scratch);
        Graph other;
        without.Explore(other, scratch, static_cast<int>(row));
        if (other.rowReached) {
            target[row] = true;
            continue;
        }
        std::vector<bool> otherTarget;
        std::vector<bool> otherPassed;
        without.HintRows(other, otherTarget, otherPassed);
        for (std::size_t r = 0; r < target.size(); ++r) target[r] = target[r] || otherTarget[r];
    }
    for (std::size_t row = 0; row < tableOrder.size(); ++row) {
        if (target[row]) result.hintTargets.push_back(tableOrder[row]);
    }
}

void StageSolver::Impl::MarkHintTargets(const State& s, const BitSet& mayDone, std::vector<bool>& target,
                                        std::vector<bool>& passed) const {
    for (std::size_t row = 0; row < tableOrder.size(); ++row) {
        passed[row] = true;
        const int e = rowEvent[row];
        if (e < 0 || clears[e]) {
            target[row] = true;
            return;
        }
        if (bitOf[e] >= 0) {
            if (Done(s, e)) continue;
            target[row] = true;
            return;
        }
        target[row] = true;
        if (!Has(mayDone, foldOf[e])) return;
    }
}

}  // namespace kagi
