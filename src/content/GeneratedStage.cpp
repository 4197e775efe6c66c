/*
 * Builds a stage model in memory with its rules and riddles, sized by the given shape and
 * repeatable from its seed: close-ups off one room, chains of steps, pickups those steps read, and
 * a clear that needs the last step of each chain. Before a fault is added, a step waits only for
 * earlier steps and for pickups that wait for earlier steps still, so nothing waits in a circle.
 * Views, spots, events and rules refer to each other by vector position, so entries are only
 * appended. The fault asked for is put in last, on the finished stage.
 */
#include "content/GeneratedStage.h"

#include <cstdio>

namespace kagi {
namespace {

constexpr int ROOM = 0;        ///< the main view; close-ups follow it
constexpr int GIVE_EVERY = 9;  ///< every ninth chain step gives an item the next chain's next step uses

/// Numbers from a seed (a linear congruential generator: the stages need only vary, not be random).
class Dice {
public:
    // The multiplication spreads neighbouring seeds apart; unsigned arithmetic wraps, so the same
    // seed gives the same numbers on every platform.
    explicit Dice(std::uint32_t seed) : state_(seed * 2654435761u + 1u) {}
    int Below(int n) {
        state_ = state_ * 1664525u + 1013904223u;
        // The low bits of such a generator repeat after few draws, so they are shifted out. `n`
        // must be above zero.
        return static_cast<int>((state_ >> 8) % static_cast<std::uint32_t>(n));
    }

private:
    std::uint32_t state_;
};

std::string Id(char kind, int n) {
    char text[16];
    std::snprintf(text, sizeof text, "%c%04d", kind, n);
    return text;
}

class Maker {
public:
    explicit Maker(const GeneratedStageShape& shape) : shape_(shape), dice_(shape.seed) {}

    GeneratedStage Make();

private:
    GeneratedStageShape shape_;
    Dice dice_;
    GeneratedStage out_;

    StageModel& stage() { return out_.stage; }
    int View(const std::string& name, bool main) {
        ViewModel view;
        view.name = name;
        view.path = "ViewArea/" + name;
        view.main = main;
        view.backButton = !main;
        stage().views.push_back(view);
        return static_cast<int>(stage().views.size()) - 1;
    }
    int Spot(int view, const std::string& name, std::vector<int> nodes = {}) {
        HotSpot spot;
        spot.path = stage().views[static_cast<std::size_t>(view)].path + "/" + name;
        // Taken before the push, so the index is the spot's own position in the list.
        spot.index = static_cast<int>(stage().hotSpots.size());
        spot.view = view;
        spot.nodes = std::move(nodes);
        stage().hotSpots.push_back(spot);
        return spot.index;
    }
    /// An object hidden once `event` is done.
    int HiddenBy(int event) {
        ModelNode node;
        node.follower = event;
        node.followerShows = false;
        stage().nodes.push_back(node);
        return static_cast<int>(stage().nodes.size()) - 1;
    }
    int Event(const std::string& id) {
        EventInfo e;
        e.id = id;
        e.path = "Events/" + id;
        e.type = "EventPoint";
        stage().events.push_back(e);
        out_.tableOrder.push_back(id);
        return static_cast<int>(stage().events.size()) - 1;
    }
    // Covers the room (0) and close-ups 1 to closeUps, which must all exist by then. Each call
    // uses up a draw: one added in between moves every later spot of the same seed.
    int RandomView() { return dice_.Below(shape_.closeUps + 1); }
    /// A pickup in some view, hiding itself once taken; gives `item` (or nothing: a clue).
    int Pickup(int number, const std::string& item) {
        const int e = Event(Id('e', 1000 + number));
        const int node = HiddenBy(e);
        EventRule rule = EventRule::For(e, "tap");
        rule.hotSpots = {Spot(RandomView(), "Pickup" + std::to_string(number), {node})};
        if (!item.empty()) stage().events[static_cast<std::size_t>(e)].resultItem = stage().Item(item);
        out_.rules.push_back(rule);
        // Returns the position of the rule, not of the event, so that the caller can still add
        // requirements or move its spot.
        return static_cast<int>(out_.rules.size()) - 1;
    }
};

GeneratedStage Maker::Make() {
    // Must be the first view made, so that its index is ROOM; close-up c then gets index c.
    View("Room", true);
    std::vector<int> doors;
    for (int c = 1; c <= shape_.closeUps; ++c) {
        const int view = View("CloseUp" + std::to_string(c), false);
        Transition t;
        t.path = "ViewArea/Room/ToCloseUp" + std::to_string(c);
        t.hotSpots = {Spot(ROOM, "ToCloseUp" + std::to_string(c))};
        t.target = view;
        stage().transitions.push_back(t);
        doors.push_back(t.hotSpots[0]);
    }
    stage().initialView = ROOM;
    // The chains' events first, so that pickups may wait for them.
    std::vector<std::vector<int>> chain(static_cast<std::size_t>(shape_.chains));
    std::vector<int> chainRules;
    int number = 0;
    for (int j = 0; j < shape_.chainSteps; ++j) {
        for (int c = 0; c < shape_.chains; ++c) {
            // Numbers run across the chains before going one step deeper: with 3 chains, step 1 of
            // chain 2 is e3005 (1 * 3 + 2).
            const int e = Event(Id('e', 3000 + number++));
            chain[static_cast<std::size_t>(c)].push_back(e);
            EventRule rule = EventRule::For(e, "step");
            rule.hotSpots = {Spot(RandomView(), "Step" + std::to_string(e))};
            if (j > 0) rule.require = {chain[static_cast<std::size_t>(c)][static_cast<std::size_t>(j - 1)]};
            chainRules.push_back(static_cast<int>(out_.rules.size()));
            out_.rules.push_back(rule);
        }
    }
    const int steps = shape_.chains * shape_.chainSteps;
    // Finds a step's rule by the same order, j * chains + c. The reference lasts only until the
    // next rule is pushed, which may move the vector.
    auto stepRule = [&](int c, int j) -> EventRule& {
        return out_.rules[static_cast<std::size_t>(chainRules[static_cast<std::size_t>(j * shape_.chains + c)])];
    };
    // Steps that give an item the next chain's next step needs.
    for (int j = 1; j + 1 < shape_.chainSteps; j += GIVE_EVERY) {
        // A single chain would hand the item to itself, so it gets none. With 3 chains, step 1 of
        // chain 2 gives i3005 to step 2 of chain 0: the user lies one step deeper than the giver,
        // which rules out a circle.
        for (int c = 0; c < shape_.chains && shape_.chains > 1; ++c) {
            const std::string item = Id('i', 3000 + j * shape_.chains + c);
            const int e = stepRule(c, j).event;
            stage().events[static_cast<std::size_t>(e)].resultItem = stage().Item(item);
            EventRule& user = stepRule((c + 1) % shape_.chains, j + 1);
            user.itemsHeld.push_back(stage().Item(item));
            user.itemsTaken.push_back(stage().Item(item));
        }
    }
    // Pickups, each read by one step; one in a drawer the step before its reader opens.
    std::vector<int> pickupRules;
    for (int p = 0; p < shape_.pickups; ++p) {
        const bool givesItem = p % 2 == 0;
        // Pushes a rule, so it has to come before `reader` is taken below.
        const int r = Pickup(p, givesItem ? Id('i', 1000 + p) : "");
        pickupRules.push_back(r);
        // Without steps nobody reads the pickup, and the remainder below would divide by zero.
        if (steps == 0) continue;
        // Pickups beyond the number of steps start over at the first. With 3 chains of 4 steps,
        // pickup 5 goes to chain 2, step 1, and pickup 17 goes there too.
        const int s = p % steps;
        const int c = s % shape_.chains;
        const int j = s / shape_.chains;
        // Pickup 5 in that example waits for step 0 of chain 2. Waiting for its reader's own step
        // instead would lock both.
        if (p % 3 == 2 && j > 0) out_.rules[static_cast<std::size_t>(r)].require = {stepRule(c, j - 1).event};
        EventRule& reader = stepRule(c, j);
        const int e = out_.rules[static_cast<std::size_t>(r)].event;
        if (!givesItem) {
            // A clue is not held or used up; having seen it is enough, so the reader requires its
            // event.
            reader.require.push_back(e);
            continue;
        }
        const int item = stage().events[static_cast<std::size_t>(e)].resultItem;
        reader.itemsHeld.push_back(item);
        reader.itemsTaken.push_back(item);
    }
    // At most one riddle per chain, set on its first step, so the whole chain waits for it.
    for (int r = 0; r < shape_.riddles && r < shape_.chains && shape_.chainSteps > 0; ++r) {
        RiddleModel riddle;
        riddle.path = "ViewArea/Riddle" + std::to_string(r);
        riddle.type = "Generated";
        riddle.solvable = true;
        riddle.needed = {{Spot(RandomView(), "Dial" + std::to_string(r))}};
        out_.riddles.push_back(riddle);
        stepRule(r, 0).riddle = r;
    }
    // No rule requires these events; they only add states to search.
    for (int f = 0; f < shape_.flavour; ++f) {
        EventRule rule = EventRule::For(Event(Id('e', 5000 + f)), "text");
        rule.hotSpots = {Spot(RandomView(), "Text" + std::to_string(f))};
        out_.rules.push_back(rule);
    }
    EventRule clear = EventRule::For(Event("e9999"), "leave");
    clear.hotSpots = {Spot(ROOM, "Exit")};
    clear.clearsGame = true;
    // An empty chain has no last step to require; with no steps at all the exit is open from the
    // start.
    for (const auto& steps : chain) {
        if (!steps.empty()) clear.require.push_back(steps.back());
    }
    out_.rules.push_back(clear);

    switch (shape_.fault) {
        case GeneratedFault::None: break;
        // Needs at least one pickup. Pickup 0 is even, so it gives an item, and with chains its
        // reader is step 0 of chain 0: wasting the item first leaves that step without it.
        case GeneratedFault::ItemUsedTwice: {
            // A step no chain needs uses up the first pickup's item too.
            const int item =
                stage()
                    .events[static_cast<std::size_t>(out_.rules[static_cast<std::size_t>(pickupRules[0])].event)]
                    .resultItem;
            EventRule waste = EventRule::For(Event("e7777"), "use");
            waste.hotSpots = {Spot(ROOM, "Waste")};
            waste.itemsHeld = {item};
            waste.itemsTaken = {item};
            out_.rules.push_back(waste);
            break;
        }
        case GeneratedFault::ItemGivenTwice: {
            const int first = out_.rules[static_cast<std::size_t>(pickupRules[0])].event;
            // The number after the last pickup's keeps the event id unique.
            Pickup(shape_.pickups,
                   stage().items[static_cast<std::size_t>(stage().events[static_cast<std::size_t>(first)].resultItem)]);
            break;
        }
        // e8888 gets an event but no rule, so nothing completes it and the last close-up stays
        // shut. Needs at least one close-up.
        case GeneratedFault::ViewLocked: stage().transitions.back().require = {Event("e8888")}; break;
        case GeneratedFault::HidingDoor: {
            // A pickup nothing needs, lying in the room, hides the last close-up's door once taken.
            const int r = Pickup(shape_.pickups + 1, "");
            const int e = out_.rules[static_cast<std::size_t>(r)].event;
            // Replaces the random spot, which stays in the model with no rule using it. The new
            // one has no nodes, so it does not hide itself.
            out_.rules[static_cast<std::size_t>(r)].hotSpots = {Spot(ROOM, "Lure")};
            // What still lies in that close-up is then out of reach; whether the clear needs any
            // of it depends on where the seed put the steps and pickups.
            stage().hotSpots[static_cast<std::size_t>(doors.back())].nodes = {HiddenBy(e)};
            break;
        }
    }
    // A member is not moved out by itself on return; this leaves the maker empty, so Make runs
    // once per maker.
    return std::move(out_);
}

}  // namespace

GeneratedStage MakeGeneratedStage(const GeneratedStageShape& shape) { return Maker(shape).Make(); }

}  // namespace kagi
