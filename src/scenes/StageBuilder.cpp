#include "scenes/StageBuilder.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <utility>

#include "scenes/StageReader.h"
#include "stage/Classroom1RiddleBookshelf.h"
#include "stage/Classroom1RiddleCabinet.h"

namespace kagi {
namespace {

using json = nlohmann::json;

constexpr const char* DIAL_TEXT_COLOUR = "#2b241d";
constexpr int NUMERAL_FONT = 96;  ///< font size of the cabinet's kanji numerals
constexpr double DIAL_FONT_SHARE = 0.6;  ///< a character dial's font size, as a share of the dial's height

// --- pieces of scene data -------------------------------------------------

json Num(double v) { return v == std::floor(v) && std::abs(v) < 1e9 ? json(static_cast<long long>(v)) : json(v); }

json Placement(json amin = {0, 0}, json amax = {1, 1}, json pos = {0, 0}, json size = {0, 0}, json pivot = {0.5, 0.5}) {
    return {{"type", "RectTransform"}, {"anchorMin", std::move(amin)}, {"anchorMax", std::move(amax)},
            {"pivot", std::move(pivot)}, {"anchoredPosition", std::move(pos)}, {"sizeDelta", std::move(size)}};
}

/// A rectangle placed by its top-left corner inside the parent.
json TopLeft(double x, double y, double w, double h) {
    return Placement({0, 0}, {0, 0}, {Num(x), Num(y)}, {Num(w), Num(h)}, {0, 0});
}

json TextComponent(const std::string& text, int size, const std::string& colour) {
    return {{"type", "Text"},        {"text", text},          {"fontSize", size},        {"color", colour},
            {"alignment", "MiddleCenter"}, {"wrapping", true}, {"raycastTarget", false}};
}

enum class Hits { No, Yes };
enum class Aspect { Free, Keep };

json ImageComponent(const std::string& sprite, const std::string& colour = "#ffffff", Hits hits = Hits::No,
           Aspect aspect = Aspect::Free) {
    json image = {{"type", "Image"}, {"color", colour}, {"raycastTarget", hits == Hits::Yes}};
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

std::string EventPath(const std::string& id) { return "Events/" + id; }

std::string ViewPath(const std::string& roomAndView) { return std::string(StageBuilder::VIEW_AREA) + "/" + roomAndView; }

std::string Str(const json& record, const char* key, const std::string& fallback = "") {
    auto it = record.find(key);
    return it != record.end() && it->is_string() ? it->get<std::string>() : fallback;
}

bool Flag(const json& record, const char* key, bool fallback) {
    auto it = record.find(key);
    return it != record.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

const json& List(const json& record, const char* key) {
    static const json EMPTY = json::array();
    auto it = record.find(key);
    return it != record.end() && it->is_array() ? *it : EMPTY;
}

// --- the stage's parts, found by name --------------------------------------

struct ThingAt {
    const json* thing = nullptr;
    const json* view = nullptr;
    std::string room;
    std::string pointer;
};

struct Group {
    const json* record = nullptr;
    bool riddle = false;
    std::string pointer;
};

class Parts {
public:
    Parts(const json& stage, StageProblems& problems) : stage_(stage), problems_(problems) {
        IndexViews();
        IndexItems();
        IndexGroups("riddles", true);
        IndexGroups("states", false);
        IndexEvents();
    }

    json Rooms();
    json Events();

private:
    // indexing and checks
    void IndexViews();
    void IndexItems();
    void IndexGroups(const char* list, bool riddles);
    void IndexEvents();
    void CheckEvent(const json& event, const std::string& pointer);
    bool KnownThing(const std::string& name, const std::string& pointer, const std::string& id, const std::string& field);
    void Problem(const std::string& pointer, const std::string& name, const std::string& field, const std::string& message) {
        problems_.Add({pointer, name, field, message});
    }

    // building
    json View(const json& view, const std::string& room, const json& roomRecord, const std::string& pointer);
    json Spots(const json& view, const json& roomRecord);
    void CheckUnread(const json& record, const std::string& pointer, const std::string& what,
                     const std::vector<std::string>& read, const std::vector<std::string>& fields);
    json ThingNode(const json& thing, const json& view, double ox, double oy);
    json Hot(const json& thing, const json& view, double ox, double oy, const std::string& key, int index,
             const json* visual, json children);
    json Look(const json& thing, const json& view, Hits hits);
    json GroupNode(const std::string& name, const json& view);
    json RiddleNode(const Group& group, const json& view);
    /// Dial `i` of riddle `riddle` showing `value`; what shows its value (a text, an image) goes into `shown`.
    json DialNode(const json& riddle, const json& view, std::size_t i, int value, double ox, double oy, json& shown);
    /// The riddle component's fields beyond its values and touches.
    void RiddleFields(const Group& group, json& component, const json& shown);
    json StateNode(const Group& group, const json& view);
    json EventPoint(const json& event);

    const json& stage_;
    StageProblems& problems_;
    std::map<std::string, ThingAt> things_;
    std::set<std::string> views_;  ///< "room/view"
    std::map<std::string, const json*> items_;
    std::map<std::string, Group> groups_;
    std::map<std::string, std::string> groupOf_;   ///< member thing -> its group
    std::map<std::string, std::string> insideOf_;  ///< thing -> the riddle laid inside it
    std::set<std::string> events_;
    std::set<std::string> objects_;  ///< names of objects the builder makes besides things (dark washes)
};

double RectAt(const json& thing, int i) { return thing["rect"][static_cast<std::size_t>(i)].get<double>(); }

bool IsMain(const json& view) { return Str(view, "kind", "closeup") == "main"; }
double ViewWidth(const json& view) { return IsMain(view) ? StageBuilder::MAIN_WIDTH : StageBuilder::CLOSEUP_WIDTH; }

std::string Layer(const json& thing) { return Str(thing, "layer", "picture"); }

bool HasSpot(const json& thing) {
    const std::string layer = Layer(thing);
    if (layer == "decor") return false;
    if (layer == "touch") return true;
    return Flag(thing, "spot", true);
}

void Parts::IndexViews() {
    const json& rooms = List(stage_, "rooms");
    for (std::size_t r = 0; r < rooms.size(); ++r) {
        const std::string room = Str(rooms[r], "name");
        const json& views = List(rooms[r], "views");
        for (std::size_t v = 0; v < views.size(); ++v) {
            const json& view = views[v];
            const std::string pointer = "/rooms/" + std::to_string(r) + "/views/" + std::to_string(v);
            const std::string name = Str(view, "name");
            if (!views_.insert(room + "/" + name).second) Problem(pointer, name, "name", "a second view " + room + "/" + name);
            const json& things = List(view, "things");
            for (std::size_t t = 0; t < things.size(); ++t) {
                const json& thing = things[t];
                const std::string at = pointer + "/things/" + std::to_string(t);
                const std::string thingName = Str(thing, "name");
                if (Layer(thing) == "sprite" && Str(thing, "sprite").empty()) {
                    Problem(at, thingName, "sprite", "missing: a sprite thing needs its picture");
                }
                if (Layer(thing) != "sprite") CheckUnread(thing, at, "a thing of layer " + Layer(thing), {}, {"sprite", "keepAspect"});
                if (!HasSpot(thing)) {
                    CheckUnread(thing, at, "a thing without a hot spot", {}, {"key", "index", "opens", "says", "saysWith"});
                }
                if (!thing.contains("says")) CheckUnread(thing, at, "a thing that says nothing", {}, {"saysWith"});
                if (!thing.contains("follows")) CheckUnread(thing, at, "a thing that follows no event", {}, {"onDone"});
                const double x = RectAt(thing, 0), y = RectAt(thing, 1), w = RectAt(thing, 2), h = RectAt(thing, 3);
                if (!(w > 0 && h > 0 && x >= 0 && y >= 0 && x + w <= ViewWidth(view) && y + h <= StageBuilder::VIEW_HEIGHT)) {
                    Problem(at, thingName, "rect", "lies outside its view's picture or has no area (left out)");
                    continue;
                }
                if (Layer(thing) == "decor") continue;
                if (things_.contains(thingName)) {
                    Problem(at, thingName, "name", "a second thing named " + thingName + " (first at " +
                                                       things_[thingName].pointer + "): references find the first");
                    continue;
                }
                things_[thingName] = {&thing, &view, room, at};
            }
        }
    }
}

void Parts::IndexItems() {
    const json& items = List(stage_, "items");
    for (std::size_t i = 0; i < items.size(); ++i) {
        const std::string id = Str(items[i], "id");
        const std::string pointer = "/items/" + std::to_string(i);
        if (!items_.emplace(id, &items[i]).second) Problem(pointer, id, "id", "a second item " + id);
        auto script = items[i].find("script");
        if (script == items[i].end()) continue;
        const std::string name = Str(*script, "name");
        const std::vector<std::string> read = name == "i1013" ? std::vector<std::string>{"looks"}
                                              : name == "i1014" ? std::vector<std::string>{"Colors", "ink"}
                                                                : std::vector<std::string>{};
        CheckUnread(*script, pointer + "/script", "script " + name, read, {"looks", "Colors", "ink"});
        for (const std::string& field : read) {
            if (!script->contains(field)) Problem(pointer + "/script", name, field, "missing: script " + name + " needs it");
        }
    }
}

bool Parts::KnownThing(const std::string& name, const std::string& pointer, const std::string& id,
                       const std::string& field) {
    if (things_.contains(name) || objects_.contains(name)) return true;
    Problem(pointer, id, field, "no thing named " + name + " (left out)");
    return false;
}

void Parts::CheckUnread(const json& record, const std::string& pointer, const std::string& what,
                        const std::vector<std::string>& read, const std::vector<std::string>& fields) {
    for (const std::string& field : fields) {
        if (record.contains(field) && std::find(read.begin(), read.end(), field) == read.end()) {
            Problem(pointer, Str(record, "name", Str(record, "id")), field, "never read by " + what);
        }
    }
}

/// The fields each riddle kind reads beyond name, kind, dials and start.
const std::map<std::string, std::vector<std::string>>& RiddleKindFields() {
    static const std::map<std::string, std::vector<std::string>> fields = {
        {"EventRiddleTextValue", {"answer", "values", "characters", "face", "inside"}},
        {"EventRiddleSpriteValue", {"answer", "pictures", "inside"}},
        {"Classroom1RiddleBookshelf", {"answer", "inside"}},
        {"Classroom1RiddleBalls", {"answer", "pictures", "colours", "inside"}},
        {"Classroom1RiddleCabinet", {"answers", "inside"}},
        {"Classroom2RiddleRansel", {"answer", "block", "requires", "inside"}},
    };
    return fields;
}

/// The object lists each state type reads beyond EventObjects.
const std::map<std::string, std::vector<std::string>>& StateFields() {
    static const std::map<std::string, std::vector<std::string>> fields = {
        {"EventStatePattern1", {"SoundName", "LeftObjects", "RightObjects"}},
        {"EventStatePattern2", {"SoundName", "OpenObjects", "CloseObjects"}},
        {"EventSwitch", {"SoundName", "TargetObjects", "SwitchState"}},
    };
    return fields;
}

void Parts::IndexGroups(const char* list, bool riddles) {
    const json& groups = List(stage_, list);
    for (std::size_t g = 0; g < groups.size(); ++g) {
        const json& group = groups[g];
        const std::string pointer = std::string("/") + list + "/" + std::to_string(g);
        const std::string name = Str(group, "name");
        if (groups_.contains(name) || things_.contains(name)) {
            Problem(pointer, name, "name", "the name " + name + " is taken (left out)");
            continue;
        }
        if (riddles) {
            const std::string kind = Str(group, "kind");
            if (!RiddleKindFields().contains(kind)) {
                Problem(pointer, name, "kind", "missing: the riddle is left out");
                continue;
            }
            CheckUnread(group, pointer, "kind " + kind, RiddleKindFields().at(kind),
                        {"answer", "answers", "values", "characters", "face", "pictures", "colours", "block", "requires"});
            if (Str(group, "values") == "Original" && Str(group, "characters").empty()) {
                Problem(pointer, name, "characters", "missing: values Original turn through these characters");
            }
        } else {
            const std::string type = Str(group, "type");
            if (!StateFields().contains(type)) {
                Problem(pointer, name, "type", "missing: the state is left out");
                continue;
            }
            CheckUnread(group, pointer, "type " + type, StateFields().at(type),
                        {"SoundName", "LeftObjects", "RightObjects", "OpenObjects", "CloseObjects", "TargetObjects",
                         "SwitchState"});
        }
        const json& members = List(group, riddles ? "dials" : "members");
        const json* view = nullptr;
        bool sound = true;
        for (const json& m : members) {
            const std::string member = m.get<std::string>();
            if (!KnownThing(member, pointer, name, riddles ? "dials" : "members")) {
                sound = false;
                continue;
            }
            if (view != nullptr && things_[member].view != view) {
                Problem(pointer, name, riddles ? "dials" : "members", member + " lies in another view than the first");
                sound = false;
            }
            view = things_[member].view;
            if (groupOf_.contains(member)) {
                Problem(pointer, name, riddles ? "dials" : "members", member + " belongs to " + groupOf_[member] + " already");
                sound = false;
            }
        }
        if (riddles) {
            const json& start = List(group, "start");
            if (!start.empty() && start.size() != members.size()) {
                Problem(pointer, name, "start", std::to_string(start.size()) + " values for " +
                                                    std::to_string(members.size()) + " dials");
                sound = false;
            }
            const std::string inside = Str(group, "inside");
            if (!inside.empty() && !KnownThing(inside, pointer, name, "inside")) sound = false;
        }
        if (!sound || members.empty()) {
            if (members.empty()) Problem(pointer, name, riddles ? "dials" : "members", "empty (left out)");
            continue;
        }
        for (const json& m : members) groupOf_[m.get<std::string>()] = name;
        if (riddles && !Str(group, "inside").empty()) insideOf_[Str(group, "inside")] = name;
        groups_[name] = {&group, riddles, pointer};
    }
}

// --- events -----------------------------------------------------------------

bool Combines(const std::string& type) { return type == "UseItemOneWay" || type == "UseItemTwoWay"; }

void Parts::IndexEvents() {
    const json& events = List(stage_, "events");
    for (std::size_t e = 0; e < events.size(); ++e) {
        const std::string id = Str(events[e], "id");
        const std::string pointer = "/events/" + std::to_string(e);
        if (!events_.insert(id).second) {
            Problem(pointer, id, "id", "a second event " + id + " (left out: an id is one event point and one row)");
            continue;
        }
    }
    std::set<std::string> seen;
    for (std::size_t e = 0; e < events.size(); ++e) {
        if (!seen.insert(Str(events[e], "id")).second) continue;
        CheckEvent(events[e], "/events/" + std::to_string(e));
    }
}

/// What an event says that its type or result never reads is told, as are the names it gives that name nothing.
void Parts::CheckEvent(const json& event, const std::string& pointer) {
    const std::string id = Str(event, "id");
    const std::string type = Str(event, "type", "Tap");
    auto unread = [&](const char* field, const std::string& why) {
        if (event.contains(field)) Problem(pointer, id, field, "never read: " + why);
    };
    auto item = [&](const std::string& field, const std::string& itemId) {
        if (!itemId.empty() && !items_.contains(itemId)) Problem(pointer, id, field, "no item " + itemId);
    };
    auto eventIds = [&](const char* field) {
        for (const json& other : List(event, field)) {
            if (!events_.contains(other.get<std::string>())) Problem(pointer, id, field, "no event " + other.get<std::string>());
        }
    };
    const bool touched = !List(event, "spots").empty();
    if (event.contains("requires") && !touched) {
        Problem(pointer, id, "requires", "never read: only a touch on the event's spots checks it, and type " + type +
                                             (touched ? "" : " has none"));
    }
    if (touched && (Combines(type) || type == "TapItem" || type == "Riddle")) {
        Problem(pointer, id, "spots", "never read: type " + type + " is not completed by a touch");
    }
    if (type != "Riddle") unread("riddle", "only type Riddle has one");
    if (type != "UseItem" && type != "Original") unread("uses", "only types UseItem and Original use an item on a spot");
    if (!event.contains("uses")) unread("keepsItem", "it goes with uses");
    if (!Combines(type)) unread("combines", "only types UseItemOneWay and UseItemTwoWay combine items");
    if (type != "TapItem") unread("tapsItem", "only type TapItem taps an item");
    if (type != "Original") unread("script", "only type Original is completed by a stage script");
    if (type == "Riddle" && !groups_.contains(Str(event, "riddle"))) {
        Problem(pointer, id, "riddle", Str(event, "riddle").empty() ? "missing: type Riddle needs its riddle"
                                                                    : "no riddle " + Str(event, "riddle"));
    }
    if (type == "UseItem" && !event.contains("uses")) Problem(pointer, id, "uses", "missing: type UseItem needs its item");
    if (type == "TapItem" && !event.contains("tapsItem")) Problem(pointer, id, "tapsItem", "missing: type TapItem needs its item");
    const std::string result = Str(event, "result", event.contains("gives") ? "GetItem" : event.contains("text") ? "Text" : "None");
    if (result != "GetItem" && event.contains("gives")) Problem(pointer, id, "gives", "never given: the result is " + result);
    if (result != "Text" && event.contains("text")) Problem(pointer, id, "text", "never shown: the result is " + result);
    if (result == "GetItem" && !event.contains("gives")) Problem(pointer, id, "result", "GetItem, but nothing is given");
    if (Str(event, "hint").find(',') != std::string::npos) {
        Problem(pointer, id, "hint", "holds a comma, which the hint table cannot hold (written as \"，\")");
    }
    for (const json& spot : List(event, "spots")) KnownThing(spot.get<std::string>(), pointer, id, "spots");
    item("uses", Str(event, "uses"));
    item("gives", Str(event, "gives"));
    item("tapsItem", Str(event, "tapsItem"));
    if (auto c = event.find("combines"); c != event.end()) {
        item("combines", Str(*c, "selected"));
        item("combines", Str(*c, "target"));
        for (const json& i : List(*c, "items")) item("combines", i.get<std::string>());
        if (type == "UseItemTwoWay" && List(*c, "items").size() != 2) Problem(pointer, id, "combines", "items needs two items");
    }
    eventIds("requires");
    eventIds("related");
    if (auto s = event.find("script"); s != event.end()) {
        for (const char* field : {"EventPointSetItem1", "EventPointSetItem2"}) {
            if (s->contains(field) && !events_.contains(Str(*s, field))) Problem(pointer, id, field, "no event " + Str(*s, field));
        }
    }
}

json Parts::EventPoint(const json& event) {
    const std::string id = Str(event, "id");
    const std::string type = Str(event, "type", "Tap");
    std::string script = "EventPoint";
    if (auto s = event.find("script"); s != event.end() && type == "Original") script = Str(*s, "name", script);
    json spots = json::array();
    for (const json& spot : List(event, "spots")) {
        if (things_.contains(spot.get<std::string>())) spots.push_back(Ref(spot.get<std::string>()));
    }
    json c = {{"type", script}, {"EventType", type}, {"EventDoneEffect", Str(event, "effect", "None")}, {"EventObjects", spots}};
    if (type == "Riddle" && groups_.contains(Str(event, "riddle"))) c["EventRiddle"] = {{"TargetRiddle", Ref(Str(event, "riddle"))}};
    const std::string result = Str(event, "result", event.contains("gives") ? "GetItem" : event.contains("text") ? "Text" : "");
    if (!result.empty()) c["EventResult"] = result;
    if (result == "GetItem" && items_.contains(Str(event, "gives"))) {
        c["ResultItem"] = {{"ItemId", Str(event, "gives")}, {"ItemName", Str(*items_[Str(event, "gives")], "name")}};
    }
    if (result == "Text") c["EventResultText"] = {{"ResultText", List(event, "text")}};
    if ((type == "UseItem" || type == "Original") && event.contains("uses")) {
        c["EventUseItem"] = {{"TargetItemId", Str(event, "uses")}, {"DeleteOnUse", !Flag(event, "keepsItem", false)}};
    }
    if (auto k = event.find("combines"); k != event.end() && type == "UseItemOneWay") {
        c["EventUseItemOneWay"] = {{"SelectItemId", Str(*k, "selected")}, {"TargetItemId", Str(*k, "target")},
                                   {"DeleteSelectItem", Flag(*k, "deleteSelected", false)},
                                   {"DeleteTargetItem", Flag(*k, "deleteTarget", false)}};
    }
    if (auto k = event.find("combines"); k != event.end() && type == "UseItemTwoWay" && List(*k, "items").size() == 2) {
        json two = {{"ItemId_1", List(*k, "items")[0]}, {"ItemId_2", List(*k, "items")[1]},
                    {"DeleteItem1", Flag(*k, "deleteItem1", false)}};
        if (k->contains("deleteItem2")) two["DeleteItem2"] = Flag(*k, "deleteItem2", false);
        c["EventUseItemTwoWay"] = two;
    }
    if (type == "TapItem" && event.contains("tapsItem")) c["EventTapItem"] = {{"TargetItemId", Str(event, "tapsItem")}};
    if (event.contains("sound")) c["PlaySoundKey"] = Str(event, "sound");
    if (auto s = event.find("script"); s != event.end() && type == "Original") {
        for (const char* field : {"EventPointSetItem1", "EventPointSetItem2"}) {
            if (s->contains(field) && events_.contains(Str(*s, field))) c[field] = EventPath(Str(*s, field));
        }
    }
    json related = json::array(), required = json::array();
    for (const json& other : List(event, "related")) {
        if (events_.contains(other.get<std::string>())) related.push_back(EventPath(other.get<std::string>()));
    }
    for (const json& other : List(event, "requires")) {
        if (events_.contains(other.get<std::string>())) required.push_back(EventPath(other.get<std::string>()));
    }
    if (!related.empty()) c["RelatedEventPoint"] = related;
    if (!required.empty()) c["RequireEvent"] = required;
    return {{"name", id}, {"tag", id}, {"components", json::array({c})}};
}

json Parts::Events() {
    json points = json::array();
    std::set<std::string> seen;
    for (const json& event : List(stage_, "events")) {
        if (seen.insert(Str(event, "id")).second) points.push_back(EventPoint(event));
    }
    return {{"name", "Events"}, {"components", json::array({{{"type", "EventController"}}})}, {"children", points}};
}

// --- rooms, views and what lies in them ---------------------------------------

json Parts::Look(const json& thing, const json& view, Hits hits) {
    const std::string sprite = Str(thing, "sprite");
    const std::string picture = Str(view, "picture");
    const std::string folder = picture.substr(0, picture.rfind('/') + 1);
    const bool keep = Flag(thing, "keepAspect", !sprite.starts_with(folder));
    return ImageComponent(sprite, "#ffffff", hits, keep ? Aspect::Keep : Aspect::Free);
}

json Parts::Hot(const json& thing, const json& view, double ox, double oy, const std::string& key, int index,
                const json* visual, json children) {
    json components = json::array({TopLeft(RectAt(thing, 0) - ox, RectAt(thing, 1) - oy, RectAt(thing, 2), RectAt(thing, 3))});
    if (visual != nullptr) {
        components.push_back(*visual);
    } else if (Layer(thing) == "sprite") {
        components.push_back(Look(thing, view, Hits::Yes));
    }
    components.push_back({{"type", "EventObject"}, {"Key", key}, {"Index", index}});
    components.push_back({{"type", "BoxCollider2D"}, {"fitRectTransform", true}});
    json node = {{"name", Str(thing, "name")}, {"components", components}};
    if (!children.empty()) node["children"] = std::move(children);
    return node;
}

json Parts::ThingNode(const json& thing, const json& view, double ox, double oy) {
    const std::string name = Str(thing, "name");
    json node;
    if (HasSpot(thing)) {
        const int index = thing.contains("index") ? thing["index"].get<int>() : 0;
        node = Hot(thing, view, ox, oy, Str(thing, "key", "Tap"), index, nullptr, json::array());
    } else if (Layer(thing) == "sprite") {
        node = {{"name", name},
                {"components", json::array({TopLeft(RectAt(thing, 0) - ox, RectAt(thing, 1) - oy, RectAt(thing, 2),
                                                    RectAt(thing, 3)),
                                            Look(thing, view, Hits::No)})}};
    } else {
        return nullptr;  // painted into the picture, nothing to touch
    }
    json& components = node["components"];
    if (thing.contains("opens")) {
        const std::string target = Str(thing, "opens");
        if (views_.contains(target)) {
            components.push_back({{"type", "EventViewTransition"}, {"TargetView", ViewPath(target)},
                                  {"EventObjects", json::array({Ref(name)})}});
        } else {
            Problem(things_[name].pointer, name, "opens", "no view " + target + " (room/view)");
        }
    }
    if (thing.contains("says")) {
        json says = {{"type", "EventText"}, {"Texts", List(thing, "says")}, {"EventObjects", json::array({Ref(name)})}};
        if (thing.contains("saysWith")) {
            says["NeedSelectItem"] = true;
            says["TargetItemId"] = Str(thing, "saysWith");
            if (!items_.contains(Str(thing, "saysWith"))) {
                Problem(things_[name].pointer, name, "saysWith", "no item " + Str(thing, "saysWith"));
            }
        }
        components.push_back(says);
    }
    if (thing.contains("rotate")) components.push_back({{"type", "RotateAnimation"}, {"angle", thing["rotate"]}});
    if (thing.contains("follows")) {
        const std::string event = Str(thing, "follows");
        if (events_.contains(event)) {
            components.push_back({{"type", "EventChain"}, {"TargetEventPoint", EventPath(event)},
                                  {"OnDone", Str(thing, "onDone", "Show")}});
        } else {
            Problem(things_[name].pointer, name, "follows", "no event " + event);
        }
    }
    if (auto label = thing.find("label"); label != thing.end()) {
        const int size = label->contains("size") ? (*label)["size"].get<int>() : 48;
        node["children"].push_back({{"name", name + "Label"},
                                    {"components", json::array({Placement(), TextComponent(Str(*label, "text"), size,
                                                                             Str(*label, "color", DIAL_TEXT_COLOUR))})}});
    }
    if (auto riddle = insideOf_.find(name); riddle != insideOf_.end()) {
        node["children"].push_back(RiddleNode(groups_[riddle->second], view));
    }
    if (!Flag(thing, "active", true)) node["active"] = false;
    return node;
}

json Holder(const std::string& name, double x, double y, double w, double h, json component, json children) {
    return {{"name", name}, {"components", json::array({TopLeft(x, y, w, h), std::move(component)})},
            {"children", std::move(children)}};
}

std::string ValueCharacters(const json& riddle) {
    const std::string values = Str(riddle, "values", "Number");
    if (values == "Alphabet") return "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    if (values == "Number") return "0123456789";
    return Str(riddle, "characters");
}

/// The `i`th UTF-8 character of `text`; "" past its end.
std::string CharacterAt(const std::string& text, int i) {
    std::size_t at = 0;
    for (int k = 0; at < text.size(); ++k) {
        std::size_t length = 1;
        const auto lead = static_cast<unsigned char>(text[at]);
        if (lead >= 0xF0) length = 4;
        else if (lead >= 0xE0) length = 3;
        else if (lead >= 0xC0) length = 2;
        if (k == i) return text.substr(at, length);
        at += length;
    }
    return "";
}

json Parts::DialNode(const json& riddle, const json& view, std::size_t i, int value, double ox, double oy,
                     json& shown) {
    const std::string kind = Str(riddle, "kind");
    const std::string dialName = List(riddle, "dials")[i].get<std::string>();
    const json& dial = *things_[dialName].thing;
    const int index = static_cast<int>(i);
    if (kind == "EventRiddleTextValue") {
        const json face = ImageComponent(Str(riddle, "face"), "#ffffff", Hits::Yes, Aspect::Keep);
        const int font = static_cast<int>(RectAt(dial, 3) * DIAL_FONT_SHARE);
        json character = {{"name", dialName + "Char"},
                          {"components", json::array({Placement(), TextComponent(CharacterAt(ValueCharacters(riddle), value),
                                                                                 font, DIAL_TEXT_COLOUR)})}};
        shown.push_back(Ref(dialName + "Char"));
        return Hot(dial, view, ox, oy, "dial", index, &face, json::array({character}));
    }
    if (kind == "EventRiddleSpriteValue" || kind == "Classroom1RiddleBalls") {
        // Picture dials show their value's picture; the balls' lower row tints its own picture.
        const json& pictures = List(riddle, "pictures");
        const json& colours = List(riddle, "colours");
        const auto v = static_cast<std::size_t>(value);
        const bool tinted = kind == "Classroom1RiddleBalls" && i >= List(riddle, "dials").size() / 2;
        const std::string sprite = tinted ? Str(dial, "sprite") : v < pictures.size() ? pictures[v].get<std::string>() : "";
        const std::string colour = tinted && v < colours.size() ? colours[v].get<std::string>() : "#ffffff";
        const json look = ImageComponent(sprite, colour, Hits::Yes, Aspect::Keep);
        shown.push_back(Ref(dialName, "Image"));
        return Hot(dial, view, ox, oy, "dial", index, &look, json::array());
    }
    if (kind == "Classroom1RiddleBookshelf") {
        json arrow = Hot(dial, view, ox, oy, "dial", index, nullptr, json::array());
        arrow["rotation"] = {0, 0, value * (360 / Classroom1RiddleBookshelf::DivideValue)};
        return arrow;
    }
    if (kind == "Classroom1RiddleCabinet") {
        json character = {{"name", dialName + "Char"},
                          {"components", json::array({Placement(), TextComponent(Classroom1RiddleCabinet::Numeral(value),
                                                                                 NUMERAL_FONT, DIAL_TEXT_COLOUR)})}};
        shown.push_back(Ref(dialName + "Char", "Text"));
        return Hot(dial, view, ox, oy, "dial", index, nullptr, json::array({character}));
    }
    // Classroom2RiddleRansel: each cell stays put; the block on it is what flips.
    const std::string blockName = "Block" + std::to_string(i);
    json block = {{"name", blockName}, {"components", json::array({Placement(), ImageComponent(Str(riddle, "block"))})}};
    const json clear = ImageComponent("", "#00000000", Hits::Yes);
    shown.push_back(Ref(blockName));
    return Hot(dial, view, ox, oy, "block", index, &clear, json::array({block}));
}

void Parts::RiddleFields(const Group& group, json& component, const json& shown) {
    const json& riddle = *group.record;
    const std::string kind = Str(riddle, "kind");
    if (kind == "Classroom1RiddleCabinet") {
        component["CorrectPatterns"] = List(riddle, "answers");
    } else {
        component["CorrectValue"] = Str(riddle, "answer");
    }
    if (kind == "EventRiddleTextValue") {
        component["ValueType"] = Str(riddle, "values", "Number");
        component["CurrentTexts"] = shown;
        if (Str(riddle, "values") == "Original") component["OriginalCharacter"] = Str(riddle, "characters");
    } else if (kind == "EventRiddleSpriteValue" || kind == "Classroom1RiddleBalls") {
        component["Sprites"] = List(riddle, "pictures");
        component["Images"] = shown;
        if (kind == "Classroom1RiddleBalls") component["Colors"] = List(riddle, "colours");
    } else if (kind == "Classroom1RiddleBookshelf") {
        component["RotateObjects"] = Refs(List(riddle, "dials"));
    } else if (kind == "Classroom1RiddleCabinet") {
        component["Texts"] = shown;
    } else if (kind == "Classroom2RiddleRansel") {
        component.erase("CurrentValues");
        component["RanselBlocks"] = shown;
        json required = json::array();
        for (const json& id : List(riddle, "requires")) {
            if (events_.contains(id.get<std::string>())) {
                required.push_back(EventPath(id.get<std::string>()));
            } else {
                Problem(group.pointer, Str(riddle, "name"), "requires", "no event " + id.get<std::string>());
            }
        }
        component["RequireEvent"] = required;
    }
}

json Parts::RiddleNode(const Group& group, const json& view) {
    const json& riddle = *group.record;
    const json& dials = List(riddle, "dials");
    json start = List(riddle, "start");
    while (start.size() < dials.size()) start.push_back(0);
    double ox = 0, oy = 0, w = ViewWidth(view), h = StageBuilder::VIEW_HEIGHT;
    if (const std::string inside = Str(riddle, "inside"); !inside.empty()) {
        const json& box = *things_[inside].thing;
        ox = RectAt(box, 0), oy = RectAt(box, 1), w = RectAt(box, 2), h = RectAt(box, 3);
    }
    json nodes = json::array(), shown = json::array();
    for (std::size_t i = 0; i < dials.size(); ++i) nodes.push_back(DialNode(riddle, view, i, start[i].get<int>(), ox, oy, shown));
    json component = {{"type", Str(riddle, "kind")}, {"CurrentValues", start}, {"EventObjects", Refs(dials)}};
    RiddleFields(group, component, shown);
    // Laid inside a thing, the riddle fills it and its dials lie relative to the thing.
    return Holder(Str(riddle, "name"), 0, 0, w, h, component, nodes);
}

const char* const STATE_OBJECT_FIELDS[] = {"LeftObjects", "RightObjects", "OpenObjects", "CloseObjects", "TargetObjects",
                                           "EventObjects"};

json Parts::StateNode(const Group& group, const json& view) {
    const json& state = *group.record;
    const std::string name = Str(state, "name");
    json component = {{"type", Str(state, "type")}};
    for (const char* field : {"SoundName", "SwitchState"}) {
        if (state.contains(field)) component[field] = state[field];
    }
    for (const char* field : STATE_OBJECT_FIELDS) {
        if (!state.contains(field)) continue;
        json refs = json::array();
        for (const json& n : List(state, field)) {
            if (KnownThing(n.get<std::string>(), group.pointer, name, field)) refs.push_back(Ref(n.get<std::string>()));
        }
        component[field] = refs;
    }
    json children = json::array();
    for (const json& m : List(state, "members")) {
        json node = ThingNode(*things_[m.get<std::string>()].thing, view, 0, 0);
        if (!node.is_null()) children.push_back(node);
    }
    return Holder(name, 0, 0, ViewWidth(view), StageBuilder::VIEW_HEIGHT, component, children);
}

json Parts::GroupNode(const std::string& name, const json& view) {
    const Group& group = groups_[name];
    return group.riddle ? RiddleNode(group, view) : StateNode(group, view);
}

json Parts::Spots(const json& view, const json& roomRecord) {
    json spots = json::array();
    std::set<std::string> placed;
    for (const json& thing : List(view, "things")) {
        const std::string name = Str(thing, "name");
        const auto known = things_.find(name);
        if (Layer(thing) == "decor" || known == things_.end() || known->second.thing != &thing) continue;
        if (auto g = groupOf_.find(name); g != groupOf_.end()) {
            const Group& group = groups_[g->second];
            const bool laidInside = group.riddle && !Str(*group.record, "inside").empty();
            if (!laidInside && placed.insert(g->second).second) spots.push_back(GroupNode(g->second, view));
            continue;
        }
        json node = ThingNode(thing, view, 0, 0);
        if (!node.is_null()) spots.push_back(node);
    }
    if (Flag(view, "dark", false)) {
        const json& dark = roomRecord.contains("dark") ? roomRecord["dark"] : json::object();
        const std::string colour = IsMain(view) ? Str(dark, "wall", "#1a266080") : Str(dark, "closeup", "#1a266059");
        spots.push_back({{"name", "Dark" + Str(view, "name")},
                         {"components", json::array({TopLeft(0, 0, ViewWidth(view), StageBuilder::VIEW_HEIGHT),
                                                     ImageComponent("", colour)})}});
    }
    return spots;
}

json Parts::View(const json& view, const std::string& room, const json& roomRecord, const std::string& pointer) {
    const std::string name = Str(view, "name");
    const std::string path = ViewPath(room + "/" + name);
    json spots = {{"name", "Spots"}, {"components", json::array({Placement()})}, {"children", Spots(view, roomRecord)}};
    if (IsMain(view)) {
        json picture = {{"name", "Picture"},
                        {"components", json::array({Placement({0, 0}, {0, 1}, {0, 0}, {StageBuilder::MAIN_WIDTH, 0}, {0, 0.5}),
                                                    ImageComponent(Str(view, "picture")),
                                                    {{"type", "TransitionEffect"}, {"look", "Fade"}, {"effectFactor", 1},
                                                     {"duration", 0.4}}})},
                        {"children", json::array({spots})}};
        json component = {{"type", "MainView"}, {"ViewType", "Main"}, {"DisplayName", Str(view, "shown")},
                          {"ControlButtons", json::array()}, {"Image", path + "/Picture"},
                          {"_eventObjects", path + "/Picture/Spots"}, {"imageAlign", "Center"}};
        for (const auto& [field, link] : {std::pair{"left", "LinkedLeftView"}, std::pair{"right", "LinkedRightView"}}) {
            const std::string target = Str(view, field);
            if (target.empty()) continue;
            if (views_.contains(room + "/" + target)) {
                component[link] = ViewPath(room + "/" + target);
            } else {
                Problem(pointer, name, field, "no view " + target + " in room " + room);
            }
        }
        if (const std::string back = Str(view, "back"); !back.empty()) {
            if (views_.contains(back)) {
                component["ControlButtons"] = json::array({"Back"});
                component["LinkedBackView"] = ViewPath(back);
            } else {
                Problem(pointer, name, "back", "no view " + back + " (room/view)");
            }
        }
        return {{"name", name}, {"tag", "View"}, {"components", json::array({Placement(), component})}, {"children", json::array({picture})}};
    }
    json backPanel = {{"name", "BackPanel"}, {"components", json::array({Placement(), ImageComponent("", "#00000000")})}};
    json picture = {{"name", "Picture"},
                    {"components", json::array({Placement({0.5, 0.5}, {0.5, 0.5}, {0, 0}, {StageBuilder::CLOSEUP_WIDTH, StageBuilder::VIEW_HEIGHT}),
                                                ImageComponent(Str(view, "picture")),
                                                {{"type", "TransitionEffect"}, {"look", "Fade"}, {"effectFactor", 0},
                                                 {"duration", 0.4}}})},
                    {"children", json::array({spots})}};
    for (const char* field : {"left", "right", "back"}) {
        if (view.contains(field)) Problem(pointer, name, field, "never read: a close-up has only its back button");
    }
    json component = {{"type", "SpotView"}, {"ViewType", "Spot"}, {"DisplayName", Str(view, "shown")},
                      {"ControlButtons", json::array({"Back"})}, {"Image", path + "/Picture"},
                      {"_eventObjects", path + "/Picture/Spots"}, {"BackPanel", path + "/BackPanel"},
                      {"BackPanelColor", "#000000d9"}};
    return {{"name", name}, {"tag", "View"}, {"active", false}, {"components", json::array({Placement(), component})},
            {"children", json::array({backPanel, picture})}};
}

json Parts::Rooms() {
    for (const json& room : List(stage_, "rooms")) {
        for (const json& view : List(room, "views")) {
            if (Flag(view, "dark", false)) objects_.insert("Dark" + Str(view, "name"));
        }
    }
    json rooms = json::array();
    const json& records = List(stage_, "rooms");
    for (std::size_t r = 0; r < records.size(); ++r) {
        const json& room = records[r];
        const std::string name = Str(room, "name");
        json walls = json::array(), closeUps = json::array();
        const json& views = List(room, "views");
        for (std::size_t v = 0; v < views.size(); ++v) {
            const std::string pointer = "/rooms/" + std::to_string(r) + "/views/" + std::to_string(v);
            (IsMain(views[v]) ? walls : closeUps).push_back(View(views[v], name, room, pointer));
        }
        for (json& c : closeUps) walls.push_back(std::move(c));
        rooms.push_back({{"name", name}, {"components", json::array({Placement()})}, {"children", walls}});
    }
    return rooms;
}

// --- references: names to paths ------------------------------------------------

void PathsOf(const json& object, const std::string& prefix, std::map<std::string, std::string>& paths) {
    const std::string path = prefix + Str(object, "name");
    paths.emplace(Str(object, "name"), path);
    for (const json& child : List(object, "children")) PathsOf(child, path + "/", paths);
}

void Resolve(json& value, const std::map<std::string, std::string>& paths) {
    if (value.is_object() && value.contains("$ref")) {
        auto it = paths.find(value["$ref"].get<std::string>());
        std::string path = it == paths.end() ? "" : it->second;
        if (value.contains("$type")) path += ":" + value["$type"].get<std::string>();
        value = path;
        return;
    }
    if (value.is_structured()) {
        for (json& v : value) Resolve(v, paths);
    }
}

/// The object at slash path `path` among `objects`; null when there is none.
json* ObjectAt(json& objects, const std::string& path) {
    json* list = &objects;
    json* found = nullptr;
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string name = path.substr(start, end - start);
        found = nullptr;
        if (list->is_array()) {
            for (json& o : *list) {
                if (Str(o, "name") == name) {
                    found = &o;
                    break;
                }
            }
        }
        if (found == nullptr) return nullptr;
        start = end + 1;
        if (start > path.size()) break;
        auto children = found->find("children");
        if (children == found->end()) return nullptr;
        list = &*children;
    }
    return found;
}

/// The first component of `type` on the object at `path`; null when none.
json* ComponentAt(json& scene, const std::string& path, const std::string& type) {
    json* object = ObjectAt(scene["objects"], path);
    if (object == nullptr || !object->contains("components")) return nullptr;
    for (json& c : (*object)["components"]) {
        if (Str(c, "type") == type) return &c;
    }
    return nullptr;
}

void SetText(json& scene, const std::string& path, const std::string& text) {
    if (json* t = ComponentAt(scene, path, "Text")) (*t)["text"] = text;
}

// --- item templates -----------------------------------------------------------

json Fill(const std::string& name, const std::string& sprite = "", json components = json::array()) {
    json node = {{"name", name},
                 {"components", json::array({{{"type", "RectTransform"}, {"anchorMin", {0, 0}}, {"anchorMax", {1, 1}},
                                              {"sizeDelta", {0, 0}}}})}};
    for (json& c : components) node["components"].push_back(std::move(c));
    if (!sprite.empty()) {
        node["components"].push_back({{"type", "Image"}, {"sprite", sprite}, {"preserveAspect", true}, {"raycastTarget", false}});
    }
    return node;
}

constexpr int LOOK_BUTTON_STEP = 190;  ///< i1013: distance between its state buttons, canvas units
constexpr int LOOK_BUTTON_WIDTH = 170;
constexpr int LOOK_BUTTON_HEIGHT = 96;

json LookButton(int index, const std::string& label) {
    const std::string name = "Set" + std::to_string(index);
    const std::string path = "Buttons/" + name;
    return {{"name", name},
            {"components",
             json::array({{{"type", "RectTransform"}, {"anchorMin", {0, 0}}, {"anchorMax", {0, 0}}, {"pivot", {0, 0}},
                           {"anchoredPosition", {index * LOOK_BUTTON_STEP, 0}}, {"sizeDelta", {LOOK_BUTTON_WIDTH, LOOK_BUTTON_HEIGHT}}},
                          {{"type", "Image"}, {"sprite", "Sprites/Common/popup_button"}, {"color", "#e9dccb"}, {"raycastTarget", true}},
                          {{"type", "Button"}, {"targetGraphic", path},
                           {"onClick", json::array({{{"target", path}, {"type", "EventObject"}, {"method", "TouchUp"}}})}},
                          {{"type", "EventObject"}, {"Key", "set_state"}, {"Index", index}}})},
            {"children",
             json::array({{{"name", "Label"},
                           {"components", json::array({{{"type", "RectTransform"}, {"anchorMin", {0, 0}}, {"anchorMax", {1, 1}},
                                                        {"sizeDelta", {0, 0}}},
                                                       {{"type", "Text"}, {"text", label}, {"fontSize", 40}, {"color", "#3a332b"},
                                                        {"alignment", "MiddleCenter"}, {"raycastTarget", false}}})}}})}};
}

json LooksTemplate(const std::string& id, const json& script) {
    const json& looks = List(script, "looks");
    json states = json::array(), buttons = json::array(), statePaths = json::array(), buttonPaths = json::array();
    for (std::size_t k = 0; k < looks.size(); ++k) {
        json look = Fill("Look" + std::to_string(k), Str(looks[k], "picture"));
        if (k != 0) look["active"] = false;
        states.push_back(look);
        buttons.push_back(LookButton(static_cast<int>(k), Str(looks[k], "label")));
        statePaths.push_back("Looks/Look" + std::to_string(k));
        buttonPaths.push_back("Buttons/Set" + std::to_string(k));
    }
    json looksNode = Fill("Looks");
    looksNode["components"][0]["anchorMin"] = {0, 0.16};
    looksNode["children"] = states;
    json buttonsNode = {{"name", "Buttons"},
                        {"components", json::array({{{"type", "RectTransform"}, {"anchorMin", {0.5, 0}}, {"anchorMax", {0.5, 0}},
                                                     {"pivot", {0.5, 0}}, {"anchoredPosition", {0, 0}},
                                                     {"sizeDelta", {LOOK_BUTTON_STEP * static_cast<int>(looks.size()) - 20, LOOK_BUTTON_HEIGHT}}}})},
                        {"children", buttons}};
    json root = Fill(id, "", json::array({{{"type", Str(script, "name")}, {"ItemsStates", statePaths}, {"EventObjects", buttonPaths}}}));
    root["children"] = json::array({looksNode, buttonsNode});
    return root;
}

json InkTemplate(const std::string& id, const json& script) {
    json root = Fill(id, "", json::array({{{"type", Str(script, "name")}, {"Colors", List(script, "Colors")}, {"ColorImage", "Ink:Image"}}}));
    root["children"] = json::array({Fill("Body", "Sprites/Items/" + id), Fill("Ink", Str(script, "ink"))});
    return root;
}

std::string TableCell(std::string text) {
    std::string out;
    for (char c : text) {
        if (c == '\n') out += "\\n";
        else if (c == ',') out += "\xEF\xBC\x8C";  // "，": the table has no quoting
        else out += c;
    }
    return out;
}

}  // namespace

StageBuilder::StageBuilder(std::string_view text, std::string file) : problems_(std::move(file)) {
    std::optional<json> stage = StageReader::Read(text, problems_);
    if (!stage) return;
    stage_ = std::move(*stage);
    Parts parts(stage_, problems_);
    rooms_ = parts.Rooms();
    events_ = parts.Events();
    const std::string start = Str(stage_, "start");
    bool known = false;
    for (const json& room : List(stage_, "rooms")) {
        for (const json& view : List(room, "views")) known = known || Str(room, "name") + "/" + Str(view, "name") == start;
    }
    if (!known) problems_.Add({"", "", "start", "no view " + start + " (room/view)"});
}

json StageBuilder::MainScene(const json& frame) const {
    json scene = frame;
    if (!Readable()) return scene;
    json* area = ObjectAt(scene["objects"], VIEW_AREA);
    if (area != nullptr) {
        json children = rooms_;
        for (json& c : (*area)["children"]) children.push_back(c);
        (*area)["children"] = std::move(children);
    }
    scene["objects"].push_back(events_);
    std::map<std::string, std::string> paths;
    for (const json& root : scene["objects"]) PathsOf(root, "", paths);
    Resolve(scene, paths);
    if (json* controller = ComponentAt(scene, "ViewController", "ViewController")) {
        (*controller)["InitialView"] = ViewPath(Str(stage_, "start"));
    }
    if (json* main = ComponentAt(scene, "Main", "MainScene")) (*main)["BGMName"] = Str(stage_, "music", "bgm_main");
    return scene;
}

json StageBuilder::TitleScene(const json& frame) const {
    json scene = frame;
    const json& title = stage_.is_object() && stage_.contains("title") ? stage_["title"] : json::object();
    SetText(scene, "Canvas/TitleText", Str(title, "name"));
    SetText(scene, "Canvas/SubTitle", Str(title, "subtitle"));
    SetText(scene, "Canvas/Notice/Message", Str(title, "notice"));
    return scene;
}

json StageBuilder::EndingScene(const json& frame) const {
    json scene = frame;
    const json& ending = stage_.is_object() && stage_.contains("ending") ? stage_["ending"] : json::object();
    SetText(scene, "Canvas/Congrats", Str(ending, "headline"));
    SetText(scene, "Canvas/Message", Str(ending, "message"));
    return scene;
}

std::vector<std::string> StageBuilder::ItemIds() const {
    std::vector<std::string> ids;
    if (!Readable()) return ids;
    for (const json& item : List(stage_, "items")) ids.push_back(Str(item, "id"));
    return ids;
}

std::optional<json> StageBuilder::ItemTemplate(std::string_view id) const {
    if (!Readable()) return std::nullopt;
    for (const json& item : List(stage_, "items")) {
        if (Str(item, "id") != id) continue;
        const std::string itemId(id);
        if (auto script = item.find("script"); script != item.end()) {
            if (Str(*script, "name") == "i1013") return LooksTemplate(itemId, *script);
            if (Str(*script, "name") == "i1014") return InkTemplate(itemId, *script);
        }
        json plain = Fill(itemId, "Sprites/Items/" + itemId);
        return plain;
    }
    return std::nullopt;
}

std::string StageBuilder::EventTable() const {
    std::string table = "Id,IsDone,IsOpenHint,IsOpenHint2\n";
    if (!Readable()) return table;
    std::set<std::string> seen;
    for (const json& event : List(stage_, "events")) {
        if (seen.insert(Str(event, "id")).second) table += TableCell(Str(event, "id")) + ",False,False,False\n";
    }
    return table;
}

std::string StageBuilder::HintTable() const {
    std::string table = "Id,Text\n";
    if (!Readable()) return table;
    std::set<std::string> seen;
    for (const json& event : List(stage_, "events")) {
        if (seen.insert(Str(event, "id")).second) table += TableCell(Str(event, "id")) + "," + TableCell(Str(event, "hint")) + "\n";
    }
    return table;
}

}  // namespace kagi
