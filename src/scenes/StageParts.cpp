/*
 * Checks a parsed stage and turns its records into scene nodes for the rooms and the event points.
 * The constructor fills name indexes (views, things, items, groups, events) and reports each fault
 * it finds; Rooms and Events then build from those indexes and leave out what was not accepted.
 * The indexes keep pointers into the stage's JSON, so that JSON must not change while they are in
 * use. Nodes name each other through "$ref" placeholders, or through paths where the target's
 * place is already known. Riddles and states are groups: their things are laid inside one holder
 * node instead of directly in the view.
 */
#include "scenes/StageParts.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "scenes/StageBuilder.h"
#include "scenes/StageValues.h"
#include "stage/Classroom1RiddleBookshelf.h"
#include "stage/Classroom1RiddleCabinet.h"

namespace kagi {
namespace {

using json = nlohmann::json;
using V = StageValues;

constexpr const char* DIAL_TEXT_COLOUR = "#2b241d";
constexpr int NUMERAL_FONT = 96;         ///< font size of the cabinet's kanji numerals
constexpr double DIAL_FONT_SHARE = 0.6;  ///< a character dial's font size, as a share of the dial's height

// --- pieces of scene data -------------------------------------------------

json Num(double v) { return v == std::floor(v) && std::abs(v) < 1e9 ? json(static_cast<long long>(v)) : json(v); }

// The defaults make a rectangle that fills its parent exactly: anchors at opposite corners, no
// offset and no extra size. Labels, dial characters and back panels rely on this.
json Placement(json amin = {0, 0}, json amax = {1, 1}, json pos = {0, 0}, json size = {0, 0}, json pivot = {0.5, 0.5}) {
    return {{"type", "RectTransform"},   {"anchorMin", std::move(amin)},       {"anchorMax", std::move(amax)},
            {"pivot", std::move(pivot)}, {"anchoredPosition", std::move(pos)}, {"sizeDelta", std::move(size)}};
}

/// A rectangle placed by its top-left corner inside the parent.
json TopLeft(double x, double y, double w, double h) {
    // Anchors and pivot all at zero make the position the distance from the parent's corner. Num
    // writes whole values as integers, so 120.0 is stored as 120 while 12.5 stays a fraction.
    return Placement({0, 0}, {0, 0}, {Num(x), Num(y)}, {Num(w), Num(h)}, {0, 0});
}

// Text takes no raycasts, so a touch on a label or a dial's character goes to the thing beneath
// it.
json TextComponent(const std::string& text, int size, const std::string& colour) {
    return {{"type", "Text"},
            {"text", text},
            {"fontSize", size},
            {"color", colour},
            {"alignment", "MiddleCenter"},
            {"wrapping", true},
            {"raycastTarget", false}};
}

enum class Hits { No, Yes };
enum class Aspect { Free, Keep };

json ImageComponent(const std::string& sprite, const std::string& colour = "#ffffff", Hits hits = Hits::No,
                    Aspect aspect = Aspect::Free) {
    json image = {{"type", "Image"}, {"color", colour}, {"raycastTarget", hits == Hits::Yes}};
    // An empty name leaves the key out altogether, which gives a plain area of the colour. The
    // dark overlays, back panels and touch areas of the block riddle are made this way.
    if (!sprite.empty()) image["sprite"] = sprite;
    if (aspect == Aspect::Keep) image["preserveAspect"] = true;
    return image;
}

/// A reference to the object named `name` (optionally one component type on
/// it), turned into the object's path once the whole scene is built.
json Ref(const std::string& name, const std::string& type = "") {
    json ref = {{"$ref", name}};
    if (!type.empty()) ref["$type"] = type;
    return ref;
}

json Refs(const json& names, const std::string& type = "") {
    json refs = json::array();
    for (const json& n : names) refs.push_back(Ref(n.get<std::string>(), type));
    return refs;
}

// Events are addressed by path and not by "$ref". The path holds only as long as Events() names
// its root object "Events" and each point after its id.
std::string EventPath(const std::string& id) { return "Events/" + id; }

// --- the stage's parts, found by name --------------------------------------

double RectAt(const json& thing, int i) { return thing["rect"][static_cast<std::size_t>(i)].get<double>(); }

// A view without a kind counts as a close-up, so it gets the narrower picture width and only a
// back button.
bool IsMain(const json& view) { return V::Text(view, "kind", "closeup") == "main"; }
double ViewWidth(const json& view) { return IsMain(view) ? StageBuilder::MAIN_WIDTH : StageBuilder::CLOSEUP_WIDTH; }

std::string Layer(const json& thing) { return V::Text(thing, "layer", "picture"); }

}  // namespace

// The order matters. CheckDrawnIn needs the full set of views, the groups need the things, and the
// events need items and groups. Riddles come before states, so a name or a thing claimed by both
// goes to the riddle.
StageParts::StageParts(const json& stage, StageProblems& problems) : stage_(stage), problems_(problems) {
    IndexViews();
    CheckDrawnIn();
    IndexItems();
    IndexGroups("riddles", true);
    IndexGroups("states", false);
    IndexEvents();
}

// Registers each view as room/view and each usable thing by its bare name. Thing names are
// therefore unique across the whole stage and not just within a view, since references carry no
// room or view.
void StageParts::IndexViews() {
    const json& rooms = V::List(stage_, "rooms");
    for (std::size_t r = 0; r < rooms.size(); ++r) {
        const std::string room = V::Text(rooms[r], "name");
        const json& views = V::List(rooms[r], "views");
        for (std::size_t v = 0; v < views.size(); ++v) {
            const json& view = views[v];
            const std::string pointer = "/rooms/" + std::to_string(r) + "/views/" + std::to_string(v);
            const std::string name = V::Text(view, "name");
            if (!views_.insert(room + "/" + name).second)
                Problem(pointer, name, "name", "a second view " + room + "/" + name);
            const json& things = V::List(view, "things");
            for (std::size_t t = 0; t < things.size(); ++t) {
                const json& thing = things[t];
                const std::string at = pointer + "/things/" + std::to_string(t);
                const std::string thingName = V::Text(thing, "name");
                // This fault is only told; the thing stays in the index and is built without a
                // picture.
                if (Layer(thing) == "sprite" && V::Text(thing, "sprite").empty()) {
                    Problem(at, thingName, "sprite", "missing: a sprite thing needs its picture");
                }
                if (Layer(thing) != "sprite")
                    CheckUnread(thing, at, "a thing of layer " + Layer(thing), {}, {"sprite", "keepAspect"});
                if (!V::HasSpot(thing)) {
                    CheckUnread(thing, at, "a thing without a hot spot", {},
                                {"key", "index", "opens", "says", "saysWith"});
                }
                if (!thing.contains("says")) CheckUnread(thing, at, "a thing that says nothing", {}, {"saysWith"});
                if (!thing.contains("follows"))
                    CheckUnread(thing, at, "a thing that follows no event", {}, {"onDone", "drawnIn"});
                // The rectangle is in picture units and must lie wholly inside the view's picture.
                // A thing at x 1000 with width 100 ends at 1100: too far for a close-up of 1080,
                // fine on a wall of 2700. A thing that fails gets no entry in things_, which is
                // how Spots knows to skip it.
                const double x = RectAt(thing, 0), y = RectAt(thing, 1), w = RectAt(thing, 2), h = RectAt(thing, 3);
                if (!(w > 0 && h > 0 && x >= 0 && y >= 0 && x + w <= ViewWidth(view) &&
                      y + h <= StageBuilder::VIEW_HEIGHT)) {
                    Problem(at, thingName, "rect", "lies outside its view's picture or has no area (left out)");
                    continue;
                }
                // Decor is checked like the rest but never registered, so its names may repeat and
                // no riddle, state or event can refer to it.
                if (Layer(thing) == "decor") continue;
                // The first thing keeps the name. Spots compares record addresses, so the later
                // one is not built even though its name is found in the index.
                if (things_.contains(thingName)) {
                    Problem(at, thingName, "name",
                            "a second thing named " + thingName + " (first at " + things_[thingName].pointer +
                                "): references find the first");
                    continue;
                }
                // The entry keeps the view as well as the thing, because groups must prove that
                // their members share one view, and the pointer, so later faults can name the
                // place in the file.
                things_[thingName] = {&thing, &view, room, at};
            }
        }
    }
}

// Runs after all rooms have been read, so a thing may name a view that comes later in the file. It
// only reports; nothing is removed from the thing.
void StageParts::CheckDrawnIn() {
    for (const auto& [name, at] : things_) {
        const std::string own = at.room + "/" + V::Text(*at.view, "name");
        for (const json& other : V::List(*at.thing, "drawnIn")) {
            const std::string view = other.get<std::string>();
            if (!views_.contains(view)) Problem(at.pointer, name, "drawnIn", "no view " + view + " (room/view)");
            if (view == own) Problem(at.pointer, name, "drawnIn", view + " is its own view");
        }
    }
}

void StageParts::IndexItems() {
    const json& items = V::List(stage_, "items");
    for (std::size_t i = 0; i < items.size(); ++i) {
        const std::string id = V::Text(items[i], "id");
        const std::string pointer = "/items/" + std::to_string(i);
        // The first item keeps the id, since emplace does not overwrite. The second one's script
        // is still checked below.
        if (!items_.emplace(id, &items[i]).second) Problem(pointer, id, "id", "a second item " + id);
        auto script = items[i].find("script");
        if (script == items[i].end()) continue;
        const std::string name = V::Text(*script, "name");
        // These lists serve twice: a listed field must be present, and any of looks, Colors and
        // ink that is not listed is reported as unread. An i1013 script with looks and ink is told
        // that ink is never read; a script of any other name may have none of the three.
        const std::vector<std::string> read = name == "i1013"   ? std::vector<std::string>{"looks"}
                                              : name == "i1014" ? std::vector<std::string>{"Colors", "ink"}
                                                                : std::vector<std::string>{};
        CheckUnread(*script, pointer + "/script", "script " + name, read, {"looks", "Colors", "ink"});
        for (const std::string& field : read) {
            if (!script->contains(field))
                Problem(pointer + "/script", name, field, "missing: script " + name + " needs it");
        }
    }
}

// Tells whether a name can be referred to, and reports it when it cannot, so callers only have to
// drop it. Rooms adds the names of the dark overlays to objects_ before it builds the views, which
// lets a state's object lists name them too.
bool StageParts::KnownThing(const std::string& name, const std::string& pointer, const std::string& id,
                            const std::string& field) {
    if (things_.contains(name) || objects_.contains(name)) return true;
    Problem(pointer, id, field, "no thing named " + name + " (left out)");
    return false;
}

// Reports each field of `fields` that the record holds although `read` does not list it. A field
// missing from `fields` is never questioned, so a new field has to be added to the callers' lists
// to be checked. The record itself is left unchanged.
void StageParts::CheckUnread(const json& record, const std::string& pointer, const std::string& what,
                             const std::vector<std::string>& read, const std::vector<std::string>& fields) {
    for (const std::string& field : fields) {
        if (record.contains(field) && std::find(read.begin(), read.end(), field) == read.end()) {
            Problem(pointer, V::Text(record, "name", V::Text(record, "id")), field, "never read by " + what);
        }
    }
}

namespace {

/// The fields each riddle kind reads beyond name, kind, dials and start.
const std::map<std::string, std::vector<std::string>>& RiddleKindFields() {
    // The keys double as the list of accepted kinds: IndexGroups leaves out a riddle whose kind
    // has no entry. A new kind also needs its branch in DialNode and RiddleFields, because
    // DialNode treats whatever reaches its end as a block riddle.
    static const std::map<std::string, std::vector<std::string>> fields = {
        {"EventRiddleTextValue", {"answer", "values", "characters", "face", "turn", "inside"}},
        {"EventRiddleSpriteValue", {"answer", "pictures", "turn", "inside"}},
        {"Classroom1RiddleBookshelf", {"answer", "inside"}},
        {"Classroom1RiddleBalls", {"answer", "pictures", "colours", "inside"}},
        {"Classroom1RiddleCabinet", {"answers", "inside"}},
        {"Classroom2RiddleRansel", {"answer", "block", "requires", "inside"}},
    };
    return fields;
}

/// The object lists each state type reads beyond EventObjects.
const std::map<std::string, std::vector<std::string>>& StateFields() {
    // As with the riddle kinds, a state whose type has no entry here is left out. A new object
    // list must also be added to STATE_OBJECT_FIELDS, or StateNode will not turn its names into
    // references.
    static const std::map<std::string, std::vector<std::string>> fields = {
        {"EventStatePattern1", {"SoundName", "LeftObjects", "RightObjects"}},
        {"EventStatePattern2", {"SoundName", "OpenObjects", "CloseObjects"}},
        {"EventSwitch", {"SoundName", "TargetObjects", "SwitchState", "KeepState"}},
    };
    return fields;
}

}  // namespace

// Checks one list of groups and registers a group only when all of it holds together. Faults are
// gathered in `sound` instead of stopping at the first, so one run tells everything that is wrong
// with a group's members.
void StageParts::IndexGroups(const char* list, bool riddles) {
    const json& groups = V::List(stage_, list);
    for (std::size_t g = 0; g < groups.size(); ++g) {
        const json& group = groups[g];
        const std::string pointer = std::string("/") + list + "/" + std::to_string(g);
        const std::string name = V::Text(group, "name");
        // Groups and things share one set of names because both are found by the same kind of
        // reference. A riddle named like a thing is left out, as is a state named like an accepted
        // riddle.
        if (groups_.contains(name) || things_.contains(name)) {
            Problem(pointer, name, "name", "the name " + name + " is taken (left out)");
            continue;
        }
        if (riddles) {
            const std::string kind = V::Text(group, "kind");
            if (!RiddleKindFields().contains(kind)) {
                Problem(pointer, name, "kind", "missing: the riddle is left out");
                continue;
            }
            CheckUnread(group, pointer, "kind " + kind, RiddleKindFields().at(kind),
                        {"answer", "answers", "values", "characters", "face", "pictures", "colours", "turn", "block",
                         "requires"});
            if (V::Text(group, "values") == "Original" && V::Text(group, "characters").empty()) {
                Problem(pointer, name, "characters", "missing: values Original turn through these characters");
            }
        } else {
            const std::string type = V::Text(group, "type");
            if (!StateFields().contains(type)) {
                Problem(pointer, name, "type", "missing: the state is left out");
                continue;
            }
            CheckUnread(group, pointer, "type " + type, StateFields().at(type),
                        {"SoundName", "LeftObjects", "RightObjects", "OpenObjects", "CloseObjects", "TargetObjects",
                         "SwitchState", "KeepState"});
        }
        const json& members = V::List(group, riddles ? "dials" : "members");
        const json* view = nullptr;
        bool sound = true;
        for (const json& m : members) {
            const std::string member = m.get<std::string>();
            if (!KnownThing(member, pointer, name, riddles ? "dials" : "members")) {
                sound = false;
                continue;
            }
            // All members must lie in one view, since the group becomes a single node in that view
            // and its members become that node's children.
            if (view != nullptr && things_[member].view != view) {
                Problem(pointer, name, riddles ? "dials" : "members", member + " lies in another view than the first");
                sound = false;
            }
            view = things_[member].view;
            // A thing can be the child of only one holder, so the group that was accepted first
            // keeps it and the later group is left out as a whole.
            if (groupOf_.contains(member)) {
                Problem(pointer, name, riddles ? "dials" : "members",
                        member + " belongs to " + groupOf_[member] + " already");
                sound = false;
            }
        }
        if (riddles) {
            // Start values are optional as a whole but not in part: none means zero for each dial,
            // while three values for four dials reject the riddle.
            const json& start = V::List(group, "start");
            if (!start.empty() && start.size() != members.size()) {
                Problem(pointer, name, "start",
                        std::to_string(start.size()) + " values for " + std::to_string(members.size()) + " dials");
                sound = false;
            }
            const std::string inside = V::Text(group, "inside");
            if (!inside.empty() && !KnownThing(inside, pointer, name, "inside")) sound = false;
        }
        // A rejected group leaves no trace in groupOf_, so Spots lays its things as ordinary ones.
        // They stay visible and can be touched, but no riddle or state holds them.
        if (!sound || members.empty()) {
            if (members.empty()) Problem(pointer, name, riddles ? "dials" : "members", "empty (left out)");
            continue;
        }
        // The indexes are written only after all checks have passed; writing them inside the loop
        // above would tie things to a group that is then dropped.
        for (const json& m : members) groupOf_[m.get<std::string>()] = name;
        // Links the enclosing thing to its riddle. ThingNode uses this to lay the riddle inside
        // that thing, and Spots skips it at the view's own level.
        if (riddles && !V::Text(group, "inside").empty()) insideOf_[V::Text(group, "inside")] = name;
        groups_[name] = {&group, riddles, pointer};
    }
}

namespace {

// --- events -----------------------------------------------------------------

bool Combines(const std::string& type) { return type == "UseItemOneWay" || type == "UseItemTwoWay"; }

}  // namespace

// Works in two passes. The first collects the ids, so an event may require or relate to one
// further down the file; the second checks the first record of each id and passes over repeats, as
// Events() does when it builds.
void StageParts::IndexEvents() {
    const json& events = V::List(stage_, "events");
    for (std::size_t e = 0; e < events.size(); ++e) {
        const std::string id = V::Text(events[e], "id");
        const std::string pointer = "/events/" + std::to_string(e);
        if (!events_.insert(id).second) {
            Problem(pointer, id, "id", "a second event " + id + " (left out: an id is one event point and one row)");
            continue;
        }
    }
    std::set<std::string> seen;
    for (std::size_t e = 0; e < events.size(); ++e) {
        if (!seen.insert(V::Text(events[e], "id")).second) continue;
        CheckEvent(events[e], "/events/" + std::to_string(e));
    }
}

/// What an event says that its type or result never reads is told, as are the names it gives that name nothing.
void StageParts::CheckEvent(const json& event, const std::string& pointer) {
    const std::string id = V::Text(event, "id");
    const std::string type = V::Text(event, "type", "Tap");
    // Speaks up only when the field is there, so the calls below can state the rule without
    // testing for the field first.
    auto unread = [&](const char* field, const std::string& why) {
        if (event.contains(field)) Problem(pointer, id, field, "never read: " + why);
    };
    // An empty id means the field was not given, which is a matter for the checks on missing
    // fields and not for this one.
    auto item = [&](const std::string& field, const std::string& itemId) {
        if (!itemId.empty() && !items_.contains(itemId)) Problem(pointer, id, field, "no item " + itemId);
    };
    auto eventIds = [&](const char* field) {
        for (const json& other : V::List(event, field)) {
            if (!events_.contains(other.get<std::string>()))
                Problem(pointer, id, field, "no event " + other.get<std::string>());
        }
    };
    // Having spots is what makes an event touchable, and the requires list and the touch types are
    // judged by it.
    const bool touched = !V::List(event, "spots").empty();
    if (event.contains("requires") && !touched) {
        Problem(pointer, id, "requires",
                "never read: only a touch on the event's spots checks it, and type " + type +
                    (touched ? "" : " has none"));
    }
    if (touched && (Combines(type) || type == "TapItem" || type == "Riddle")) {
        Problem(pointer, id, "spots", "never read: type " + type + " is not completed by a touch");
    }
    if (type != "Riddle") unread("riddle", "only type Riddle has one");
    if (type != "UseItem" && type != "Original")
        unread("uses", "only types UseItem and Original use an item on a spot");
    if (!event.contains("uses")) unread("keepsItem", "it goes with uses");
    if (!Combines(type)) unread("combines", "only types UseItemOneWay and UseItemTwoWay combine items");
    if (type != "TapItem") unread("tapsItem", "only type TapItem taps an item");
    if (type != "Original") unread("script", "only type Original is completed by a stage script");
    for (const char* field : {"refused", "refusedItem"}) {
        if (type != "UseItem" && type != "Original" && type != "Tap")
            unread(field, "only types UseItem, Original and Tap refuse a touch");
    }
    if (!event.contains("refused")) unread("refusedItem", "it goes with refused");
    if (type == "Riddle" && !groups_.contains(V::Text(event, "riddle"))) {
        Problem(pointer, id, "riddle",
                V::Text(event, "riddle").empty() ? "missing: type Riddle needs its riddle"
                                                 : "no riddle " + V::Text(event, "riddle"));
    }
    if (type == "UseItem" && !event.contains("uses"))
        Problem(pointer, id, "uses", "missing: type UseItem needs its item");
    if (type == "TapItem" && !event.contains("tapsItem"))
        Problem(pointer, id, "tapsItem", "missing: type TapItem needs its item");
    // When no result is named, it follows from the fields, and gives wins over text. An event with
    // both and no result becomes GetItem, and its text is then reported as never shown. EventPoint
    // derives its result in the same order, so the two must be changed together.
    const std::string result = V::Text(event, "result",
                                       event.contains("gives")  ? "GetItem"
                                       : event.contains("text") ? "Text"
                                                                : "None");
    if (result != "GetItem" && event.contains("gives"))
        Problem(pointer, id, "gives", "never given: the result is " + result);
    if (result != "Text" && event.contains("text"))
        Problem(pointer, id, "text", "never shown: the result is " + result);
    if (result != "GetItem" && event.contains("doneText")) {
        Problem(pointer, id, "doneText",
                "never shown: it comes before the item of result GetItem, and the result is " + result);
    }
    if (result == "GetItem" && !event.contains("gives"))
        Problem(pointer, id, "result", "GetItem, but nothing is given");
    for (const char* field : {"hint", "hint2"}) {
        if (V::Text(event, field).find(',') != std::string::npos) {
            Problem(pointer, id, field, "holds a comma, which the hint table cannot hold (written as \"，\")");
        }
    }
    // Called for its message alone. The spot stays in the record, and EventPoint drops unknown
    // spots when it builds the point.
    for (const json& spot : V::List(event, "spots")) KnownThing(spot.get<std::string>(), pointer, id, "spots");
    item("uses", V::Text(event, "uses"));
    item("gives", V::Text(event, "gives"));
    item("tapsItem", V::Text(event, "tapsItem"));
    // The ids are checked whatever the event's type, so a combines record that the type never
    // reads can be reported both for that and for an unknown item.
    if (auto c = event.find("combines"); c != event.end()) {
        item("combines", V::Text(*c, "selected"));
        item("combines", V::Text(*c, "target"));
        for (const json& i : V::List(*c, "items")) item("combines", i.get<std::string>());
        if (type == "UseItemTwoWay" && V::List(*c, "items").size() != 2)
            Problem(pointer, id, "combines", "items needs two items");
    }
    eventIds("requires");
    eventIds("related");
    if (auto s = event.find("script"); s != event.end()) {
        for (const char* field : {"EventPointSetItem1", "EventPointSetItem2"}) {
            if (s->contains(field) && !events_.contains(V::Text(*s, field)))
                Problem(pointer, id, field, "no event " + V::Text(*s, field));
        }
    }
}

// Builds one event's object from whatever in its record can be resolved. References that lead
// nowhere are dropped here without a word, because CheckEvent has already told them; a new
// reference field needs its check there as well.
json StageParts::EventPoint(const json& event) {
    const std::string id = V::Text(event, "id");
    const std::string type = V::Text(event, "type", "Tap");
    std::string script = "EventPoint";
    // A script's name replaces the component type only for Original events; for other types it is
    // ignored and the plain EventPoint is used. An Original event whose script has no name also
    // keeps EventPoint.
    if (auto s = event.find("script"); s != event.end() && type == "Original") script = V::Text(*s, "name", script);
    json spots = json::array();
    for (const json& spot : V::List(event, "spots")) {
        if (things_.contains(spot.get<std::string>())) spots.push_back(Ref(spot.get<std::string>()));
    }
    json c = {{"type", script},
              {"EventType", type},
              {"EventDoneEffect", V::Text(event, "effect", "None")},
              {"EventObjects", spots}};
    if (type == "Riddle" && groups_.contains(V::Text(event, "riddle")))
        c["EventRiddle"] = {{"TargetRiddle", Ref(V::Text(event, "riddle"))}};
    // Follows the same order as CheckEvent but ends in an empty string instead of None, so an
    // event with neither gives nor text gets no EventResult key at all.
    const std::string result = V::Text(event, "result",
                                       event.contains("gives")  ? "GetItem"
                                       : event.contains("text") ? "Text"
                                                                : "");
    if (!result.empty()) c["EventResult"] = result;
    // The item's name is looked up in the index so the event need not repeat it. With an unknown
    // id, ResultItem is left out although EventResult still says GetItem.
    if (result == "GetItem" && items_.contains(V::Text(event, "gives"))) {
        c["ResultItem"] = {{"ItemId", V::Text(event, "gives")},
                           {"ItemName", V::Text(*items_[V::Text(event, "gives")], "name")}};
    }
    if (result == "Text") c["EventResultText"] = {{"ResultText", V::List(event, "text")}};
    if (event.contains("refused")) c["RefusedText"] = V::List(event, "refused");
    if (event.contains("refused") && event.contains("refusedItem"))
        c["RefusedItemText"] = V::List(event, "refusedItem");
    if (result == "GetItem" && event.contains("doneText")) c["DoneText"] = V::List(event, "doneText");
    // The file says whether the item is kept and the component whether it is deleted, hence the
    // negation: without keepsItem the item is used up.
    if ((type == "UseItem" || type == "Original") && event.contains("uses")) {
        c["EventUseItem"] = {{"TargetItemId", V::Text(event, "uses")},
                             {"DeleteOnUse", !V::Flag(event, "keepsItem", false)}};
    }
    // Here deletion has to be asked for: both items stay unless the file says otherwise, the
    // opposite of the default for uses.
    if (auto k = event.find("combines"); k != event.end() && type == "UseItemOneWay") {
        c["EventUseItemOneWay"] = {{"SelectItemId", V::Text(*k, "selected")},
                                   {"TargetItemId", V::Text(*k, "target")},
                                   {"DeleteSelectItem", V::Flag(*k, "deleteSelected", false)},
                                   {"DeleteTargetItem", V::Flag(*k, "deleteTarget", false)}};
    }
    // The size is tested before the two items are taken by position. Any other count leaves the
    // whole block out, which CheckEvent has reported.
    if (auto k = event.find("combines");
        k != event.end() && type == "UseItemTwoWay" && V::List(*k, "items").size() == 2) {
        json two = {{"ItemId_1", V::List(*k, "items")[0]},
                    {"ItemId_2", V::List(*k, "items")[1]},
                    {"DeleteItem1", V::Flag(*k, "deleteItem1", false)}};
        // Written only when the file sets it, so that a missing value can be told apart from
        // false; DeleteItem1 is written either way.
        if (k->contains("deleteItem2")) two["DeleteItem2"] = V::Flag(*k, "deleteItem2", false);
        c["EventUseItemTwoWay"] = two;
    }
    if (type == "TapItem" && event.contains("tapsItem"))
        c["EventTapItem"] = {{"TargetItemId", V::Text(event, "tapsItem")}};
    if (event.contains("sound")) c["PlaySoundKey"] = V::Text(event, "sound");
    if (auto s = event.find("script"); s != event.end() && type == "Original") {
        for (const char* field : {"EventPointSetItem1", "EventPointSetItem2"}) {
            if (s->contains(field) && events_.contains(V::Text(*s, field))) c[field] = EventPath(V::Text(*s, field));
        }
    }
    json related = json::array(), required = json::array();
    for (const json& other : V::List(event, "related")) {
        if (events_.contains(other.get<std::string>())) related.push_back(EventPath(other.get<std::string>()));
    }
    for (const json& other : V::List(event, "requires")) {
        if (events_.contains(other.get<std::string>())) required.push_back(EventPath(other.get<std::string>()));
    }
    // Empty lists are left out, including those whose ids were all unknown.
    if (!related.empty()) c["RelatedEventPoint"] = related;
    if (!required.empty()) c["RequireEvent"] = required;
    return {{"name", id}, {"tag", id}, {"components", json::array({c})}};
}

// Lays the points in file order under one object, taking only the first record of each id. Two
// points of the same name would make the paths from EventPath ambiguous.
json StageParts::Events() {
    json points = json::array();
    std::set<std::string> seen;
    for (const json& event : V::List(stage_, "events")) {
        if (seen.insert(V::Text(event, "id")).second) points.push_back(EventPoint(event));
    }
    return {{"name", "Events"}, {"components", json::array({{{"type", "EventController"}}})}, {"children", points}};
}

namespace {

// --- rooms, views and what lies in them ---------------------------------------

json Look(const json& thing, const json& view, Hits hits) {
    const std::string sprite = V::Text(thing, "sprite");
    const std::string picture = V::Text(view, "picture");
    // A sprite from the same folder as the view's picture is stretched to its rectangle; one from
    // elsewhere keeps its aspect. With the picture "Sprites/RoomA/Front", "Sprites/RoomA/Box" is
    // stretched and "Sprites/Items/Key" is not. A picture without a slash gives an empty folder,
    // which each sprite name starts with, so all are stretched. The thing's keepAspect overrides
    // this.
    const std::string folder = picture.substr(0, picture.rfind('/') + 1);
    const bool keep = V::Flag(thing, "keepAspect", !sprite.starts_with(folder));
    return ImageComponent(sprite, "#ffffff", hits, keep ? Aspect::Keep : Aspect::Free);
}

// Builds a touchable node. `ox` and `oy` are the corner of the parent in the view's picture, and
// taking them off makes the thing's rectangle relative to that parent. A given `visual` replaces
// the thing's own sprite. Without one, a thing of another layer gets no image and is touched
// through its collider alone, its look being part of the view's picture.
json Hot(const json& thing, const json& view, double ox, double oy, const std::string& key, int index,
         const json* visual, json children) {
    json components = json::array(
        {TopLeft(RectAt(thing, 0) - ox, RectAt(thing, 1) - oy, RectAt(thing, 2), RectAt(thing, 3))});
    if (visual != nullptr) {
        components.push_back(*visual);
    } else if (Layer(thing) == "sprite") {
        components.push_back(Look(thing, view, Hits::Yes));
    }
    components.push_back({{"type", "EventObject"}, {"Key", key}, {"Index", index}});
    components.push_back({{"type", "BoxCollider2D"}, {"fitRectTransform", true}});
    json node = {{"name", V::Text(thing, "name")}, {"components", components}};
    if (!children.empty()) node["children"] = std::move(children);
    return node;
}

}  // namespace

// Builds one thing with its behaviours, its label and any riddle laid inside it. The result is
// null for a thing that has neither a hot spot nor a sprite, so callers must test for that before
// adding it.
json StageParts::ThingNode(const json& thing, const json& view, double ox, double oy) {
    const std::string name = V::Text(thing, "name");
    json node;
    if (V::HasSpot(thing)) {
        // A spot without a key answers as "Tap" with index 0. Dials do not come through here:
        // DialNode gives them their riddle's key and their position as index.
        const int index = thing.contains("index") ? thing["index"].get<int>() : 0;
        node = Hot(thing, view, ox, oy, V::Text(thing, "key", "Tap"), index, nullptr, json::array());
    } else if (Layer(thing) == "sprite") {
        node = {{"name", name},
                {"components",
                 json::array({TopLeft(RectAt(thing, 0) - ox, RectAt(thing, 1) - oy, RectAt(thing, 2), RectAt(thing, 3)),
                              Look(thing, view, Hits::No)})}};
    } else {
        return nullptr;  // painted into the picture, nothing to touch
    }
    json& components = node["components"];
    if (thing.contains("opens")) {
        const std::string target = V::Text(thing, "opens");
        // An unknown view costs the thing only its transition; the spot itself is still built and
        // can carry its other behaviours. An unknown event in follows is treated the same way
        // further down.
        if (views_.contains(target)) {
            components.push_back({{"type", "EventViewTransition"},
                                  {"TargetView", StageBuilder::ViewPath(target)},
                                  {"EventObjects", json::array({Ref(name)})}});
        } else {
            Problem(things_[name].pointer, name, "opens", "no view " + target + " (room/view)");
        }
    }
    if (thing.contains("says")) {
        json says = {{"type", "EventText"},
                     {"Texts", V::List(thing, "says")},
                     {"EventObjects", json::array({Ref(name)})}};
        if (thing.contains("saysWith")) {
            // Setting an item makes the text depend on a selected item. When that item is unknown
            // the fault is told, but the condition stays in place, so the text does not turn into
            // one that is said without an item.
            says["NeedSelectItem"] = true;
            says["TargetItemId"] = V::Text(thing, "saysWith");
            if (!items_.contains(V::Text(thing, "saysWith"))) {
                Problem(things_[name].pointer, name, "saysWith", "no item " + V::Text(thing, "saysWith"));
            }
        }
        components.push_back(says);
    }
    if (thing.contains("rotate")) components.push_back({{"type", "RotateAnimation"}, {"angle", thing["rotate"]}});
    if (thing.contains("follows")) {
        const std::string event = V::Text(thing, "follows");
        if (events_.contains(event)) {
            components.push_back({{"type", "EventChain"},
                                  {"TargetEventPoint", EventPath(event)},
                                  {"OnDone", V::Text(thing, "onDone", "Show")}});
        } else {
            Problem(things_[name].pointer, name, "follows", "no event " + event);
        }
    }
    if (auto label = thing.find("label"); label != thing.end()) {
        const int size = label->contains("size") ? (*label)["size"].get<int>() : 48;
        // The children key may not exist yet: the lookup creates it as null, and push_back turns
        // null into an array. The riddle below relies on the same behaviour and is added after the
        // label.
        node["children"].push_back(
            {{"name", name + "Label"},
             {"components", json::array({Placement(), TextComponent(V::Text(*label, "text"), size,
                                                                    V::Text(*label, "color", DIAL_TEXT_COLOUR))})}});
    }
    // A riddle inside this thing becomes its child, so it shares the thing's position and active
    // flag. Hiding the box hides the riddle with it.
    if (auto riddle = insideOf_.find(name); riddle != insideOf_.end()) {
        node["children"].push_back(RiddleNode(groups_[riddle->second], view));
    }
    // Only the inactive case is written; a node without the key counts as active.
    if (!V::Flag(thing, "active", true)) node["active"] = false;
    return node;
}

namespace {

json Holder(const std::string& name, double x, double y, double w, double h, json component, json children) {
    return {{"name", name},
            {"components", json::array({TopLeft(x, y, w, h), std::move(component)})},
            {"children", std::move(children)}};
}

// A dial's value is an index into this string: with Alphabet, value 2 shows "C"; with Number,
// value 7 shows "7". Any other setting takes the riddle's own characters, whose order is then the
// order of the values.
std::string ValueCharacters(const json& riddle) {
    const std::string values = V::Text(riddle, "values", "Number");
    if (values == "Alphabet") return "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    if (values == "Number") return "0123456789";
    return V::Text(riddle, "characters");
}

/// The `i`th UTF-8 character of `text`; "" past its end.
std::string CharacterAt(const std::string& text, int i) {
    // Steps through the text a whole character at a time, because a byte index would split the
    // kana and kanji a dial may show.
    std::size_t at = 0;
    for (int k = 0; at < text.size(); ++k) {
        std::size_t length = 1;
        const auto lead = static_cast<unsigned char>(text[at]);
        // The first byte gives the character's length in bytes. In "あb" the first byte is 0xE3, so
        // the length is 3 and character 1 is found at byte 3, the "b".
        if (lead >= 0xF0) length = 4;
        else if (lead >= 0xE0) length = 3;
        else if (lead >= 0xC0) length = 2;
        if (k == i) return text.substr(at, length);
        at += length;
    }
    return "";
}

}  // namespace

// Builds dial `i` showing `value` and appends to `shown` a reference to the part that changes with
// the value. RiddleNode calls it in dial order, so position i in `shown` belongs to dial i.
// Bookshelf dials add nothing, since the dial itself is what turns.
json StageParts::DialNode(const json& riddle, const json& view, std::size_t i, int value, double ox, double oy,
                          json& shown) {
    const std::string kind = V::Text(riddle, "kind");
    const std::string dialName = V::List(riddle, "dials")[i].get<std::string>();
    // The lookup cannot miss: IndexGroups accepts a riddle only when each of its dials is a
    // registered thing.
    const json& dial = *things_[dialName].thing;
    const int index = static_cast<int>(i);
    if (kind == "EventRiddleTextValue") {
        const json face = ImageComponent(V::Text(riddle, "face"), "#ffffff", Hits::Yes, Aspect::Keep);
        // The fraction is cut off: a dial 128 high gives 128 * 0.6 = 76.8, so a font size of 76.
        const int font = static_cast<int>(RectAt(dial, 3) * DIAL_FONT_SHARE);
        json character = {{"name", dialName + "Char"},
                          {"components",
                           json::array({Placement(), TextComponent(CharacterAt(ValueCharacters(riddle), value), font,
                                                                   DIAL_TEXT_COLOUR)})}};
        shown.push_back(Ref(dialName + "Char"));
        return Hot(dial, view, ox, oy, "dial", index, &face, json::array({character}));
    }
    if (kind == "EventRiddleSpriteValue" || kind == "Classroom1RiddleBalls") {
        // Picture dials show their value's picture; the balls' lower row tints its own picture.
        const json& pictures = V::List(riddle, "pictures");
        const json& colours = V::List(riddle, "colours");
        // A negative start value becomes a huge index here, so it fails the size tests below and
        // falls back like a value past the end of the list.
        const auto v = static_cast<std::size_t>(value);
        // The second half of the dials is the lower row: of six dials, 0 to 2 change their picture
        // and 3 to 5 keep their own picture and change its colour.
        const bool tinted = kind == "Classroom1RiddleBalls" && i >= V::List(riddle, "dials").size() / 2;
        const std::string sprite = tinted                ? V::Text(dial, "sprite")
                                   : v < pictures.size() ? pictures[v].get<std::string>()
                                                         : "";
        // White leaves the picture's own colours as they are. It serves the dials that are not
        // tinted as well as a value that has no colour in the list.
        const std::string colour = tinted && v < colours.size() ? colours[v].get<std::string>() : "#ffffff";
        const json look = ImageComponent(sprite, colour, Hits::Yes, Aspect::Keep);
        // The picture sits on the dial itself, so the reference names the dial and picks its Image
        // component; no child is needed as with the characters.
        shown.push_back(Ref(dialName, "Image"));
        return Hot(dial, view, ox, oy, "dial", index, &look, json::array());
    }
    if (kind == "Classroom1RiddleBookshelf") {
        json arrow = Hot(dial, view, ox, oy, "dial", index, nullptr, json::array());
        // One value is one equal part of the full turn. If DivideValue were 8, a step would be 45
        // degrees and value 3 would start the arrow at 135.
        arrow["rotation"] = {0, 0, value * (360 / Classroom1RiddleBookshelf::DivideValue)};
        return arrow;
    }
    if (kind == "Classroom1RiddleCabinet") {
        // The numeral lies in a child, and the dial under it keeps its own look and takes the
        // touch. The reference asks for the Text component, where the plain character dials refer
        // to the object.
        json character = {{"name", dialName + "Char"},
                          {"components",
                           json::array({Placement(), TextComponent(Classroom1RiddleCabinet::Numeral(value),
                                                                   NUMERAL_FONT, DIAL_TEXT_COLOUR)})}};
        shown.push_back(Ref(dialName + "Char", "Text"));
        return Hot(dial, view, ox, oy, "dial", index, nullptr, json::array({character}));
    }
    // Classroom2RiddleRansel: each cell stays put; the block on it is what flips.
    const std::string blockName = "Block" + std::to_string(i);
    json block = {{"name", blockName},
                  {"components", json::array({Placement(), ImageComponent(V::Text(riddle, "block"))})}};
    // Fully transparent but taking raycasts: the cell receives the touch, also when its block is
    // not showing. The block's own image takes none.
    const json clear = ImageComponent("", "#00000000", Hits::Yes);
    shown.push_back(Ref(blockName));
    return Hot(dial, view, ox, oy, "block", index, &clear, json::array({block}));
}

// Adds the fields that depend on the riddle's kind to a component that already has its type, start
// values and event objects. `shown` must be complete by then, so this comes after all dials have
// been built.
void StageParts::RiddleFields(const Group& group, json& component, const json& shown) {
    const json& riddle = *group.record;
    const std::string kind = V::Text(riddle, "kind");
    // This kind accepts several solutions and takes them as a list; the others compare against a
    // single answer text.
    if (kind == "Classroom1RiddleCabinet") {
        component["CorrectPatterns"] = V::List(riddle, "answers");
    } else {
        component["CorrectValue"] = V::Text(riddle, "answer");
    }
    if (riddle.contains("turn")) component["Turn"] = V::Text(riddle, "turn");
    if (kind == "EventRiddleTextValue") {
        component["ValueType"] = V::Text(riddle, "values", "Number");
        component["CurrentTexts"] = shown;
        // The characters are passed on only for Original; for digits and letters the value type
        // alone settles them, as in ValueCharacters.
        if (V::Text(riddle, "values") == "Original") component["OriginalCharacter"] = V::Text(riddle, "characters");
    } else if (kind == "EventRiddleSpriteValue" || kind == "Classroom1RiddleBalls") {
        component["Sprites"] = V::List(riddle, "pictures");
        component["Images"] = shown;
        if (kind == "Classroom1RiddleBalls") component["Colors"] = V::List(riddle, "colours");
    } else if (kind == "Classroom1RiddleBookshelf") {
        // The dials themselves are referred to here, because `shown` stays empty for this kind.
        component["RotateObjects"] = Refs(V::List(riddle, "dials"));
    } else if (kind == "Classroom1RiddleCabinet") {
        component["Texts"] = shown;
    } else if (kind == "Classroom2RiddleRansel") {
        // RiddleNode sets start values for each kind, and this one goes without them, so they are
        // taken out again.
        component.erase("CurrentValues");
        component["RanselBlocks"] = shown;
        json required = json::array();
        // The required events are resolved here and not in the index pass, since a riddle is
        // registered before the event ids are known. An unknown id is told and left out, while the
        // rest still count.
        for (const json& id : V::List(riddle, "requires")) {
            if (events_.contains(id.get<std::string>())) {
                required.push_back(EventPath(id.get<std::string>()));
            } else {
                Problem(group.pointer, V::Text(riddle, "name"), "requires", "no event " + id.get<std::string>());
            }
        }
        component["RequireEvent"] = required;
    }
}

// Builds a riddle's holder with its dials as children. The dials fill `shown` first and
// RiddleFields reads it afterwards, so the two steps cannot change places.
json StageParts::RiddleNode(const Group& group, const json& view) {
    const json& riddle = *group.record;
    const json& dials = V::List(riddle, "dials");
    // A copy, so that filling it up with zeros leaves the stage's record alone. IndexGroups lets
    // through either a full list or none, so the filling gives each dial 0 or does nothing.
    json start = V::List(riddle, "start");
    while (start.size() < dials.size()) start.push_back(0);
    double ox = 0, oy = 0, w = ViewWidth(view), h = StageBuilder::VIEW_HEIGHT;
    if (const std::string inside = V::Text(riddle, "inside"); !inside.empty()) {
        const json& box = *things_[inside].thing;
        // Dials are given in the view's coordinates even inside a thing. With a box at 400, 300, a
        // dial at 450, 360 is placed at 50, 60 within the holder, which starts at the box's
        // corner.
        ox = RectAt(box, 0), oy = RectAt(box, 1), w = RectAt(box, 2), h = RectAt(box, 3);
    }
    json nodes = json::array(), shown = json::array();
    for (std::size_t i = 0; i < dials.size(); ++i)
        nodes.push_back(DialNode(riddle, view, i, start[i].get<int>(), ox, oy, shown));
    json component = {{"type", V::Text(riddle, "kind")}, {"CurrentValues", start}, {"EventObjects", Refs(dials)}};
    RiddleFields(group, component, shown);
    // Laid inside a thing, the riddle fills it and its dials lie relative to the thing.
    return Holder(V::Text(riddle, "name"), 0, 0, w, h, component, nodes);
}

namespace {

// The state fields that hold names of things. StateNode turns their entries into references, while
// the remaining fields are copied as they stand.
const char* const STATE_OBJECT_FIELDS[] = {"LeftObjects",  "RightObjects",  "OpenObjects",
                                           "CloseObjects", "TargetObjects", "EventObjects"};

}  // namespace

// Builds a state's holder, as large as the view and at its corner, so its members keep their view
// coordinates without any shift.
json StageParts::StateNode(const Group& group, const json& view) {
    const json& state = *group.record;
    const std::string name = V::Text(state, "name");
    json component = {{"type", V::Text(state, "type")}};
    for (const char* field : {"SoundName", "SwitchState", "KeepState"}) {
        if (state.contains(field)) component[field] = state[field];
    }
    for (const char* field : STATE_OBJECT_FIELDS) {
        // A missing list is left out, while a list whose names are all unknown is still written,
        // as an empty one.
        if (!state.contains(field)) continue;
        json refs = json::array();
        for (const json& n : V::List(state, field)) {
            // Names in these lists need not be members and may lie in other views; dark overlays
            // count too, as Rooms has registered them by now.
            if (KnownThing(n.get<std::string>(), group.pointer, name, field)) refs.push_back(Ref(n.get<std::string>()));
        }
        component[field] = refs;
    }
    json children = json::array();
    for (const json& m : V::List(state, "members")) {
        // Members are built like any other thing, with their own transitions, texts and event
        // links. One that is merely painted into the picture comes back null and is passed over.
        json node = ThingNode(*things_[m.get<std::string>()].thing, view, 0, 0);
        if (!node.is_null()) children.push_back(node);
    }
    return Holder(name, 0, 0, ViewWidth(view), StageBuilder::VIEW_HEIGHT, component, children);
}

json StageParts::GroupNode(const std::string& name, const json& view) {
    const Group& group = groups_[name];
    return group.riddle ? RiddleNode(group, view) : StateNode(group, view);
}

// Lays a view's things in file order. A group takes the place of its first member and is placed
// once: for the things A, d1, B, d2 with a riddle R on d1 and d2, the children are A, R, B.
json StageParts::Spots(const json& view, const json& roomRecord) {
    json spots = json::array();
    std::set<std::string> placed;
    for (const json& thing : V::List(view, "things")) {
        const std::string name = V::Text(thing, "name");
        const auto known = things_.find(name);
        // Comparing addresses and not just names keeps out a thing whose entry belongs to another
        // one of the same name, as well as those rejected for their rectangle.
        if (Layer(thing) == "decor" || known == things_.end() || known->second.thing != &thing) continue;
        if (auto g = groupOf_.find(name); g != groupOf_.end()) {
            const Group& group = groups_[g->second];
            // A riddle inside a thing is skipped here because ThingNode lays it when it builds
            // that thing; adding it here too would build it twice.
            const bool laidInside = group.riddle && !V::Text(*group.record, "inside").empty();
            if (!laidInside && placed.insert(g->second).second) spots.push_back(GroupNode(g->second, view));
            continue;
        }
        json node = ThingNode(thing, view, 0, 0);
        if (!node.is_null()) spots.push_back(node);
    }
    if (V::Flag(view, "dark", false)) {
        // The two branches give a reference and a temporary, so the result is a temporary copy
        // either way, and binding it to a const reference keeps it alive to the end of the block.
        const json& dark = roomRecord.contains("dark") ? roomRecord["dark"] : json::object();
        const std::string colour = IsMain(view) ? V::Text(dark, "wall", "#1a266080")
                                                : V::Text(dark, "closeup", "#1a266059");
        // The overlay covers the whole view, comes last among the children and takes no raycasts,
        // so the spots can still be touched through it. Its name must match the one Rooms puts
        // into objects_, or states could not refer to it.
        spots.push_back({{"name", "Dark" + V::Text(view, "name")},
                         {"components", json::array({TopLeft(0, 0, ViewWidth(view), StageBuilder::VIEW_HEIGHT),
                                                     ImageComponent("", colour)})}});
    }
    return spots;
}

// Builds one view: a wall with links to its neighbours, or a close-up with a back button. Both put
// the spots under the picture, so the spots move with it, and both name their parts by full path,
// which must agree with the node names given here.
json StageParts::View(const json& view, const std::string& room, const json& roomRecord, const std::string& pointer) {
    const std::string name = V::Text(view, "name");
    const std::string path = StageBuilder::ViewPath(room + "/" + name);
    json spots = {{"name", "Spots"}, {"components", json::array({Placement()})}, {"children", Spots(view, roomRecord)}};
    if (IsMain(view)) {
        // The picture is fixed to the left edge at full height with its own width of 2700, so it
        // can reach past the visible area, unlike the centred picture of a close-up.
        json picture = {
            {"name", "Picture"},
            {"components",
             json::array({Placement({0, 0}, {0, 1}, {0, 0}, {StageBuilder::MAIN_WIDTH, 0}, {0, 0.5}),
                          ImageComponent(V::Text(view, "picture")),
                          {{"type", "TransitionEffect"}, {"look", "Fade"}, {"effectFactor", 1}, {"duration", 0.4}}})},
            {"children", json::array({spots})}};
        json component = {{"type", "MainView"},
                          {"ViewType", "Main"},
                          {"DisplayName", V::Text(view, "shown")},
                          {"ControlButtons", json::array()},
                          {"Image", path + "/Picture"},
                          {"_eventObjects", path + "/Picture/Spots"},
                          {"imageAlign", "Center"}};
        for (const auto& [field, link] : {std::pair{"left", "LinkedLeftView"}, std::pair{"right", "LinkedRightView"}}) {
            // Left and right name a view of the same room, so the room is put in front: "Side" in
            // room "Hall" is looked up as "Hall/Side". The back target further down already
            // includes its room and may lie in another one.
            const std::string target = V::Text(view, field);
            if (target.empty()) continue;
            if (views_.contains(room + "/" + target)) {
                component[link] = StageBuilder::ViewPath(room + "/" + target);
            } else {
                Problem(pointer, name, field, "no view " + target + " in room " + room);
            }
        }
        const std::string back = V::Text(view, "back");
        // The sign belongs to the back button, so without a back target it would go unread, and
        // that is told.
        if (back.empty() && view.contains("backSign"))
            Problem(pointer, name, "backSign", "never read: the wall has no back button");
        // The button is added together with its link. With an unknown target both stay out, and
        // the wall has no button that leads nowhere.
        if (!back.empty()) {
            if (views_.contains(back)) {
                component["ControlButtons"] = json::array({"Back"});
                component["LinkedBackView"] = StageBuilder::ViewPath(back);
                component["BackSign"] = V::Text(view, "backSign");
            } else {
                Problem(pointer, name, "back", "no view " + back + " (room/view)");
            }
        }
        return {{"name", name},
                {"tag", "View"},
                {"components", json::array({Placement(), component})},
                {"children", json::array({picture})}};
    }
    // Fills the whole view and starts out transparent; the view component gets its path and a
    // colour for it. It is placed before the picture among the children.
    json backPanel = {{"name", "BackPanel"},
                      {"components", json::array({Placement(), ImageComponent("", "#00000000")})}};
    json picture = {{"name", "Picture"},
                    {"components",
                     json::array(
                         {Placement({0.5, 0.5}, {0.5, 0.5}, {0, 0},
                                    {StageBuilder::CLOSEUP_WIDTH, StageBuilder::VIEW_HEIGHT}),
                          ImageComponent(V::Text(view, "picture")),
                          {{"type", "TransitionEffect"}, {"look", "Fade"}, {"effectFactor", 0}, {"duration", 0.4}}})},
                    {"children", json::array({spots})}};
    for (const char* field : {"left", "right", "back", "backSign"}) {
        if (view.contains(field)) Problem(pointer, name, field, "never read: a close-up has only its back button");
    }
    json component = {{"type", "SpotView"},
                      {"ViewType", "Spot"},
                      {"DisplayName", V::Text(view, "shown")},
                      {"ControlButtons", json::array({"Back"})},
                      {"Image", path + "/Picture"},
                      {"_eventObjects", path + "/Picture/Spots"},
                      {"BackPanel", path + "/BackPanel"},
                      {"BackPanelColor", "#000000d9"}};
    // Close-ups start inactive, whereas walls are written without the flag.
    return {{"name", name},
            {"tag", "View"},
            {"active", false},
            {"components", json::array({Placement(), component})},
            {"children", json::array({backPanel, picture})}};
}

// Builds the rooms in file order, but within a room the walls come before the close-ups, each sort
// keeping its own order. With Front (main), Desk, Rear (main) in the file, the children are Front,
// Rear, Desk.
json StageParts::Rooms() {
    for (const json& room : V::List(stage_, "rooms")) {
        for (const json& view : V::List(room, "views")) {
            // This runs over all rooms before any view is built, so a state in the first room can
            // refer to a dark overlay in the last.
            if (V::Flag(view, "dark", false)) objects_.insert("Dark" + V::Text(view, "name"));
        }
    }
    json rooms = json::array();
    const json& records = V::List(stage_, "rooms");
    for (std::size_t r = 0; r < records.size(); ++r) {
        const json& room = records[r];
        const std::string name = V::Text(room, "name");
        json walls = json::array(), closeUps = json::array();
        const json& views = V::List(room, "views");
        for (std::size_t v = 0; v < views.size(); ++v) {
            // Made from the place in the file and not from the place among the children, so faults
            // still point to the right record after the walls have been moved to the front.
            const std::string pointer = "/rooms/" + std::to_string(r) + "/views/" + std::to_string(v);
            (IsMain(views[v]) ? walls : closeUps).push_back(View(views[v], name, room, pointer));
        }
        for (json& c : closeUps) walls.push_back(std::move(c));
        rooms.push_back({{"name", name}, {"components", json::array({Placement()})}, {"children", walls}});
    }
    return rooms;
}

}  // namespace kagi
