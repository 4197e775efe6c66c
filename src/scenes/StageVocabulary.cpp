/*
 * Holds the one table of what a stage file may contain, and answers lookups in it. MakeRecords
 * builds the records through small helpers that each fill one form of field; Records() keeps the
 * result for the whole run, and Record() and Find() search it by name. StageReader::Check follows
 * it to accept, reject or descend into values, while StageReference prints it as Markdown and JSON
 * Schema. A record refers to another by name, as text, so the names have to match entries of the
 * table.
 */
#include "scenes/StageVocabulary.h"

#include <cassert>
#include <utility>

#include "engine/scene/Enum.h"
#include "events/EventEffectType.h"
#include "events/EventResult.h"
#include "events/EventType.h"
#include "stage/DialTurn.h"

namespace kagi {
namespace {

using K = StageFieldKind;

// Takes the choices from the enum's own name table, so a name added to EventType, EventResult,
// EventEffectType or DialTurn is accepted in stage files and appears in the schema with no change
// here. The names are copied into strings, as a field keeps its choices as owned text.
template <NamedEnum E>
std::vector<std::string> NamesOf() {
    std::vector<std::string> names;
    for (const auto& [name, value] : EnumTraits<E>::Names()) names.emplace_back(name);
    return names;
}

// The values are positional: name, kind, fallback, description, choices, record, required. Several
// are plain texts, so swapping two of them compiles and only shows up as wrong reference text or a
// failed lookup. A record that lacks such a field is dropped whole by StageReader::Check: a view
// without a picture leaves its room's list, and the other views stay.
StageField Req(std::string name, K kind, std::string description) {
    return {std::move(name), kind, "", std::move(description), {}, "", true};
}
// The fallback is only words for the reference and the schema's description; StageReader::Check
// does not write it into a record. The code that reads the field supplies the real default, so the
// two have to be kept alike: spot says "true" here, and StageValues::HasSpot passes true for an
// absent spot.
StageField Opt(std::string name, K kind, std::string fallback, std::string description) {
    return {std::move(name), kind, std::move(fallback), std::move(description), {}, "", false};
}
// A choice is compared whole and with case, so "main" passes for a view's kind and "Main" does
// not. As the field is not required, a value outside the list costs only the field and the record
// stays. An empty fallback means that the reference shows no default.
StageField Choice(std::string name, std::vector<std::string> choices, std::string fallback, std::string description) {
    return {std::move(name), K::Choice, std::move(fallback), std::move(description), std::move(choices), "", false};
}
// For kinds Record and Records: the third argument names the record that the value, or each
// element of it, is checked against. It may differ from the field's name, as in "views", whose
// elements are of record "view". A name with no entry in the table would trip the assert in
// StageVocabulary::Record.
StageField Sub(std::string name, K kind, std::string record, std::string description) {
    return {std::move(name), kind, "", std::move(description), {}, std::move(record), false};
}

// Wraps the result of another helper, so kind and default stay as given. Both bounds are allowed:
// rotate takes -360 and 360, while 361 is reported and left out. It suits number kinds only,
// because the reader turns the value, or each element of a list, into a double; a riddle's start
// is such a list.
StageField Ranged(StageField field, double min, double max) {
    field.ranged = true;
    field.min = min;
    field.max = max;
    return field;
}

// Feeds the choices of a thing's kind from the painter's table, in the same order. It runs while
// Records() is still building its static list, so ThingKinds() must not call Records() or Record()
// in turn: entering that initialisation again is undefined.
std::vector<std::string> ThingKindNames() {
    std::vector<std::string> names;
    for (const auto& [name, what] : StageVocabulary::ThingKinds()) names.push_back(name);
    return names;
}

// Each entry is a record's name, its description and its fields. The order has weight: the
// reference prints sections and table rows in it, and the first entry is the one Record() falls
// back to. Adding a field here makes the reader keep it and the schema allow it, but has no effect
// in the game until some code reads it. Renaming one makes files with the old name lose that
// value, with a problem for each place, and a renamed record needs the same change in each Sub
// that points to it.
std::vector<StageRecord> MakeRecords() {
    // A field name has meaning only inside its record: "dark" is an object in a room and true or
    // false in a view, and "start" is a text in the stage and a list of numbers in a riddle. The
    // reader descends along the Sub fields, for example stage, rooms, views, things, label, and no
    // record leads back to itself, so the depth of its recursion is bounded by this table.
    return {
        {"stage",
         "A stage: its rooms, items, riddles and events, and the texts of its title and ending.",
         {Opt("$schema", K::Text, "", "the JSON Schema the file is written against (for an editor's completion)"),
          Sub("title", K::Record, "title", "the title screen's texts"),
          Sub("ending", K::Record, "ending", "the ending screen's texts"),
          Opt("music", K::Text, "bgm_main", "the clip played in the rooms (Audio/<music>.wav)"),
          Req("start", K::Text, "the view the game opens on, as room/view (\"Classroom1/Front\")"),
          Sub("rooms", K::Records, "room", "the rooms, each a set of views"),
          Sub("riddles", K::Records, "riddle", "the riddles: dials set by touches until they show the answer"),
          Sub("states", K::Records, "state", "objects that open and close or switch on and off"),
          Sub("items", K::Records, "item", "everything the player can hold"),
          Sub("events", K::Records, "event", "what touches and items do, in the order the hint button follows"),
          Sub("parts", K::Records, "part",
              "pictures the game places itself (dial faces, riddle parts), for the painter"),
          Opt("painting", K::Free, "",
              "facts the art tools draw from (a timetable, a picture order); the game does not read it")}},
        {"title",
         "The title screen's texts.",
         {Opt("name", K::Text, "", "the stage's name, large"), Opt("subtitle", K::Text, "", "the line under the name"),
          Opt("notice", K::Text, "", "the note across the top of the screen (\\n breaks a line)")}},
        {"ending",
         "The ending screen's texts.",
         {Opt("headline", K::Text, "", "the large line (\"脱出成功！\")"),
          Opt("message", K::Text, "", "the lines under it (\\n breaks a line)")}},
        {"room",
         "A room: a set of views, its walls linked left and right.",
         {Req("name", K::Text, "the room's name (the parent object of its views)"),
          Sub("dark", K::Record, "dark", "the wash laid over the views marked dark while the room's light is off"),
          Sub("views", K::Records, "view", "the walls (kind main) and the close-ups of the room")}},
        {"dark",
         "The colours of a room's dark wash.",
         {Opt("wall", K::Text, "#1a266080", "the wash over a wall (#rrggbbaa)"),
          Opt("closeup", K::Text, "#1a266059", "the wash over a close-up (#rrggbbaa)")}},
        {"view",
         "One view of a room: a wall (2700 x 1300, scrolls in three steps) or a close-up (1080 x 1300).",
         {Req("name", K::Text, "the view's name, unique in its room"),
          Choice("kind", {"main", "closeup"}, "closeup",
                 "main: a wall that scrolls; closeup: a close-up with a back button"),
          Opt("shown", K::Text, "", "the name shown in the top bar"),
          Req("picture", K::Text, "its picture (Sprites/<room>/<view> is the file assets/Sprites/<room>/<view>.png)"),
          Opt("mood", K::Text, "", "the light and mood the painter gives the picture"),
          Opt("left", K::Text, "", "a wall: the view of the same room the left button turns to"),
          Opt("right", K::Text, "", "a wall: the view of the same room the right button turns to"),
          Opt("back", K::Text, "", "a wall: the view (room/view) its back button leads to; none: no back button"),
          Opt("backSign", K::Text, "",
              "a wall with back: the words of the sign its back button shows in place of the arrow (the way to another "
              "room, 「1組へ」); none: the arrow"),
          Opt("dark", K::Bool, "false", "laid under the room's dark wash while its light is off"),
          Sub("things", K::Records, "thing", "what the view shows, in drawing order")}},
        {"thing",
         "Something in a view: painted into its picture, drawn on its own, or a place to touch.",
         {Req("name", K::Text, "its name, unique in the stage (events and riddles name it)"),
          Choice("kind", ThingKindNames(), "", "what the painter draws"),
          Req("rect", K::Rect, "where it lies in the view's picture: [x, y, width, height], top-left origin, y down"),
          Opt("note", K::Text, "", "what it must show, for the painter (texts in 「」 written exactly)"),
          Choice("layer", {"picture", "decor", "sprite", "touch"}, "picture",
                 "picture: painted into the view; decor: painted, never touched; sprite: a picture of its own laid "
                 "over the view; touch: a touch area only, nothing drawn"),
          Opt("sprite", K::Text, "", "a sprite's picture (Sprites/...)"),
          Opt("spot", K::Bool, "true", "the game puts a hot spot on it (decor never)"),
          Opt("keepAspect", K::Bool, "",
              "a sprite keeps its picture's aspect; default: unless it lies in its view's folder"),
          Opt("key", K::Text, "Tap",
              "the kind of touch its hot spot sends (\"Tap\", \"UseItem\", \"left\", \"open\", \"on\", ...)"),
          Ranged(Opt("index", K::Int, "0", "which dial, block or state its hot spot drives"), 0, 999),
          Opt("active", K::Bool, "true", "shown at the start; false: hidden until a state or switch shows it"),
          Opt("opens", K::Text, "", "touching it opens this view (room/view)"),
          Opt("says", K::Texts, "", "touching it shows these pages of text"),
          Opt("saysWith", K::Text, "", "with says: only while this item is selected"),
          Opt("follows", K::Text, "", "shown (or hidden, onDone) once this event is done"),
          Choice("onDone", {"Show", "Hide"}, "Show", "with follows: what the event being done does to it"),
          Opt("drawnIn", K::Names, "",
              "with follows: the other views (room/view) that draw what it changes (a close-up's "
              "open box on its wall); the content check wants a thing in each following the "
              "same event; none: not checked"),
          Ranged(Opt("rotate", K::Number, "", "turns about its centre by this many degrees a frame"), -360, 360),
          Sub("label", K::Record, "label", "a text written over it")}},
        {"label",
         "A text written over a thing.",
         {Req("text", K::Text, "the text"), Ranged(Opt("size", K::Int, "48", "font size in canvas units"), 1, 400),
          Opt("color", K::Text, "#2b241d", "its colour (#rrggbb)")}},
        {"riddle",
         "A riddle: dials (things of one view) the player sets until they show the answer.",
         {Req("name", K::Text, "its name (an event of type Riddle names it)"),
          Choice("kind",
                 {"EventRiddleTextValue", "EventRiddleSpriteValue", "Classroom1RiddleBookshelf",
                  "Classroom1RiddleBalls", "Classroom1RiddleCabinet", "Classroom2RiddleRansel"},
                 "", "the riddle's script: characters, pictures, turning arrows, balls, kanji numerals, flip blocks"),
          Req("dials", K::Names, "its dials, things of one view, in dial order"),
          Ranged(Opt("start", K::Ints, "all 0", "each dial's value at the start"), 0, 999),
          Opt("answer", K::Text, "", "the values that solve it, one character per dial (digits for picture dials)"),
          Opt("answers", K::Texts, "", "Classroom1RiddleCabinet: the patterns that solve it, one per row"),
          Choice("values", {"Alphabet", "Number", "Original"}, "Number",
                 "EventRiddleTextValue: the characters its dials turn through"),
          Opt("characters", K::Text, "", "values Original: the characters, in dial-value order"),
          Opt("face", K::Text, "", "EventRiddleTextValue: the picture under each dial's character"),
          Choice("turn", NamesOf<DialTurn>(), "OneWay",
                 "EventRiddleTextValue, EventRiddleSpriteValue: how a touch turns a dial: OneWay always on; "
                 "LowerHalfBack on from the upper half of the dial, back from the lower half"),
          Opt("pictures", K::Names, "", "EventRiddleSpriteValue, Classroom1RiddleBalls: the pictures, in value order"),
          Opt("colours", K::Names, "", "Classroom1RiddleBalls: the lower row's colours, in value order"),
          Opt("inside", K::Text, "", "lays the riddle inside this thing (it is shown with it)"),
          Opt("block", K::Text, "", "Classroom2RiddleRansel: the picture of a block"),
          Opt("requires", K::Names, "", "Classroom2RiddleRansel: events that must be done before a block flips")}},
        {"state",
         "Objects that open and close, or switch on and off, with their touches.",
         {Req("name", K::Text, "its name"),
          Choice("type", {"EventStatePattern1", "EventStatePattern2", "EventSwitch"}, "",
                 "two doors opened one at a time; one thing opened and shut; a switch showing its targets while on"),
          Req("members", K::Names, "the things it holds (of one view)"),
          Opt("SoundName", K::Text, "", "the clip played on a change"),
          Opt("LeftObjects", K::Names, "", "EventStatePattern1: shown while the left side is open"),
          Opt("RightObjects", K::Names, "", "EventStatePattern1: shown while the right side is open"),
          Opt("OpenObjects", K::Names, "", "EventStatePattern2: shown while open"),
          Opt("CloseObjects", K::Names, "", "EventStatePattern2: shown while shut"),
          Opt("TargetObjects", K::Names, "", "EventSwitch: shown while on (any things of the stage)"),
          Choice("SwitchState", {"On", "Off"}, "Off", "EventSwitch: its state at the start"),
          Opt("KeepState", K::Bool, "false",
              "EventSwitch: the state the player leaves it in is saved with the progress and kept after Continue"),
          Opt("EventObjects", K::Names, "", "the members whose touches it takes")}},
        {"item",
         "Something the player can hold. Its close-up is Sprites/Items/<id>, its icon Sprites/Items/<id>_icon.",
         {Req("id", K::Text, "its id (\"i1001\"): the item table's key"), Req("name", K::Text, "its name"),
          Opt("description", K::Text, "",
              "one line about it, under its name in the close-up (\"のりでしっかり閉じてある。\")"),
          Opt("look", K::Text, "", "what it looks like, for the painter"),
          Opt("pictures", K::Names, "<id>", "its pictures under Sprites/Items, for the painter"),
          Sub("script", K::Record, "itemScript", "a close-up with a script of its own")}},
        {"itemScript",
         "An item whose close-up has a script of its own.",
         {Choice("name", {"i1013", "i1014"}, "",
                 "the script: i1013 turns between looks, i1014 changes its ink's colour"),
          Sub("looks", K::Records, "look", "i1013: its looks, in state order, with the label of each state's button"),
          Opt("Colors", K::Names, "", "i1014: the ink's colours in turn (#rrggbb)"),
          Opt("ink", K::Text, "", "i1014: the ink's picture, tinted")}},
        {"look",
         "One look of an item that turns between looks.",
         {Req("picture", K::Text, "the picture"), Req("label", K::Text, "the label of its button")}},
        {"event",
         "An event: what completes it, what it gives, and the hint for it.",
         {Req("id", K::Text, "its id (\"e1001\"): its row in the event and hint tables"),
          Choice("type", NamesOf<EventType>(), "Tap", "EventType: what completes it"),
          Opt("spots", K::Names, "", "the things whose touches it takes"),
          Opt("riddle", K::Text, "", "type Riddle: the riddle whose solving completes it"),
          Opt("requires", K::Names, "", "events that must be done before a touch counts"),
          Opt("uses", K::Text, "", "types UseItem, Original: the item that must be selected"),
          Opt("keepsItem", K::Bool, "false", "with uses: the item stays in the bar"),
          Sub("combines", K::Record, "combination", "types UseItemOneWay, UseItemTwoWay: the items combined"),
          Opt("tapsItem", K::Text, "", "type TapItem: the item whose close-up is tapped"),
          Opt("gives", K::Text, "", "the item it gives (result GetItem)"),
          Opt("text", K::Texts, "", "the pages of text it shows (result Text)"),
          Opt("doneText", K::Texts, "",
              "result GetItem: the pages shown as it is done (\"カチャリ。\\n錠が開いた！\"), "
              "then the item's close-up with its arrival line; none: the close-up opens at once"),
          Opt("refused", K::Texts, "",
              "types UseItem, Original: the pages shown when its item is not the one selected "
              "(\"鍵がかかっている。\"), and for UseItem also before the events it requires are done; "
              "type Tap: the pages a touch shows once it is done; none: such a touch shows nothing"),
          Opt("refusedItem", K::Texts, "",
              "with refused: the pages shown instead when another item is selected "
              "(\"これでは開かないようだ。\"); none: refused, whatever is selected"),
          Choice("result", NamesOf<EventResult>(), "GetItem with gives, Text with text, else None",
                 "EventResult: what it delivers when done"),
          Choice("effect", NamesOf<EventEffectType>(), "None", "EventDoneEffect: what frames its completion"),
          Opt("sound", K::Text, "", "a clip played when done"),
          Sub("script", K::Record, "eventScript", "a stage script that completes it (type Original)"),
          Opt("related", K::Names, "", "events marked done with it (those that only lead to its clue)"),
          Opt("hint", K::Text, "", "the hint for it, a nudge (\\n breaks a line)"),
          Opt("hint2", K::Text, "",
              "the second hint, offered once the nudge is open: how it is done (\\n breaks a line); "
              "none: the nudge is the only hint")}},
        {"combination",
         "The items an item-on-item event combines.",
         {Opt("selected", K::Text, "", "UseItemOneWay: the item selected"),
          Opt("target", K::Text, "", "UseItemOneWay: the item whose close-up is tapped"),
          Opt("deleteSelected", K::Bool, "false", "UseItemOneWay: the selected item goes"),
          Opt("deleteTarget", K::Bool, "false", "UseItemOneWay: the tapped item goes"),
          Opt("items", K::Names, "", "UseItemTwoWay: the two items, either on the other"),
          Opt("deleteItem1", K::Bool, "false", "UseItemTwoWay: the first item goes"),
          Opt("deleteItem2", K::Bool, "", "UseItemTwoWay: the second item goes")}},
        {"eventScript",
         "A stage script that completes an event.",
         {Choice("name", {"e1030", "e1035"}, "",
                 "e1030: the pointer fetches the tag; e1035: the door opens once both sockets are filled"),
          Opt("EventPointSetItem1", K::Text, "", "e1035: the event of the first socket"),
          Opt("EventPointSetItem2", K::Text, "", "e1035: the event of the second socket")}},
        {"part",
         "A picture the game places itself, for the painter.",
         {Req("picture", K::Text, "the picture"), Req("size", K::Size, "its size in pixels"),
          Opt("note", K::Text, "", "what it shows")}},
    };
}

}  // namespace

// Serves both the reader's message ("must be from 0 to 999, not 1000") and the range column of the
// reference, where the empty text leaves the cell blank.
std::string StageField::RangeText() const {
    if (!ranged) return "";
    auto number = [](double v) {
        // std::to_string gives six decimals, so 360 comes as "360.000000". Cutting the trailing
        // zeros stops at the point and leaves "360.", and the point goes next. The point is what
        // protects the zero of 360 itself; a text without decimals would be cut to "36". 0 ends as
        // "0" and 0.5 as "0.5".
        std::string text = std::to_string(v);
        text.erase(text.find_last_not_of('0') + 1);
        if (!text.empty() && text.back() == '.') text.pop_back();
        return text;
    };
    return "from " + number(min) + " to " + number(max);
}

// Null means that the record has no such field, which the reader reports as unknown, so callers
// test before use. The pointer leads into this record's own list and is good as long as the record
// is; for records out of StageVocabulary::Records() that is the rest of the run.
const StageField* StageRecord::Find(std::string_view field) const {
    for (const StageField& f : fields) {
        if (f.name == field) return &f;
    }
    return nullptr;
}

// Built on the first call and not at program start, so it does not depend on the order in which
// other files' statics are set up. C++ makes the initialisation run once even with several
// threads. The list is const afterwards, so references to its records and fields stay good once
// handed out.
const std::vector<StageRecord>& StageVocabulary::Records() {
    static const std::vector<StageRecord> records = MakeRecords();
    return records;
}

// A plain search by exact name. Here the names come from the code ("stage", or the record of a Sub
// field), not from the stage file, so a miss is a mistake in the program and not in the data.
const StageRecord& StageVocabulary::Record(std::string_view name) {
    for (const StageRecord& r : Records()) {
        if (r.name == name) return r;
    }
    // With NDEBUG the assert is gone and the first record, stage, is returned, so the reference
    // still refers to something. This relies on the table not being empty.
    assert(false && "no such stage record");
    return Records().front();
}

// The words are for people; the JSON Schema has its own mapping in FieldSchema, and the reader has
// one in KindFault, so a new kind needs a case in all three. KindCell words Choice, Record and
// Records itself, with the choices or a link, and asks here for the rest.
std::string StageVocabulary::KindName(const StageField& field) {
    switch (field.kind) {
        case K::Text: return "text";
        case K::Texts: return "list of texts";
        case K::Names: return "list of names";
        case K::Bool: return "true or false";
        case K::Int: return "whole number";
        case K::Ints: return "list of whole numbers";
        case K::Number: return "number";
        case K::Rect: return "[x, y, width, height]";
        case K::Size: return "[width, height]";
        case K::Choice: return "one of a list";
        case K::Record: return field.record;
        case K::Records: return "list of " + field.record;
        case K::Free: return "anything";
    }
    return "?";
}

// The first text is the value accepted as a thing's kind, the second what the painter draws for
// it, as the reference's last table shows. A pair added here is accepted, listed in the schema and
// printed with no further change. If one is removed, a thing that uses it is reported and loses
// its kind but stays in its view, since the field is not required. As a vector the list keeps this
// order in the table. KindCell recognises the thing kinds by there being more than 12.
const std::vector<std::pair<std::string, std::string>>& StageVocabulary::ThingKinds() {
    static const std::vector<std::pair<std::string, std::string>> kinds = {
        {"wall", "the room's walls, floor and ceiling (background)"},
        {"blackboard", "a green classroom blackboard with a chalk tray"},
        {"writing", "chalk or pen writing (the note gives the words)"},
        {"window", "classroom windows with sky and curtains"},
        {"clock", "a round wall clock"},
        {"locker", "cubby lockers of the back wall"},
        {"cleaning_locker", "a tall grey steel cleaning locker"},
        {"door", "a wooden sliding classroom door"},
        {"teacher_desk", "the teacher's desk (教卓)"},
        {"desk", "a pupil's desk with chair"},
        {"desk_inside", "the dark space inside a desk"},
        {"drawer", "a drawer front"},
        {"bookshelf", "a low bookshelf of the class library"},
        {"cabinet", "a wooden cabinet with two doors"},
        {"cabinet_door", "one door of the cabinet (closed)"},
        {"cabinet_inside", "the inside of the cabinet behind an open door"},
        {"board", "a cork notice board or message board"},
        {"poster", "a paper poster on the wall"},
        {"paper", "a sheet of paper, a note, a tag or plate"},
        {"timetable", "the class timetable"},
        {"ransel", "a red school bag (ランドセル)"},
        {"switch", "a light switch plate"},
        {"fan", "a wall fan"},
        {"basket", "a wire basket of balls"},
        {"box", "a small wooden box with a lock"},
        {"dial", "one dial of a lock (face only; the game writes the character)"},
        {"picture_dial", "one dial of a picture lock (frame only; the game shows the picture)"},
        {"arrow", "an arrow figure on the shelf (the game turns it)"},
        {"ball", "one ball of the ball riddle (the game shows its look)"},
        {"block", "one block of the bag's lid (the game flips it)"},
        {"socket", "a hollow in a door to set something in"},
        {"gap", "a dark gap (under a desk or lockers)"},
        {"aquarium", "a small goldfish tank"},
        {"item", "an item lying in the room (its icon picture)"},
        {"overlay", "a changed look laid over the picture (open door, lit sheet)"},
    };
    return kinds;
}

}  // namespace kagi
