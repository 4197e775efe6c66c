// The stage file: the bundled stages read without a single problem, and each
// kind of mistake an author makes is told with its place in the file (the
// JSON path, the record's name, the field, the line where the parser knows
// it) while the rest of the stage still builds.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "integration/ProcessRunner.h"
#include "scenes/StageBuilder.h"

namespace kagi::test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Paths start at the source directory given by the build, so the tests find the assets whatever
// directory they are run from.
const fs::path ASSETS = fs::path(KAGI_SOURCE_DIR) / "assets";

// Parses the file anew on each call, so a test can change its copy without affecting the next one.
json Bundled() { return json::parse(ReadFileText(ASSETS / "Stages/houkago/stage.json")); }

// Turns the problems into plain strings, so a failed comparison prints the full text of each one
// in the order they were reported.
std::vector<std::string> ProblemsOf(const StageBuilder& stage) {
    std::vector<std::string> lines;
    for (const StageProblem& p : stage.Problems().All()) lines.push_back(p.Describe());
    return lines;
}

/// The first object of the main scene named `name` (depth first); null when none.
const json* Find(const json& objects, const std::string& name) {
    // The pointer returned leads into `objects`, so the caller must keep that JSON alive and
    // unchanged while using it.
    for (const json& o : objects) {
        // The default lets an object without a name be passed over, where a plain lookup of the
        // key would throw.
        if (o.value("name", "") == name) return &o;
        if (o.contains("children")) {
            // The children are searched before the next sibling, so a nested match wins over a
            // later one at the same level.
            if (const json* found = Find(o["children"], name)) return found;
        }
    }
    return nullptr;
}

// The frame is what MainScene() is given to build the stage into; a fresh copy is parsed for each
// call.
json Frame() { return json::parse(ReadFileText(ASSETS / "Frames/MainScene.json")); }

TEST(StageFileTest, EveryBundledStageReadsWithoutAProblem) {
    int stages = 0;
    for (const auto& entry : fs::directory_iterator(ASSETS / "Stages")) {
        // The folder also holds the schema file beside the stage folders. A path below a plain
        // file counts as not found, so such an entry is skipped without an error.
        if (!fs::is_regular_file(entry.path() / "stage.json")) continue;
        ++stages;
        const StageBuilder stage(ReadFileText(entry.path() / "stage.json"), entry.path().filename().string());
        // An unreadable file ends the test here, since a list of its problems would say little
        // about the stage itself.
        ASSERT_TRUE(stage.Readable()) << entry.path();
        EXPECT_EQ(ProblemsOf(stage), std::vector<std::string>{}) << entry.path();
    }
    // Without this, an empty or moved folder would let the test pass having read nothing.
    EXPECT_GE(stages, 1);
}

// A game continued where the wall left cannot be opened starts at the first
// view, in the first classroom: a hint about a place in the second one says
// so, or the player looks for it in the room they stand in (the blackboard
// and the teacher's desk are in both). The nudge says it; the answer is
// offered only from the nudge's dialog.
TEST(StageFileTest, TheBundledHintsAboutTheSecondClassroomSayItIsThere) {
    const json stage = Bundled();
    std::map<std::string, std::string> roomOf;  // thing or riddle -> room
    for (const json& room : stage["rooms"]) {
        for (const json& view : room["views"]) {
            for (const json& thing : view["things"]) roomOf[thing["name"]] = room["name"];
        }
    }
    // A riddle has no room of its own here, so it takes the room of its first dial. This must come
    // after the loop above, which fills in the things the dials are looked up among.
    for (const json& riddle : stage["riddles"]) roomOf[riddle["name"]] = roomOf[riddle["dials"][0]];
    int checked = 0;
    for (const json& event : stage["events"]) {
        std::set<std::string> rooms;
        // An unknown spot name gives an empty room name, which keeps the event from counting as
        // one wholly in the second classroom.
        for (const json& spot : event.value("spots", json::array())) rooms.insert(roomOf[spot]);
        if (event.contains("riddle")) rooms.insert(roomOf[event["riddle"]]);
        // Only events whose spots and riddle all lie in Classroom2 are held to the rule. One that
        // also has a spot in another room, or has no place at all, gives a different set and is
        // skipped.
        if (rooms != std::set<std::string>{"Classroom2"}) continue;
        ++checked;
        // An event without a hint reads as an empty string and so fails too: each event that gets
        // this far needs a hint naming the room.
        EXPECT_NE(event.value("hint", "").find("２組"), std::string::npos)
            << event["id"] << ": " << event.value("hint", "");
    }
    // A lower bound on the events checked, so that a renamed room or field cannot empty the loop
    // and leave the test passing.
    EXPECT_GE(checked, 8);
}

// One row of the table below. The text in `told` is compared as a prefix, so it may stop before a
// part that is long or likely to change, such as the list of allowed kinds.
struct Mistake {
    const char* name;
    std::function<void(json&)> make;  ///< puts the mistake into a copy of the bundled stage
    std::string told;                 ///< the problem expected, as Describe() gives it
};

// Returns a reference into `stage`, so that a mistake can be written through it. An id that is not
// found gives the first event, and the mistake then lands at /events/0.
json& EventNamed(json& stage, const std::string& id) {
    for (json& e : stage["events"]) {
        if (e["id"] == id) return e;
    }
    return stage["events"][0];
}

TEST(StageFileTest, EachMistakeIsToldWithItsPlaceAndTheRestStillBuilds) {
    // The expected paths hold positions in the bundled stage: e1017 is event 0, e1001 is event 1,
    // e1006 is event 3 and e1008 is event 5. Adding or moving an event, view or thing ahead of
    // these shifts the numbers, and the rows must follow.
    const std::vector<Mistake> mistakes = {
        {"DuplicatedEventId", [](json& s) { s["events"][1]["id"] = s["events"][0]["id"]; },
         "/events/1 (e1017): id: a second event e1017 (left out: an id is one event point and one row)"},
        {"TextHiddenByAnItem", [](json& s) { EventNamed(s, "e1001")["text"] = json::array({"封筒だ。"}); },
         "/events/1 (e1001): text: never shown: the result is GetItem"},
        {"RequiresOnACombination", [](json& s) { EventNamed(s, "e1006")["requires"] = json::array({"e1001"}); },
         "/events/3 (e1006): requires: never read: only a touch on the event's spots checks it, and type "
         "UseItemOneWay has none"},
        {"UnknownField", [](json& s) { EventNamed(s, "e1017")["txet"] = "x"; },
         "/events/0 (e1017): txet: unknown field of event"},
        {"WrongChoice", [](json& s) { EventNamed(s, "e1017")["effect"] = "Fade"; },
         "/events/0 (e1017): effect: \"Fade\" is not one of None, Wait, DisableInterfaces, FadeOut"},
        {"WrongKind", [](json& s) { s["rooms"][0]["views"][0]["things"][2]["rect"] = "330,90"; },
         "/rooms/0/views/0/things/2 (Clock): rect: needs [x, y, width, height]"},
        {"UnknownThingKind", [](json& s) { s["rooms"][0]["views"][0]["things"][2]["kind"] = "clok"; },
         "/rooms/0/views/0/things/2 (Clock): kind: \"clok\" is not one of"},
        {"SpotNamingNothing", [](json& s) { EventNamed(s, "e1017")["spots"] = json::array({"CoridorDoor"}); },
         "/events/0 (e1017): spots: no thing named CoridorDoor (left out)"},
        {"FollowerOfNoEvent", [](json& s) { s["rooms"][0]["views"][4]["things"][2]["follows"] = "e0000"; },
         "/rooms/0/views/4/things/2 (Envelope): follows: no event e0000"},
        {"RequiredFieldMissing", [](json& s) { EventNamed(s, "e1017").erase("id"); },
         "/events/0: id: missing: the event is left out"},
        {"RiddleOfTheWrongSize",
         [](json& s) {
             // The lock has three dials, so two starting values are one too few.
             s["riddles"][0]["start"] = json::array({0, 1});
         },
         "/riddles/0 (LetterLock): start: 2 values for 3 dials"},
        {"RiddleFieldOfAnotherKind", [](json& s) { s["riddles"][0]["colours"] = json::array({"#ffffff"}); },
         "/riddles/0 (LetterLock): colours: never read by kind EventRiddleTextValue"},
        {"StateFieldOfAnotherType", [](json& s) { s["states"][0]["TargetObjects"] = json::array({"Clock"}); },
         "/states/0 (CabinetDoors): TargetObjects: never read by type EventStatePattern1"},
        {"WhenDoneWithoutAnEvent", [](json& s) { s["rooms"][0]["views"][0]["things"][2]["onDone"] = "Hide"; },
         "/rooms/0/views/0/things/2 (Clock): onDone: never read by a thing that follows no event"},
        {"OutOfRange",
         [](json& s) {
             // 0 and 25 are within the range and pass; 1000 is the first value above it, and the
             // message must name that one.
             s["riddles"][0]["start"] = json::array({0, 25, 1000});
         },
         "/riddles/0 (LetterLock): start: must be from 0 to 999, not 1000"},
        {"CommaInAHint", [](json& s) { EventNamed(s, "e1017")["hint"] = "まず、出口を,確かめよう。"; },
         "/events/0 (e1017): hint: holds a comma, which the hint table cannot hold (written as \"，\")"},
        {"CommaInAnAnswer", [](json& s) { EventNamed(s, "e1017")["hint2"] = "扉の,鍵穴。"; },
         "/events/0 (e1017): hint2: holds a comma"},
        {"RefusalOfARiddle", [](json& s) { EventNamed(s, "e1008")["refused"] = json::array({"開かない。"}); },
         "/events/5 (e1008): refused: never read: only types UseItem, Original and Tap refuse a touch"},
        {"RefusalOfAnItemAlone",
         [](json& s) { EventNamed(s, "e1001")["refusedItem"] = json::array({"これでは開かない。"}); },
         "/events/1 (e1001): refusedItem: never read: it goes with refused"},
        {"DrawnInNoView",
         [](json& s) { s["rooms"][0]["views"][4]["things"][2]["drawnIn"] = json::array({"Classroom1/Nowhere"}); },
         "/rooms/0/views/4/things/2 (Envelope): drawnIn: no view Classroom1/Nowhere (room/view)"},
        {"DrawnInWithoutFollowing",
         [](json& s) { s["rooms"][0]["views"][0]["things"][2]["drawnIn"] = json::array({"Classroom1/Back"}); },
         "/rooms/0/views/0/things/2 (Clock): drawnIn: never read by a thing that follows no event"},
        {"DoneTextWithoutAnItem", [](json& s) { EventNamed(s, "e1017")["doneText"] = json::array({"カチャリ。"}); },
         "/events/0 (e1017): doneText: never shown: it comes before the item of result GetItem, and the result is "
         "Text"},
    };
    for (const Mistake& m : mistakes) {
        SCOPED_TRACE(m.name);
        // Each row starts from an unchanged stage, so no mistake carries over into the next.
        json stage = Bundled();
        m.make(stage);
        // The stage goes through text again because the builder takes the file's text, not parsed
        // JSON.
        const StageBuilder built(stage.dump(2), "Stages/houkago/stage.json");
        const std::vector<std::string> told = ProblemsOf(built);
        // Guards the access to the first element below. A mistake that goes unnoticed ends the
        // whole test, so the rows after it are not run.
        ASSERT_FALSE(told.empty());
        // Only the first problem is compared. A mistake may cause further ones, such as a
        // reference to an id that is now gone, and those are left open.
        EXPECT_EQ(told[0].substr(0, m.told.size()), m.told) << told[0];
        // The rest builds: the rooms and the event points are there.
        const json scene = built.MainScene(Frame());
        // No row names this room or the event below, so both must be in the scene whichever
        // mistake was made.
        EXPECT_NE(Find(scene["objects"], "Classroom2"), nullptr);
        EXPECT_NE(Find(scene["objects"], "e1014"), nullptr);
    }
}

TEST(StageFileTest, AProblemFoundAfterParsingHasTheLineOfItsValue) {
    const std::string text =
        "{\n"
        "  \"start\": \"R/V\",\n"
        "  \"rooms\": [{\"name\": \"R\", \"views\": [\n"
        "    {\"name\": \"V\", \"picture\": \"P\", \"things\": [\n"
        "      {\"name\": \"T\", \"kind\": \"door\", \"rect\": [1, 1, 9, 9]}]}]}],\n"
        "  \"events\": [\n"
        "    {\"id\": \"e1\", \"spots\": [\"T\"]},\n"
        "    {\"id\": \"e2\",\n"
        "     \"spots\": [\"X\"], \"efect\": \"Wait\"}]}\n";
    const StageBuilder stage(text, "Stages/x/stage.json");
    ASSERT_EQ(stage.Problems().All().size(), 2u) << ProblemsOf(stage)[0];
    // The order is part of the check: the unknown field is told before the spot that names
    // nothing, although it stands after it in the file.
    EXPECT_EQ(stage.Problems().All()[0].field, "efect");
    EXPECT_EQ(stage.Problems().All()[0].line, 9);
    EXPECT_EQ(stage.Problems().All()[1].field, "spots");
    EXPECT_EQ(stage.Problems().All()[1].line, 9);
}

TEST(StageFileTest, AFileThatIsNoJsonIsToldWithItsLineAndNothingIsBuilt) {
    const StageBuilder stage("{\n  \"start\": \"A/B\",\n  \"rooms\": [\n}\n", "Stages/x/stage.json");
    EXPECT_FALSE(stage.Readable());
    // A parse error is the only problem told, as there are no records to check after it.
    ASSERT_EQ(stage.Problems().All().size(), 1u);
    EXPECT_EQ(stage.Problems().All()[0].line, 4);
    EXPECT_NE(stage.Problems().All()[0].message.find("not valid JSON"), std::string::npos);
    // With nothing readable to add, the frame comes back unchanged, so the caller still gets a
    // complete scene.
    EXPECT_EQ(stage.MainScene(Frame()), Frame());
}

TEST(StageFileTest, TheTablesFollowTheEventsInFileOrderWithTheirHints) {
    // The event e2 is put before e1 on purpose: tables sorted by id would swap the rows. In this
    // raw string the \n inside the hint is a JSON escape, so the parsed hint holds a real line
    // break.
    const StageBuilder stage(
        R"({"start": "R/V", "rooms": [{"name": "R", "views": [{"name": "V", "picture": "Sprites/R/V",
            "things": [{"name": "T", "kind": "door", "rect": [10, 10, 100, 100]}]}]}],
            "events": [{"id": "e2", "spots": ["T"], "hint": "一行目\n二行目"}, {"id": "e1", "type": "GameClear", "spots": ["T"]}]})",
        "Stages/x/stage.json");
    EXPECT_EQ(ProblemsOf(stage), std::vector<std::string>{});
    // Each event starts with all three flags off, one row per event below the header.
    EXPECT_EQ(stage.EventTable(), "Id,IsDone,IsOpenHint,IsOpenHint2\ne2,False,False,False\ne1,False,False,False\n");
    // The line break in the hint is written as a backslash and an n, which keeps the row on one
    // line. The event without a hint still gets a row, with an empty text, so both tables list the
    // same ids.
    EXPECT_EQ(stage.HintTable(), "Id,Text\ne2,一行目\\n二行目\ne1,\n");
}

TEST(StageFileTest, ARefusalATextBeforeTheItemADescriptionAndASecondHintReachWhatIsBuilt) {
    const StageBuilder stage(
        R"({"start": "R/V", "rooms": [{"name": "R", "views": [{"name": "V", "picture": "Sprites/R/V",
            "things": [{"name": "T", "kind": "door", "rect": [10, 10, 100, 100], "key": "UseItem"}]}]}],
            "items": [{"id": "i1", "name": "鍵", "description": "小さな鍵。"}, {"id": "i2", "name": "石"}],
            "events": [{"id": "e1", "type": "UseItem", "spots": ["T"], "uses": "i1", "refused": ["鍵がかかっている。"],
                        "gives": "i2", "doneText": ["カチャリ。"], "hint": "扉を見よう。", "hint2": "鍵を使おう。"},
                       {"id": "e2", "type": "GameClear", "spots": ["T"], "hint": "出よう。"}]})",
        "Stages/x/stage.json");
    // The stage must be free of problems first, or a field left out as wrong could look like one
    // lost in building.
    EXPECT_EQ(ProblemsOf(stage), std::vector<std::string>{});
    const json scene = stage.MainScene(Frame());
    // The pointer leads into `scene`, which is therefore kept in a variable and not built inside
    // the call.
    const json* point = Find(scene["objects"], "e1");
    ASSERT_NE(point, nullptr);
    // The texts land in the first component of the object that carries the event's id.
    EXPECT_EQ((*point)["components"][0]["RefusedText"], json::array({"鍵がかかっている。"}));
    EXPECT_EQ((*point)["components"][0]["DoneText"], json::array({"カチャリ。"}));
    // An event that gives no such text has no field at all, rather than an empty list.
    EXPECT_FALSE(Find(scene["objects"], "e2")->at("components")[0].contains("RefusedText"));
    EXPECT_FALSE(Find(scene["objects"], "e2")->at("components")[0].contains("DoneText"));
    // The answer column is there once any event has one, empty where it has none.
    EXPECT_EQ(stage.HintTable(), "Id,Text,Text2\ne1,扉を見よう。,鍵を使おう。\ne2,出よう。,\n");
    // The close-up template carries the item's description; one without has no ItemInfo.
    const json described = *stage.ItemTemplate("i1");
    // Compares the whole component, so an extra field in it would fail as well; it also has to be
    // the last one in the list.
    EXPECT_EQ(described["components"].back(), json({{"type", "ItemInfo"}, {"Description", "小さな鍵。"}}));
    const json plain = *stage.ItemTemplate("i2");
    // All components are searched here, because an unwanted ItemInfo could stand anywhere in the
    // list.
    for (const json& c : plain["components"]) EXPECT_NE(c.value("type", ""), "ItemInfo");
}

}  // namespace
}  // namespace kagi::test
