/*
 * Lays a developer's panel over the running stage: outlined and labelled hot spots, a status text,
 * a paged list of views, items and events, and an error box. Start builds the fixed objects from
 * JSON and keeps handles to them; Update then polls the stage file and redraws the marks when
 * their description changes. The list's buttons act on the game's own controllers and tables.
 * Changes that need a fresh scene go through RebuildAt, which saves the tables, sets the starting
 * wall and raises a static flag before loading the scene again; TakeReload reads and clears that
 * flag.
 */
#include "scenes/DevOverlay.h"

#include <algorithm>

#include "app/GameManager.h"
#include "data/CsvCache.h"
#include "data/EventCsv.h"
#include "data/ItemCsv.h"
#include "data/KeptStateCsv.h"
#include "data/ProgressSave.h"
#include "data/SettingsCsv.h"
#include "engine/physics/Collider2D.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/World.h"
#include "engine/storage/Storage.h"
#include "engine/text/Joined.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "events/EventObject.h"
#include "events/EventPoint.h"
#include "inventory/ItemController.h"
#include "scenes/StageAssets.h"
#include "scenes/StageBuilder.h"
#include "screen/GameController.h"
#include "screen/ViewController.h"
#include "stage/EventViewTransition.h"

namespace kagi {
namespace {

using json = nlohmann::json;

// Kept outside the component, so both flags survive the scene load that RebuildAt asks for.
struct Switches {
    bool enabled = false;
    bool reloading = false;
};

Switches& TheSwitches() {
    static Switches switches;
    return switches;
}

constexpr float MARK_LINE = 4.0f;  ///< outline width, canvas units
constexpr int MARK_FONT = 30;
constexpr int STATUS_FONT = 28;
constexpr int BUTTON_FONT = 26;
// Canvas units of the 1080 x 1920 game screen: the status under the top
// bar with the controls at its right, the list over the item bar.
constexpr Rect STATUS_AREA{10, 165, 1060, 132};
// Relative to STATUS_AREA, as a child of its box: the right edge is at 10 + 6 + 500 = 516 on the
// canvas, just short of the controls at 520.
constexpr Rect STATUS_TEXT{6, 4, 500, 124};
constexpr Rect CONTROLS_AREA{520, 168, 546, 126};
// Six rows of 58 make a height of 348, so the list ends at 1704.
constexpr Rect LIST_AREA{10, 1356, 1060, 6 * 58};
constexpr Rect ERROR_AREA{10, 305, 1060, 560};
constexpr int ERROR_FONT = 30;
constexpr std::size_t ERROR_LINES = 6;  ///< problems shown at most
constexpr float GAP = 6.0f;

const Color READY{0.2f, 0.9f, 0.3f, 1.0f};
const Color DONE{0.6f, 0.6f, 0.6f, 1.0f};
const Color NEEDS_EVENT{1.0f, 0.3f, 0.3f, 1.0f};
const Color NEEDS_ITEM{1.0f, 0.65f, 0.1f, 1.0f};
const Color PLAIN{0.3f, 0.8f, 1.0f, 1.0f};
const Color BUTTON{0.12f, 0.14f, 0.18f, 0.85f};
const Color BUTTON_ON{0.15f, 0.45f, 0.2f, 0.9f};
const Color PANEL{0.0f, 0.0f, 0.0f, 0.55f};
const Color WHITE{1.0f, 1.0f, 1.0f, 1.0f};
const Color ERROR_BACK{0.55f, 0.05f, 0.05f, 0.9f};

// Anchors and pivot share one corner, so `r` is read directly as the offset from the parent's
// corner and the size. For children of the filled layers that is the same as canvas units.
json Placed(Rect r) {
    return {{"type", "RectTransform"},        {"anchorMin", {0, 0}},    {"anchorMax", {0, 0}}, {"pivot", {0, 0}},
            {"anchoredPosition", {r.x, r.y}}, {"sizeDelta", {r.w, r.h}}};
}

// Anchors on opposite corners with no size difference make the object follow its parent's size.
json Filled() {
    return {{"type", "RectTransform"}, {"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}};
}

json ColorOf(Color c) { return {c.r, c.g, c.b, c.a}; }

// The text takes no touches itself, so a touch on a label is left to the button behind it.
json Label(const std::string& text, int size, Color color, const char* alignment) {
    return {{"type", "Text"},          {"text", text},           {"fontSize", size},
            {"color", ColorOf(color)}, {"alignment", alignment}, {"raycastTarget", false}};
}

GameObject* Build(World& world, const json& data, GameObject& parent) {
    return SceneBuilder::Instantiate(world, data, "DevOverlay", &parent);
}

/// The room/view of a view object ("Canvas/Game/ViewArea/Classroom1/Front" → "Classroom1/Front").
std::string RoomAndView(const BaseView& view) {
    const std::string path = view.gameObject().Path();
    const std::string area = std::string(StageBuilder::VIEW_AREA) + "/";
    // A view outside the view area keeps its whole path, so there is still something to show.
    return path.starts_with(area) ? path.substr(area.size()) : path;
}

/// Whether `listener` listens to hot spot `spot`.
bool Listens(const EventBase& listener, const EventObject& spot) {
    // A handle whose object is gone gives null, which never equals the address of `spot`.
    const auto& spots = listener.EventObjects;
    return std::any_of(spots.begin(), spots.end(), [&](const Handle<EventObject>& h) { return h.Get() == &spot; });
}

/// The item an event point of `point`'s type waits for; "" when none.
std::string ItemNeeded(const EventPoint& point) {
    switch (point.EventType) {
        case EventType::UseItem: return point.EventUseItem.TargetItemId;
        case EventType::UseItemOneWay: return point.EventUseItemOneWay.SelectItemId;
        case EventType::UseItemTwoWay: return point.EventUseItemTwoWay.ItemId_1;
        default: return "";
    }
}

/// "e1031 done", "e1031 needs e1030", "e1031 needs i1002", "e1031": the
/// state of `point`, and the colour that tells it.
std::pair<std::string, Color> StateOf(const EventPoint& point) {
    // The checks run in order of priority: done, then missing events, then the missing item. An
    // event that lacks both an event and an item therefore names only the event.
    const std::string& id = point.EventId();
    if (point.IsDone()) return {id + " done", DONE};
    std::vector<std::string> missing;
    for (const Handle<EventPoint>& required : point.RequireEvent) {
        const EventPoint* other = required.Get();
        // A required event whose object is gone counts as missing and shows as "?", as in "e1031
        // needs e1030,?".
        if (other == nullptr || !other->IsDone()) missing.push_back(other != nullptr ? other->EventId() : "?");
    }
    if (!missing.empty()) return {id + " needs " + Joined(missing, ","), NEEDS_EVENT};
    const std::string item = ItemNeeded(point);
    // An item counts as held when the item table has a row for it.
    if (!item.empty() && ItemCsv::GetCsv().GetById(item) == nullptr) return {id + " needs " + item, NEEDS_ITEM};
    return {id, READY};
}

/// Makes the event table follow `ids` (a new stage file's events, in its
/// order): a row per id, each keeping the flags of its old row. Saved now.
void CarryEventRows(const std::vector<std::string>& ids) {
    // The new rows are built apart because `old` points into the table, which must stay whole
    // until the last copy is made. With rows e1 and e2 and the ids e2 and e3, e2 keeps its flags,
    // e3 starts with default ones and e1 is dropped.
    EventCsv& table = EventCsv::GetCsv();
    std::vector<Event> rows;
    for (const std::string& id : ids) {
        const Event* old = table.GetById(id);
        Event row = old != nullptr ? *old : Event();
        row.Id = id;
        rows.push_back(std::move(row));
    }
    table.Masters = std::move(rows);
    ProgressSave::Save();
}

// Names come in the fixed order of the list below, joined by "+"; an empty mask reads "none", so
// the status line is not left blank.
std::string MaskNames(InterfaceViewsMask mask) {
    std::vector<std::string> names;
    for (InterfaceViews view : {InterfaceViews::Operation, InterfaceViews::ItemList, InterfaceViews::Item,
                                InterfaceViews::Menu, InterfaceViews::Event}) {
        if (mask.Has(view)) names.emplace_back(EnumName(view));
    }
    return names.empty() ? "none" : Joined(names, "+");
}

}  // namespace

// Sets the flag only; an overlay already in the scene is neither removed nor hidden.
void DevOverlay::SetEnabled(bool on) { TheSwitches().enabled = on; }

bool DevOverlay::Enabled() { return TheSwitches().enabled; }

// Only describes the object; it exists once the caller has put this into a scene. It has a canvas
// of its own, so its sorting order is independent of the game's canvases.
json DevOverlay::SceneObject() {
    return {{"name", DEV_OBJECT},
            {"components",
             json::array({{{"type", "Canvas"}, {"sortingOrder", SORTING_ORDER}}, {{"type", "DevOverlay"}}})}};
}

// Reads and clears the flag in one step, so each raised flag is reported once.
bool DevOverlay::TakeReload() { return std::exchange(TheSwitches().reloading, false); }

void DevOverlay::Describe(TypeBuilder<DevOverlay>& t) {
    t.Field("Shown", &DevOverlay::shown_)
        .Field("Error", &DevOverlay::error_)
        .Method("Toggle", &DevOverlay::Toggle)
        .Method("ResetStage", &DevOverlay::ResetStage);
}

// DevLayer holds all that Toggle hides: marks, status, controls and list. The DEV button and the
// error box hang on the overlay's own object instead, so they stay when the layer is hidden. A
// piece that cannot be built leaves its handle empty, and the methods that use it test for that.
void DevOverlay::Start() {
    World& w = world();
    GameObject* layer = Build(w, {{"name", "DevLayer"}, {"components", json::array({Filled()})}}, gameObject());
    if (layer == nullptr) return;
    layer_ = layer->Handle();
    if (GameObject* marks = Build(w, {{"name", "DevMarks"}, {"components", json::array({Filled()})}}, *layer)) {
        marks_ = marks->Handle();
    }
    const json status = {
        {"name", "DevStatusBox"},
        {"components",
         json::array({Placed(STATUS_AREA), {{"type", "Image"}, {"color", ColorOf(PANEL)}, {"raycastTarget", false}}})},
        {"children",
         json::array(
             {{{"name", "DevStatus"},
               {"components", json::array({Placed(STATUS_TEXT), Label("", STATUS_FONT, WHITE, "UpperLeft")})}}})}};
    if (GameObject* box = Build(w, status, *layer)) {
        if (GameObject* text = box->Find("DevStatus")) status_ = Handle<Text>(text->GetComponent<Text>());
    }
    // The click actions hold a handle rather than `this`: once the overlay is gone, Get() gives
    // null and a late click does nothing.
    Handle<DevOverlay> self(this);
    // The controls: two rows of three at the status box's right, DEV (which hides the rest) last.
    auto place = [](int index) {
        // Each button is (546 - 12) / 3 = 178 wide and (126 - 6) / 2 = 60 high. Index 4 falls in
        // column 1 of row 1, at x = 520 + 184 = 704 and y = 168 + 66 = 234.
        const float width = (CONTROLS_AREA.w - 2 * GAP) / 3;
        const float height = (CONTROLS_AREA.h - GAP) / 2;
        return Rect{CONTROLS_AREA.x + static_cast<float>(index % 3) * (width + GAP),
                    CONTROLS_AREA.y + static_cast<float>(index / 3) * (height + GAP), width, height};
    };
    const std::pair<const char*, Page> tabs[] = {{"Views", Page::Views},
                                                 {"Items", Page::Items},
                                                 {"Events", Page::Events}};
    int index = 0;
    for (const auto& [label, page] : tabs) {
        if (GameObject* tab = AddButton(*layer, std::string("Dev") + label, place(index++), label, BUTTON)) {
            // The page is copied into the action, since `tabs` is a local array and gone by the
            // time of a click.
            tab->GetComponent<Button>()->onClickActions.push_back([self, page = page] {
                if (DevOverlay* overlay = self.Get()) overlay->ShowPage(page);
            });
        }
    }
    if (GameObject* more = AddButton(*layer, "DevMore", place(index++), "More", BUTTON)) {
        more->GetComponent<Button>()->onClickActions.push_back([self] {
            if (DevOverlay* overlay = self.Get()) overlay->NextEntries();
        });
    }
    if (GameObject* reset = AddButton(*layer, "DevReset", place(index++), "Reset", NEEDS_EVENT.WithAlpha(0.8f))) {
        reset->GetComponent<Button>()->onClickActions.push_back([self] {
            if (DevOverlay* overlay = self.Get()) overlay->ResetStage();
        });
    }
    // A child of the overlay's object, not of the layer: inside the layer it would vanish with the
    // first touch and could not bring the rest back.
    if (GameObject* toggle = AddButton(gameObject(), "DevToggle", place(index), "DEV", BUTTON)) {
        toggle->GetComponent<Button>()->onClickActions.push_back([self] {
            if (DevOverlay* overlay = self.Get()) overlay->Toggle();
        });
    }
    if (GameObject* list = Build(w, {{"name", "DevList"}, {"components", json::array({Filled()})}}, *layer))
        list_ = list->Handle();
    // The text is inset in the box by 12 at the sides and 8 above and below, leaving 1036 x 544.
    const json error = {
        {"name", "DevErrorBox"},
        {"components", json::array({Placed(ERROR_AREA),
                                    {{"type", "Image"}, {"color", ColorOf(ERROR_BACK)}, {"raycastTarget", false}}})},
        {"children", json::array({{{"name", "DevError"},
                                   {"components", json::array({Placed({12, 8, ERROR_AREA.w - 24, ERROR_AREA.h - 16}),
                                                               Label("", ERROR_FONT, WHITE, "UpperLeft")})}}})}};
    // Starts hidden; ShowError shows it whenever there is a text.
    if (GameObject* box = Build(w, error, gameObject())) {
        errorBox_ = box->Handle();
        if (GameObject* text = box->Find("DevError")) errorText_ = Handle<Text>(text->GetComponent<Text>());
        box->SetActive(false);
    }
    // The watch has to know the file before Update first advances it.
    watch_.Start(StageAssets::CurrentFile());
    layer->SetActive(shown_);
    FillList();
}

// Gives back null unless the object really has a Button, which is why callers use
// GetComponent<Button>() without testing it.
GameObject* DevOverlay::AddButton(GameObject& parent, const std::string& name, Rect rect, const std::string& label,
                                  Color color) {
    const json data = {{"name", name},
                       {"components", json::array({Placed(rect),
                                                   {{"type", "Image"}, {"color", ColorOf(color)}},
                                                   {{"type", "Button"}, {"targetGraphic", "."}}})},
                       {"children", json::array({{{"name", "Label"},
                                                  {"components", json::array({Filled(), Label(label, BUTTON_FONT, WHITE,
                                                                                              "MiddleCenter")})}}})}};
    GameObject* button = Build(world(), data, parent);
    return button != nullptr && button->GetComponent<Button>() != nullptr ? button : nullptr;
}

// Rebuilds the list from nothing whenever the page, the position or an entry's state changes.
void DevOverlay::FillList() {
    GameObject* list = list_.Get();
    const std::shared_ptr<const StageBuilder> stage = StageAssets::Current();
    if (list == nullptr || !stage) return;
    // Old buttons go before listOpen_ is tested, so closing the list is just a call with listOpen_
    // false.
    for (GameObject* child : list->Children()) world().Destroy(child);
    if (!listOpen_) return;
    const std::vector<std::string> entries = page_ == Page::Views   ? stage->ViewNames()
                                             : page_ == Page::Items ? stage->ItemIds()
                                                                    : stage->EventIds();
    // Paging past the end starts over: if a page held 18 of 40 entries, first_ would go 0, 18, 36,
    // and 54 would become 0. An empty list also ends at 0 and makes no button.
    if (first_ >= static_cast<int>(entries.size())) first_ = 0;
    // Columns have gaps only between them, while each row carries a gap below it. With six rows a
    // button is 348 / 6 - 6 = 52 high and rows start 58 apart.
    const float width = (LIST_AREA.w - (COLUMNS - 1) * GAP) / COLUMNS;
    const float height = LIST_AREA.h / ROWS - GAP;
    Handle<DevOverlay> self(this);
    for (int slot = 0; slot < COLUMNS * ROWS && first_ + slot < static_cast<int>(entries.size()); ++slot) {
        const std::string& entry = entries[static_cast<std::size_t>(first_ + slot)];
        const Rect rect{LIST_AREA.x + static_cast<float>(slot % COLUMNS) * (width + GAP),
                        LIST_AREA.y + static_cast<float>(slot / COLUMNS) * (height + GAP), width, height};
        // Done events and held items get the "on" colour; views have no such state.
        const bool on = page_ == Page::Events  ? EventCsv::GetCsv().IsDone(entry)
                        : page_ == Page::Items ? ItemCsv::GetCsv().GetById(entry) != nullptr
                                               : false;
        // A slash separates the names in an object path, so it may not stand in a name:
        // "Classroom1/Front" becomes "Entry_Classroom1_Front".
        std::string name = "Entry_" + entry;
        std::replace(name.begin(), name.end(), '/', '_');
        GameObject* button = AddButton(*list, name, rect, entry, on ? BUTTON_ON : BUTTON);
        if (button == nullptr) continue;
        // Page and entry are copied into the action, so a click means what the button showed when
        // it was made, whatever page_ holds later.
        const Page page = page_;
        button->GetComponent<Button>()->onClickActions.push_back([self, page, entry] {
            DevOverlay* overlay = self.Get();
            if (overlay == nullptr) return;
            if (page == Page::Views) overlay->JumpTo(entry);
            if (page == Page::Items) overlay->GiveItem(entry);
            if (page == Page::Events) overlay->ToggleEvent(entry);
        });
    }
}

// Hiding also stops the status and mark updates, but Update keeps watching the stage file.
void DevOverlay::Toggle() {
    shown_ = !shown_;
    if (GameObject* layer = layer_.Get()) layer->SetActive(shown_);
}

void DevOverlay::ShowPage(Page page) {
    // Must come before page_ is set, as it compares with the old page. With Items open, a touch on
    // Items closes the list and one on Views switches to it; with the list closed, either one
    // opens it.
    listOpen_ = !(listOpen_ && page_ == page);
    page_ = page;
    first_ = 0;
    FillList();
}

// May step past the last entry; FillList brings first_ back to 0 then.
void DevOverlay::NextEntries() {
    if (!listOpen_) return;
    first_ += COLUMNS * ROWS;
    FillList();
}

void DevOverlay::JumpTo(const std::string& roomAndView) {
    ViewController* views = ViewController::Instance();
    GameObject* object = world().FindPath(StageBuilder::ViewPath(roomAndView));
    BaseView* view = object != nullptr ? object->GetComponent<BaseView>() : nullptr;
    // An unknown view changes nothing: the list is closed only after the view has been found.
    if (views == nullptr || view == nullptr) return;
    listOpen_ = false;
    FillList();
    BaseView* current = views->CurrentView.Get();
    // Only a jump from a close-up to a wall needs this; a jump to a close-up, or from wall to
    // wall, goes straight to OpenView.
    if (current != nullptr && current->ViewType == ViewType::Spot && view->ViewType == ViewType::Main) {
        // Back to a wall: the close-ups in between are closed at once.
        views->CloseAllViews();
        // The close-up just closed must not remain the current view when OpenView runs.
        views->CurrentView = Handle<BaseView>();
    }
    // A close-up opens with its effect, as a touch opens it: the effect shows its picture and backdrop.
    views->OpenView(view, view->ViewType == ViewType::Spot);
}

// The scene keeps running, unlike after ToggleEvent; only the list is refilled, so that the entry
// takes its "on" colour.
void DevOverlay::GiveItem(const std::string& id) {
    ItemController* items = ItemController::Instance();
    const std::shared_ptr<const StageBuilder> stage = StageAssets::Current();
    if (items == nullptr || !stage) return;
    Item item;
    item.Id = id;
    item.Name = stage->ItemName(id);
    items->GetItem(item, false);
    FillList();
}

void DevOverlay::ToggleEvent(const std::string& id) {
    EventCsv& events = EventCsv::GetCsv();
    if (events.IsDone(id)) {
        // Only this row is changed: events that require it keep their own flags.
        if (Event* row = events.GetEvent(id)) row->IsDone = false;
    } else {
        events.Done(id);
    }
    // The scene is loaded again so that it starts from the changed table, at the wall in play.
    Reload();
}

// The tables must be emptied before RebuildAt, which saves first: that way the empty state is what
// gets stored. The empty name asks for no particular wall, and the settings are left as they are.
void DevOverlay::ResetStage() {
    EventCsv::GetCsv().ResetData();
    ItemCsv::GetCsv().DeleteAll();
    KeptStateCsv::GetCsv().DeleteAll();
    RebuildAt("");
}

void DevOverlay::Reload() { RebuildAt(WallInPlay()); }

void DevOverlay::SaveTables() {
    ProgressSave::Save();  // the event and item tables together, as the game saves them
    SettingsCsv::GetCsv().SaveQueued();
    // Flushing comes last so that it covers both saves above.
    Storage::Flush();
}

// Saving comes first, so the new scene cannot start from older tables. The wall and the flag are
// set before LoadScene, so they are in place whenever the new scene is made.
void DevOverlay::RebuildAt(const std::string& wall) {
    SaveTables();
    StageAssets::StartAt(wall);
    TheSwitches().reloading = true;
    world().LoadScene(world().SceneName());
}

// The new file is read into a candidate and checked in full before anything of the running stage
// changes. A file that cannot be read or has a problem ends in the error box, and play goes on
// with the old stage.
void DevOverlay::ReloadStageFile() {
    const std::shared_ptr<const StageBuilder> running = StageAssets::Current();
    const std::filesystem::path file = StageAssets::CurrentFile();
    if (!running || file.empty()) return;
    // A reference into the running stage, valid because `running` holds that stage until the
    // method returns.
    const std::string& name = running->Problems().File();
    std::string why;
    const std::optional<std::string> text = ReadRegularFile(file, StageAssets::MAX_STAGE_BYTES, why);
    if (!text) {
        ShowError(name + ": cannot be read (" + why + "); the running stage is kept");
        return;
    }
    const StageBuilder candidate(*text, name);
    const std::vector<StageProblem>& problems = candidate.Problems().All();
    // A single problem is enough to refuse the file, even if it could be read.
    if (!candidate.Readable() || !problems.empty()) {
        std::string shown = name + " has " + std::to_string(problems.size()) + " problem" +
                            (problems.size() == 1 ? "" : "s") + "; the running stage is kept:";
        // Eight problems give six lines and then "..."; a problem without a line number is shown
        // by its description alone.
        for (std::size_t i = 0; i < problems.size() && i < ERROR_LINES; ++i) {
            shown += "\n" + (problems[i].line > 0 ? "line " + std::to_string(problems[i].line) + ": " : std::string()) +
                     problems[i].Describe();
        }
        if (problems.size() > ERROR_LINES) shown += "\n...";
        ShowError(shown);
        return;
    }
    // Clears what an earlier failed attempt left in the box.
    ShowError("");
    // The event rows must follow the new ids and be saved before CsvCache::Reset below, because
    // the tables are read back from what was saved.
    CarryEventRows(candidate.EventIds());
    SaveTables();
    const std::vector<std::string> walls = candidate.MainViewNames();
    // Taken from the views still running, before the scene is replaced.
    const std::string wall = WallInPlay();
    StageAssets::Reread();
    CsvCache::Reset();  // the hint table is the new file's; the others are read back as saved
    // The wall in play, unless the new file has no such wall.
    RebuildAt(std::find(walls.begin(), walls.end(), wall) != walls.end() ? wall : "");
}

// An empty text hides the box. error_ is set even if the box could not be built, so the Error
// field still tells the state.
void DevOverlay::ShowError(const std::string& text) {
    error_ = text;
    if (Text* shown = errorText_.Get()) shown->text = text;
    if (GameObject* box = errorBox_.Get()) box->SetActive(!text.empty());
}

// Walks back from close-up to close-up until a view that is not one: from a drawer opened out of a
// desk opened out of a wall, it gives the wall. Without a current view, or if the chain ends
// early, the result is "", which RebuildAt takes as no particular wall.
std::string DevOverlay::WallInPlay() const {
    const ViewController* views = ViewController::Instance();
    const BaseView* view = views != nullptr ? views->CurrentView.Get() : nullptr;
    while (view != nullptr && view->ViewType == ViewType::Spot) view = view->PreviousView.Get();
    return view != nullptr ? RoomAndView(*view) : "";
}

std::vector<DevOverlay::Mark> DevOverlay::Marks() const {
    std::vector<Mark> marks;
    const ViewController* views = ViewController::Instance();
    const BaseView* view = views != nullptr ? views->CurrentView.Get() : nullptr;
    const GameObject* container = view != nullptr ? view->_eventObjects.Get() : nullptr;
    if (container == nullptr) return marks;
    // Gathered once for the whole world, then tested against each spot: listeners refer to their
    // spots by handle and need not lie in this view.
    const std::vector<EventPoint*> points = world().FindAll<EventPoint>();
    const std::vector<EventViewTransition*> links = world().FindAll<EventViewTransition>();
    const std::string inView = RoomAndView(*view);
    // For "Classroom1/Front" the slash is at 10, so 11 characters are kept. Without a slash, npos
    // + 1 wraps to 0 and `room` is empty, which leaves the names below uncut.
    const std::string room = inView.substr(0, inView.find('/') + 1);  // "Classroom1/"
    for (const EventObject* spot : container->GetComponentsInChildren<EventObject>(Inactive::Exclude)) {
        const Collider2D* collider = spot->gameObject().GetComponent<Collider2D>();
        // A spot is marked only if it can take a touch now: both it and its collider must be
        // active and enabled.
        if (collider == nullptr || !collider->IsActiveAndEnabled() || !spot->IsActiveAndEnabled()) continue;
        Mark mark{spot, RectTransform::RectOf(spot->gameObject()), spot->gameObject().name, PLAIN};
        for (const EventViewTransition* link : links) {
            if (!Listens(*link, *spot)) continue;
            const BaseView* target = link->TargetView.Get();
            if (target == nullptr) continue;
            // A view of the same room by its own name, another room's as room/view.
            std::string opened = RoomAndView(*target);
            // In Classroom1 the view "Classroom1/Desk" is shown as "Desk", while a view of another
            // room keeps its room.
            if (opened.starts_with(room)) opened.erase(0, room.size());
            mark.label += "\nopens " + opened;
        }
        // The label lists the state of every event point on the spot, but the outline takes the
        // colour of the first one found. A spot without any keeps PLAIN.
        bool first = true;
        for (const EventPoint* point : points) {
            if (!Listens(*point, *spot)) continue;
            const auto [state, color] = StateOf(*point);
            mark.label += "\n" + state;
            if (first) mark.color = color;
            first = false;
        }
        marks.push_back(std::move(mark));
    }
    return marks;
}

// Puts each label on one line: "Desk", "opens Drawer" and "e1031 done" become "Desk: opens Drawer
// e1031 done". The colon goes before the first space, so a label that is only a name without
// spaces gets none.
std::vector<std::string> DevOverlay::SpotLabels() const {
    std::vector<std::string> labels;
    for (const Mark& mark : Marks()) {
        std::string line = mark.label;
        std::replace(line.begin(), line.end(), '\n', ' ');
        const std::size_t space = line.find(' ');
        if (space != std::string::npos) line.insert(space, ":");
        labels.push_back(line);
    }
    return labels;
}

// Lines for the locks and the input appear only while their controllers exist, so the text may
// have one, two or three lines.
std::string DevOverlay::StatusText() const {
    const ViewController* views = ViewController::Instance();
    const BaseView* view = views != nullptr ? views->CurrentView.Get() : nullptr;
    std::string text = "view " + (view != nullptr ? RoomAndView(*view) : std::string("none"));
    if (const GameController* game = GameController::Instance()) {
        text += "\nlocks: disabled " + MaskNames(GameController::EffectiveMask(game->DisableInterfaceViewsDictionary)) +
                ", hidden " + MaskNames(GameController::EffectiveMask(game->InactiveInterfaceViewsDictionary));
    }
    if (const GameManager* manager = GameManager::Instance()) {
        const std::vector<std::string> holders = manager->PlayerInputHolders();
        text += std::string("\ninput ") + (manager->EnablePlayerInput ? "on" : "off") +
                (holders.empty() ? "" : ", held by " + Joined(holders, ", "));
    }
    return text;
}

void DevOverlay::DrawMarks(const std::vector<Mark>& marks) {
    GameObject* layer = marks_.Get();
    if (layer == nullptr) return;
    // All marks are replaced together; Update calls this only when something about them has
    // changed.
    for (GameObject* child : layer->Children()) world().Destroy(child);
    for (const Mark& mark : marks) {
        // At most half of each side, so that opposite edges cannot overlap: a spot 6 wide and 40
        // high gets edges 3 wide.
        const float w = std::min({MARK_LINE, mark.rect.w * 0.5f, mark.rect.h * 0.5f});
        json sides = json::array();
        // Anchors of the four edges in the order top, bottom, left, right. Each stretches along
        // its side with a size difference of 0 and is `w` thick across it.
        const std::pair<json, json> edges[] = {{{0, 0}, {1, 0}}, {{0, 1}, {1, 1}}, {{0, 0}, {0, 1}}, {{1, 0}, {1, 1}}};
        for (int i = 0; i < 4; ++i) {
            const bool horizontal = i < 2;
            // The pivot sits on the spot's border, so each bar grows inwards and the outline stays
            // within the spot's rectangle.
            const json pivot = horizontal ? json{0.5f, i == 0 ? 0 : 1} : json{i == 2 ? 0 : 1, 0.5f};
            sides.push_back(
                {{"name", "Side"},
                 {"components",
                  json::array({{{"type", "RectTransform"},
                                {"anchorMin", edges[i].first},
                                {"anchorMax", edges[i].second},
                                {"pivot", pivot},
                                {"sizeDelta", horizontal ? json{0, w} : json{w, 0}}},
                               {{"type", "Image"}, {"color", ColorOf(mark.color)}, {"raycastTarget", false}}})}});
        }
        // Counts the line breaks plus one, which sets the backing's height: three lines give 3 *
        // 30 * 1.3 + 4 = 121. The backing starts `w` inside the corner and is 2 * w narrower than
        // the spot, which keeps it off the outline.
        const float lines = static_cast<float>(std::count(mark.label.begin(), mark.label.end(), '\n') + 1);
        const std::string& name = mark.spot->gameObject().name;
        sides.push_back(
            {{"name", "MarkBack_" + name},
             {"components", json::array({{{"type", "RectTransform"},
                                          {"anchorMin", {0, 0}},
                                          {"anchorMax", {1, 0}},
                                          {"pivot", {0, 0}},
                                          {"anchoredPosition", {w, w}},
                                          {"sizeDelta", {-2 * w, lines * MARK_FONT * 1.3f + 4}}},
                                         {{"type", "Image"}, {"color", ColorOf(PANEL)}, {"raycastTarget", false}}})},
             {"children", json::array({{{"name", "MarkLabel_" + name},
                                        {"components", json::array({Filled(), Label(mark.label, MARK_FONT, mark.color,
                                                                                    "UpperLeft")})}}})}});
        // Edges and label are children of one object, so destroying that object in the next
        // drawing removes the whole mark.
        Build(world(),
              {{"name", "Mark_" + name}, {"components", json::array({Placed(mark.rect)})}, {"children", sides}},
              *layer);
    }
}

void DevOverlay::Update() {
    // Comes before the test of shown_, so an edited stage file is taken up even while the overlay
    // is hidden. The return skips the marks, since a scene load may just have been asked for.
    if (watch_.Advance(world().DeltaTime()) == StageWatch::Change::Stage) {
        ReloadStageFile();
        return;
    }
    if (!shown_) return;
    if (Text* status = status_.Get()) {
        const std::string text = StatusText();
        if (status->text != text) status->text = text;
    }
    const std::vector<Mark> marks = Marks();
    // The key joins each mark's label and rectangle, so a moved spot or a changed state forces a
    // new drawing and an unchanged frame builds no objects. The colour is left out because it
    // follows from the state written in the label.
    std::string key;
    for (const Mark& mark : marks) {
        key += mark.label + "@" + std::to_string(mark.rect.x) + "," + std::to_string(mark.rect.y) + "," +
               std::to_string(mark.rect.w) + "," + std::to_string(mark.rect.h) + ";";
    }
    if (key == marksKey_) return;
    marksKey_ = key;
    DrawMarks(marks);
}

// False leaves any other command to the rest of the game; true tells that this one was used.
bool DevOverlay::OnKeyCommand(KeyCommand command) {
    if (command != KeyCommand::Developer) return false;
    Toggle();
    return true;
}

}  // namespace kagi
