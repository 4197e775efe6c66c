/*
 * Builds scene, template and table data from one stage file. The constructor reads the JSON and
 * has StageParts make the rooms and events, noting faults in problems_; after that the const
 * methods derive their results from stage_, rooms_ and events_ without changing them. MainScene
 * puts the rooms and events into a copy of the frame and then replaces references by name with
 * slash paths, while the title and ending scenes just get their texts. Item templates are
 * assembled from small node helpers, and the event and hint tables come out as comma-separated
 * text.
 */
#include "scenes/StageBuilder.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>

#include "scenes/StageParts.h"
#include "scenes/StageReader.h"
#include "scenes/StageValues.h"
#include "stage/i1013.h"

namespace kagi {
namespace {

using json = nlohmann::json;
using V = StageValues;

// --- references: names to paths ------------------------------------------------

void PathsOf(const json& object, const std::string& prefix, std::map<std::string, std::string>& paths) {
    const std::string path = prefix + V::Text(object, "name");
    // emplace keeps the first path found for a name, parents before their children, so a later
    // object of the same name does not redirect a reference.
    paths.emplace(V::Text(object, "name"), path);
    for (const json& child : V::List(object, "children")) PathsOf(child, path + "/", paths);
}

// Replaces reference objects in place, at any depth: with "Door" at "Room/Door", {"$ref": "Door",
// "$type": "Image"} becomes "Room/Door:Image". A name that is not in `paths` leaves the path part
// empty.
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
        // For "Canvas/Notice" the first round ends at 6 and goes on from 7 among the children of
        // Canvas; the second ends at 13, the length, so start becomes 14 and the loop stops with
        // Notice found.
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string name = path.substr(start, end - start);
        found = nullptr;
        if (list->is_array()) {
            for (json& o : *list) {
                if (V::Text(o, "name") == name) {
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
        if (V::Text(c, "type") == type) return &c;
    }
    return nullptr;
}

// A frame without that object, or without a Text on it, is left as it is, so a frame may drop a
// label.
void SetText(json& scene, const std::string& path, const std::string& text) {
    if (json* t = ComponentAt(scene, path, "Text")) (*t)["text"] = text;
}

// --- item templates -----------------------------------------------------------

json Fill(const std::string& name, const std::string& sprite = "", json components = json::array()) {
    // A node stretched over its parent. RectTransform stays the first component, which
    // LooksTemplate relies on when it changes the anchors by index; the caller's components follow
    // and the picture, if there is one, comes last.
    json node = {
        {"name", name},
        {"components",
         json::array(
             {{{"type", "RectTransform"}, {"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}}})}};
    for (json& c : components) node["components"].push_back(std::move(c));
    if (!sprite.empty()) {
        node["components"].push_back(
            {{"type", "Image"}, {"sprite", sprite}, {"preserveAspect", true}, {"raycastTarget", false}});
    }
    return node;
}

constexpr int LOOK_BUTTON_STEP = 190;  ///< i1013: distance between its state buttons, canvas units
constexpr int LOOK_BUTTON_WIDTH = 170;
constexpr int LOOK_BUTTON_HEIGHT = 96;

// One state button. Its name and path must match what LooksTemplate lists, and the path leaves out
// the item's root node. Buttons start at 0, 190, 380 and so on, which leaves gaps of 20 at a width
// of 170.
json LookButton(int index, const std::string& label) {
    const std::string name = "Set" + std::to_string(index);
    const std::string path = "Buttons/" + name;
    return {
        {"name", name},
        {"components",
         json::array({{{"type", "RectTransform"},
                       {"anchorMin", {0, 0}},
                       {"anchorMax", {0, 0}},
                       {"pivot", {0, 0}},
                       {"anchoredPosition", {index * LOOK_BUTTON_STEP, 0}},
                       {"sizeDelta", {LOOK_BUTTON_WIDTH, LOOK_BUTTON_HEIGHT}}},
                      {{"type", "Image"},
                       {"sprite", "Sprites/Common/popup_button"},
                       {"color", "#e9dccb"},
                       {"raycastTarget", true}},
                      {{"type", "Button"},
                       {"targetGraphic", path},
                       {"onClick", json::array({{{"target", path}, {"type", "EventObject"}, {"method", "TouchUp"}}})}},
                      {{"type", "EventObject"}, {"Key", "set_state"}, {"Index", index}}})},
        {"children",
         json::array(
             {{{"name", "Label"},
               {"components",
                json::array(
                    {{{"type", "RectTransform"}, {"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}},
                     {{"type", "Text"},
                      {"text", label},
                      {"fontSize", 40},
                      {"color", "#3a332b"},
                      {"alignment", "MiddleCenter"},
                      {"raycastTarget", false}}})}}})}};
}

// Builds the item with one picture and one button for each look. The number k ties them together:
// Look<k>, Set<k>, the button's Index and the positions in ItemsStates and EventObjects all follow
// the order of `looks`.
json LooksTemplate(const std::string& id, const json& script) {
    const json& looks = V::List(script, "looks");
    json states = json::array(), buttons = json::array(), statePaths = json::array(), buttonPaths = json::array();
    for (std::size_t k = 0; k < looks.size(); ++k) {
        json look = Fill("Look" + std::to_string(k), V::Text(looks[k], "picture"));
        // Look0 alone starts active, so the pictures do not lie over each other at first.
        if (k != 0) look["active"] = false;
        states.push_back(look);
        buttons.push_back(LookButton(static_cast<int>(k), V::Text(looks[k], "label")));
        statePaths.push_back("Looks/Look" + std::to_string(k));
        buttonPaths.push_back("Buttons/Set" + std::to_string(k));
    }
    // The box's picture takes a touch as the button of its last look does (i1013::PICTURE_KEY).
    const std::string looksPath = "Looks";
    json looksNode =
        Fill(looksPath, "",
             json::array(
                 {{{"type", "Image"}, {"color", "#00000000"}, {"raycastTarget", true}},
                  {{"type", "Button"},
                   {"targetGraphic", looksPath},
                   {"onClick", json::array({{{"target", looksPath}, {"type", "EventObject"}, {"method", "TouchUp"}}})}},
                  {{"type", "EventObject"}, {"Key", i1013::PICTURE_KEY}}}));
    // Component 0 is the RectTransform that Fill puts first. Raising its lower anchor keeps the
    // pictures, and the touch area over them, out of the bottom 16 percent where the buttons
    // stand.
    looksNode["components"][0]["anchorMin"] = {0, 0.16};
    // Added after the loop, so the picture area is the last entry: with three looks the buttons
    // are 0 to 2 and the area is 3.
    buttonPaths.push_back(looksPath);
    looksNode["children"] = states;
    json buttonsNode = {
        {"name", "Buttons"},
        {"components",
         json::array({{{"type", "RectTransform"},
                       {"anchorMin", {0.5, 0}},
                       {"anchorMax", {0.5, 0}},
                       {"pivot", {0.5, 0}},
                       {"anchoredPosition", {0, 0}},
                       {"sizeDelta", {LOOK_BUTTON_STEP * static_cast<int>(looks.size()) - 20, LOOK_BUTTON_HEIGHT}}}})},
        {"children", buttons}};
    json root = Fill(
        id, "",
        json::array({{{"type", V::Text(script, "name")}, {"ItemsStates", statePaths}, {"EventObjects", buttonPaths}}}));
    root["children"] = json::array({looksNode, buttonsNode});
    return root;
}

// "Ink:Image" means the Image on the child named Ink. Fill adds that Image when the script's "ink"
// names a picture, so the reference depends on both the child's name and that value.
json InkTemplate(const std::string& id, const json& script) {
    json root = Fill(id, "",
                     json::array({{{"type", V::Text(script, "name")},
                                   {"Colors", V::List(script, "Colors")},
                                   {"ColorImage", "Ink:Image"}}}));
    root["children"] = json::array({Fill("Body", "Sprites/Items/" + id), Fill("Ink", V::Text(script, "ink"))});
    return root;
}

// Keeps a cell within one row and one column: a line feed becomes the two characters \n and a
// comma its full-width form, so "a,b" still reads as one cell.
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

std::string StageBuilder::ViewPath(const std::string& roomAndView) {
    return std::string(VIEW_AREA) + "/" + roomAndView;
}

StageBuilder::StageBuilder(std::string_view text, std::string file) : problems_(std::move(file)) {
    std::optional<json> stage = StageReader::Read(text, problems_);
    // After a failed read stage_, rooms_ and events_ stay as they were initialised, and the
    // methods that test Readable() return the bare frame or empty results.
    if (!stage) return;
    stage_ = std::move(*stage);
    StageParts parts(stage_, problems_);
    rooms_ = parts.Rooms();
    events_ = parts.Events();
    // Checked once stage_ is filled, because ViewNames reads from it. An unknown start is noted as
    // a problem and the builder stays usable.
    const std::string start = V::Text(stage_, "start");
    const std::vector<std::string> views = ViewNames();
    if (std::find(views.begin(), views.end(), start) == views.end())
        problems_.Add({"", "", "start", "no view " + start + " (room/view)"});
}

json StageBuilder::MainScene(const json& frame, const std::string& startView) const {
    json scene = frame;
    if (!Readable()) return scene;
    json* area = ObjectAt(scene["objects"], VIEW_AREA);
    if (area != nullptr) {
        // The stage's rooms come first and the frame's own children of the view area after them.
        json children = rooms_;
        for (json& c : (*area)["children"]) children.push_back(c);
        (*area)["children"] = std::move(children);
    }
    // `area` points into this array and push_back may move its elements, so the view area has to
    // be finished before this line.
    scene["objects"].push_back(events_);
    std::map<std::string, std::string> paths;
    // Paths are collected when rooms and events are both in place; earlier, references from one to
    // the other would not be found.
    for (const json& root : scene["objects"]) PathsOf(root, "", paths);
    Resolve(scene, paths);
    // The controller is changed after Resolve, so InitialView is given as a full path below the
    // view area.
    if (json* controller = ComponentAt(scene, "ViewController", "ViewController")) {
        (*controller)["InitialView"] = ViewPath(startView.empty() ? V::Text(stage_, "start") : startView);
    }
    if (json* main = ComponentAt(scene, "Main", "MainScene")) (*main)["BGMName"] = V::Text(stage_, "music", "bgm_main");
    return scene;
}

json StageBuilder::TitleScene(const json& frame) const {
    json scene = frame;
    // The key is tested first because the const operator[] of nlohmann::json requires it to exist.
    // Without a title an empty object stands in, and the labels are still written.
    const json& title = stage_.is_object() && stage_.contains("title") ? stage_["title"] : json::object();
    SetText(scene, "Canvas/TitleText", V::Text(title, "name"));
    SetText(scene, "Canvas/SubTitle", V::Text(title, "subtitle"));
    SetText(scene, "Canvas/Notice/Message", V::Text(title, "notice"));
    return scene;
}

json StageBuilder::EndingScene(const json& frame) const {
    json scene = frame;
    const json& ending = stage_.is_object() && stage_.contains("ending") ? stage_["ending"] : json::object();
    SetText(scene, "Canvas/Congrats", V::Text(ending, "headline"));
    SetText(scene, "Canvas/Message", V::Text(ending, "message"));
    return scene;
}

// Ids keep the order of the stage file, and repeats are kept too.
std::vector<std::string> StageBuilder::ItemIds() const {
    std::vector<std::string> ids;
    if (!Readable()) return ids;
    for (const json& item : V::List(stage_, "items")) ids.push_back(V::Text(item, "id"));
    return ids;
}

std::string StageBuilder::ItemName(std::string_view id) const {
    if (!Readable()) return "";
    for (const json& item : V::List(stage_, "items")) {
        if (V::Text(item, "id") == id) return V::Text(item, "name");
    }
    return "";
}

// Several events may share an id; it is listed once, at the place of its first event.
std::vector<std::string> StageBuilder::EventIds() const {
    std::vector<std::string> ids;
    if (!Readable()) return ids;
    for (const json& event : V::List(stage_, "events")) {
        const std::string id = V::Text(event, "id");
        if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
    }
    return ids;
}

namespace {

/// The views of `stage` as room/view, all of them or only the walls.
std::vector<std::string> ViewsOf(const json& stage, bool wallsOnly) {
    std::vector<std::string> names;
    for (const json& room : V::List(stage, "rooms")) {
        for (const json& view : V::List(room, "views")) {
            // A view without a "kind" counts as a close-up, so a wall must say "main" in the stage
            // file.
            if (!wallsOnly || V::Text(view, "kind", "closeup") == "main")
                names.push_back(V::Text(room, "name") + "/" + V::Text(view, "name"));
        }
    }
    return names;
}

}  // namespace

std::vector<std::string> StageBuilder::ViewNames() const {
    return Readable() ? ViewsOf(stage_, false) : std::vector<std::string>();
}

// A wall gives itself and a close-up the first wall listed in its room. The result is empty for an
// unknown view or a room without walls.
std::string StageBuilder::WallOf(const std::string& roomAndView) const {
    const std::vector<std::string> views = ViewNames();
    if (std::find(views.begin(), views.end(), roomAndView) == views.end()) return "";
    // The slash is kept, so "Classroom2/" does not match the views of a room called "Classroom20".
    const std::string room = roomAndView.substr(0, roomAndView.find('/') + 1);
    for (const std::string& wall : MainViewNames()) {
        if (wall == roomAndView) return wall;
    }
    for (const std::string& wall : MainViewNames()) {
        if (wall.starts_with(room)) return wall;
    }
    return "";
}

std::vector<std::string> StageBuilder::MainViewNames() const {
    return Readable() ? ViewsOf(stage_, true) : std::vector<std::string>();
}

std::optional<json> StageBuilder::ItemTemplate(std::string_view id) const {
    if (!Readable()) return std::nullopt;
    for (const json& item : V::List(stage_, "items")) {
        if (V::Text(item, "id") != id) continue;
        const std::string itemId(id);
        // The plain picture is the default, and a script named below replaces the whole node. For
        // that reason the description is added last, to whichever node was chosen.
        json made = Fill(itemId, "Sprites/Items/" + itemId);
        if (auto script = item.find("script"); script != item.end()) {
            if (V::Text(*script, "name") == "i1013") made = LooksTemplate(itemId, *script);
            if (V::Text(*script, "name") == "i1014") made = InkTemplate(itemId, *script);
        }
        if (item.contains("description"))
            made["components"].push_back({{"type", "ItemInfo"}, {"Description", V::Text(item, "description")}});
        return made;
    }
    return std::nullopt;
}

// Writes one row for each id with the three flags at False, so events that share an id share a
// row.
std::string StageBuilder::EventTable() const {
    std::string table = "Id,IsDone,IsOpenHint,IsOpenHint2\n";
    if (!Readable()) return table;
    std::set<std::string> seen;
    for (const json& event : V::List(stage_, "events")) {
        if (seen.insert(V::Text(event, "id")).second) table += TableCell(V::Text(event, "id")) + ",False,False,False\n";
    }
    return table;
}

std::string StageBuilder::HintTable() const {
    if (!Readable()) return "Id,Text\n";
    const json& events = V::List(stage_, "events");
    // One event with a "hint2" gives the whole table the third column, since each row must have as
    // many cells as the header.
    const bool answers = std::any_of(events.begin(), events.end(),
                                     [](const json& event) { return event.contains("hint2"); });
    std::string table = answers ? "Id,Text,Text2\n" : "Id,Text\n";
    std::set<std::string> seen;
    for (const json& event : events) {
        // The first event of an id supplies its hints; later events with that id add no row.
        if (!seen.insert(V::Text(event, "id")).second) continue;
        table += TableCell(V::Text(event, "id")) + "," + TableCell(V::Text(event, "hint"));
        table += answers ? "," + TableCell(V::Text(event, "hint2")) + "\n" : "\n";
    }
    return table;
}

}  // namespace kagi
