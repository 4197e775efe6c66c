// `kagi --check-content` on the bundled stage passes; on a scratch copy with
// one fault put in, it exits 1 with a line naming the fault. The faults are
// put in by what the objects are (their component types), not by their
// names, so the cases hold for any stage built from the same parts.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "integration/ProcessRunner.h"

namespace kagi::test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The unfaulted stage is checked in place; the fault cases edit a copy of it, so nothing here
// writes into the source tree.
const fs::path BUNDLED = fs::path(KAGI_SOURCE_DIR) / "assets";

/// A scratch copy of the bundled stage, its main scene open for editing.
class ScratchStage {
public:
    ScratchStage() {
        fs::copy(BUNDLED, root(), fs::copy_options::recursive);
        // The built scene and tables as files of the copy, which win over what the stage file builds.
        RunKagi("--resources '" + root().string() + "' --write-stage '" + root().string() + "'", folder_.path());
        // Read after the stage was written out, so the cases edit the built scene. From here on
        // scene edits live in memory until Save(), while table edits go straight to the files of
        // the copy.
        scene_ = json::parse(ReadFileText(root() / "Scenes/MainScene.json"));
    }
    fs::path root() const { return folder_.path() / "assets"; }
    json& scene() { return scene_; }
    void Save() { WriteFile(root() / "Scenes/MainScene.json", scene_.dump(1)); }

    /// Every object of the scene (depth first) with its slash path.
    void EachObject(const std::function<void(json& object, const std::string& path)>& visit) {
        // A std::function, so that the lambda can call itself. A parent is visited before its
        // children, and names are joined with slashes, so a child e1001 of a root Events gets the
        // path "Events/e1001".
        std::function<void(json&, const std::string&)> walk = [&](json& object, const std::string& prefix) {
            const std::string path = prefix + object.value("name", "");
            visit(object, path);
            // On a non-const json, operator[] adds a null for a missing key, and a loop over null
            // runs zero times, so an object without children needs no test.
            for (json& child : object["children"]) walk(child, path + "/");
        };
        for (json& root : scene_["objects"]) walk(root, "");
    }
    /// The first component of `type` (and its object's path); null when none.
    json* First(const std::string& type, std::string* path = nullptr,
                const std::function<bool(const json&)>& also = nullptr) {
        // The returned pointer goes into scene_ and holds until an array around it grows or
        // shrinks. Callers that push or erase copy what they need out of it first.
        json* found = nullptr;
        EachObject([&](json& object, const std::string& at) {
            for (json& component : object["components"]) {
                // The walk does not stop at a match; `found` makes it pass over the rest, so the
                // first match in depth-first order wins. `also` is asked only about components of
                // the right type, and `path` is written only on a match, so it keeps its old value
                // when there is none.
                if (found || component.value("type", "") != type || (also && !also(component))) continue;
                found = &component;
                if (path) *path = at;
            }
        });
        return found;
    }
    /// The first object holding a component of `type`.
    json* FirstObject(const std::string& type, const std::function<bool(const json&)>& also = nullptr) {
        // Returns the whole object rather than the component, for callers that need its name, its
        // children or its other components.
        json* found = nullptr;
        EachObject([&](json& object, const std::string&) {
            for (const json& component : object["components"]) {
                if (!found && component.value("type", "") == type && (!also || also(component))) found = &object;
            }
        });
        return found;
    }
    /// Drops the table line of `file` (under Data/) whose first column is `id`.
    void DropRow(const std::string& file, const std::string& id) {
        const std::string text = ReadFileText(root() / "Data" / file);
        std::string kept;
        std::size_t start = 0;
        while (start < text.size()) {
            std::size_t end = text.find('\n', start);
            // A last line without a newline ends at the end of the text; start then lands one past
            // it and the loop stops. Each kept line is written back with a newline, so the
            // rewritten table ends with one.
            if (end == std::string::npos) end = text.size();
            const std::string line = text.substr(start, end - start);
            // The comma belongs to the match: dropping e100 must leave the row of e1001 alone. If
            // several rows carry the id, they all go.
            if (!line.starts_with(id + ",")) kept += line + "\n";
            start = end + 1;
        }
        WriteFile(root() / "Data" / file, kept);
    }

    /// Gives the hint table an answer column (empty in every row) and the
    /// row `id` with these two texts in place of its own.
    void LadderHint(const std::string& id, const std::string& nudge, const std::string& answer) {
        // Dropping the old row first leaves one row for the id, since a second one would be a
        // finding of its own. It also ends the last line with a newline, which the loop below
        // relies on to find the first row.
        DropRow("Hint", id);
        std::string table = "Id,Text,Text2\n";
        const std::string rows = ReadFileText(root() / "Data/Hint");
        for (std::size_t at = rows.find('\n') + 1; at < rows.size();) {
            const std::size_t end = rows.find('\n', at);
            // The comma adds the empty third field: "e1002,text" becomes "e1002,text,". This fits
            // rows of two fields, which is why the header above is written anew instead of being
            // extended.
            table += rows.substr(at, end - at) + ",\n";
            at = end == std::string::npos ? rows.size() : end + 1;
        }
        WriteFile(root() / "Data/Hint", table + id + "," + nudge + "," + answer + "\n");
    }

    RunResult Check() {
        // The process reads the files of the copy, so an edit of the scene that was not saved
        // would go unseen and the case would run without its fault.
        Save();
        return RunKagi("--check-content --resources '" + root().string() + "'", folder_.path());
    }

private:
    TempFolder folder_;
    json scene_;
};

/// The id of the first event point of a type.
std::string FirstEventOf(ScratchStage& stage, const std::string& eventType) {
    // Relies on an event point's object being named by its id. A type that no point has gives an
    // empty string.
    const json* object = stage.FirstObject("EventPoint",
                                           [&](const json& c) { return c.value("EventType", "") == eventType; });
    return object ? object->value("name", "") : "";
}

struct FaultCase {
    // Becomes the last part of the test's name, so it must be unique in the list and hold only
    // letters, digits and underscores.
    const char* name;
    /// Puts the fault into the copy; returns a text every expected line has (empty: the case cannot be set up).
    std::function<std::string(ScratchStage&)> putIn;
};

const std::vector<FaultCase>& FaultCases() {
    // Built once and kept, so the returned reference stays valid. The lambdas hold no state: each
    // works on the stage it is handed. Where one dereferences First() directly, the stage must
    // have such a component; the others return an empty text when their part is absent.
    static const std::vector<FaultCase> cases = {
        {"UnknownField",
         [](ScratchStage& s) {
             (*s.First("EventPoint"))["EventTipe"] = "Tap";
             // The key is added beside the real EventType, so the event point still works and the
             // odd key is the one thing changed.
             return std::string("EventTipe");
         }},
        {"UnresolvedReference",
         [](ScratchStage& s) {
             (*s.First("EventChain"))["TargetEventPoint"] = "Events/e0000";
             return std::string("no object at \"Events/e0000\"");
         }},
        {"EventPointWithoutRow",
         [](ScratchStage& s) {
             const std::string id = FirstEventOf(s, "Tap");
             // The table alone loses the id; the point stays in the scene, which is the mismatch
             // wanted. The next case builds the opposite one.
             s.DropRow("Event", id);
             return "event point " + id + " has no row in \"Event\"";
         }},
        {"EventRowWithoutPoint",
         [](ScratchStage& s) {
             WriteFile(s.root() / "Data/Event", ReadFileText(s.root() / "Data/Event") + "e9998,False,False,False\n");
             return std::string("Data/Event: e9998: row without an event point");
         }},
        {"HotSpotUnderTheItemBar",
         [](ScratchStage& s) {
             // The item bar laid over the whole view area: no hot spot can be touched.
             json* bar = s.First("RectTransform", nullptr, [&](const json& c) {
                 // The bar is known by its size, width 0 and height 240, not by its name. A bar of
                 // another size ends in the empty return below and fails the case as one that
                 // cannot be set up.
                 return c.value("sizeDelta", json::array()) == json::array({0, 240});
             });
             if (bar == nullptr) return std::string();
             (*bar)["anchoredPosition"] = {0, 160};
             (*bar)["sizeDelta"] = {0, 1300};
             return std::string(
                 "hot spot covered: at every scroll position it is off the view area or under an operation "
                 "button or the item bar");
         }},
        {"ShippedEventRowTwice",
         [](ScratchStage& s) {
             const std::string text = ReadFileText(s.root() / "Data/Event");
             // Cuts out the first row with its newline. With the header's newline at 10 and the
             // row's at 30, it takes 20 characters from 11, that is 11 to 30. The newline has to
             // come along, as the row is appended as it stands.
             const std::string second = text.substr(text.find('\n') + 1,
                                                    text.find('\n', text.find('\n') + 1) - text.find('\n'));
             WriteFile(s.root() / "Data/Event", text + second);
             return "Data/Event: " + second.substr(0, second.find(',')) + ": the id " +
                    second.substr(0, second.find(',')) + " has more than one row: the game reads only the first";
         }},
        {"ShippedHintRowTwice",
         [](ScratchStage& s) {
             const std::string text = ReadFileText(s.root() / "Data/Hint");
             // A second row for e1001, with as many fields as the header names.
             const std::string header = text.substr(0, text.find('\n'));
             std::string row = "e1001";
             // One field for each comma of the header: "Id,Text" gives "e1001,もう一度。", and a third
             // column would add a second field. The row thus stays well formed if the hint table
             // gains a column.
             for (std::size_t at = header.find(','); at != std::string::npos; at = header.find(',', at + 1)) {
                 row += ",もう一度。";
             }
             WriteFile(s.root() / "Data/Hint", text + row + "\n");
             return std::string("Data/Hint: e1001: the id e1001 has more than one row: the game reads only the first");
         }},
        {"ShippedEventDone",
         [](ScratchStage& s) {
             std::string text = ReadFileText(s.root() / "Data/Event");
             const std::size_t row = text.find("e1001,False");
             if (row == std::string::npos) return std::string();
             // Changes the first flag alone: a row that begins "e1001,False," then begins
             // "e1001,True,", with the other columns untouched.
             text.replace(row, std::string("e1001,False").size(), "e1001,True");
             WriteFile(s.root() / "Data/Event", text);
             return std::string("Data/Event: e1001: IsDone: shipped done: a new game starts with e1001 done");
         }},
        {"ShippedItemHeld",
         [](ScratchStage& s) {
             // The leading newline puts the new row on a line of its own whether or not the file
             // ends with one.
             WriteFile(s.root() / "Data/Item", ReadFileText(s.root() / "Data/Item") + "\ni1001,鍵,0\n");
             return std::string("Data/Item: i1001: shipped held: a new game starts holding i1001");
         }},
        {"ItemGivenTwice",
         [](ScratchStage& s) {
             // A second Tap point giving the item the first GetItem point gives.
             const json* giver = s.FirstObject("EventPoint",
                                               [](const json& c) { return c.value("EventResult", "") == "GetItem"; });
             if (giver == nullptr) return std::string();
             // A copy by value, so the new name and tag leave the first giver as it was. Both
             // points now give the same item.
             json copy = *giver;
             const std::string item = copy["components"][0]["ResultItem"]["ItemId"];
             copy["name"] = "e9997";
             copy["tag"] = "e9997";
             // Growing this array can move the event points in it, so `giver` must not be used
             // after this line; the item id was copied out before.
             s.FirstObject("EventController")->at("children").push_back(copy);
             // Without this row the copy would also be reported as an event point that has no row.
             WriteFile(s.root() / "Data/Event", ReadFileText(s.root() / "Data/Event") + "e9997,False,False,False\n");
             return "the player can hold two of item " + item;
         }},
        {"HintMissingWhereTheHintButtonPoints",
         [](ScratchStage& s) {
             // A new game's hint speaks of the first row of the event table.
             const std::string text = ReadFileText(s.root() / "Data/Event");
             // Takes the id alone. With the header's newline at 10 and the next comma at 16, it is
             // the 5 characters from 11 to 15.
             const std::string first = text.substr(text.find('\n') + 1,
                                                   text.find(',', text.find('\n')) - text.find('\n') - 1);
             s.DropRow("Hint", first);
             return first + ", which has no hint";
         }},
        {"NudgeGivesAwayTheRiddleAnswer",
         [](ScratchStage& s) {
             // The letter lock's event, with a nudge that spells the answer and an answer of its own.
             std::string riddlePath;
             const json* lock = s.First("EventRiddleTextValue", &riddlePath,
                                        [](const json& c) { return c.value("CorrectValue", "") == "CAT"; });
             const json* point = s.FirstObject("EventPoint", [&](const json& c) {
                 // contains() has to come first: operator[] on a const json must not be asked for
                 // a key that is absent. The point is tied to the lock by the full path of the
                 // riddle, not by its name.
                 return c.contains("EventRiddle") && c["EventRiddle"].value("TargetRiddle", "") == riddlePath;
             });
             if (lock == nullptr || point == nullptr) return std::string();
             const std::string id = point->value("name", "");
             // Both texts hold the answer, but the expected line names the Text column: spelling
             // it out is a fault in the nudge, while the second text is meant to tell it.
             s.LadderHint(id, "答えはCATかも", "CATと合わせよう");
             return "Data/Hint: " + id + ": Text: the nudge gives away its riddle's answer \"CAT\"";
         }},
        {"NudgeNamesTheItemItNeeds",
         [](ScratchStage& s) {
             std::string usePath;
             const json* use = s.First("EventPoint", &usePath,
                                       [](const json& c) { return c.value("EventType", "") == "UseItem"; });
             if (use == nullptr) return std::string();
             const std::string item = use->value("/EventUseItem/TargetItemId"_json_pointer, "");
             // The item's display name stands on the point that gives the item, not on the one
             // that uses it, so the giver is looked up by the item id.
             const json* give = s.First("EventPoint", nullptr, [&](const json& c) {
                 return c.value("EventResult", "") == "GetItem" && c["ResultItem"].value("ItemId", "") == item;
             });
             if (give == nullptr) return std::string();
             const std::string name = (*give)["ResultItem"]["ItemName"];
             const std::string id = usePath.substr(usePath.rfind('/') + 1);  // an event point's id is its object's name
             s.LadderHint(id, name + "を使おう", "ここで" + name + "を使う");
             return "Data/Hint: " + id + ": Text: the nudge gives away the item it needs \"" + name + "\"";
         }},
        {"ItemWithoutIcon",
         [](ScratchStage& s) {
             const json* give = s.First("EventPoint", nullptr,
                                        [](const json& c) { return c.value("EventResult", "") == "GetItem"; });
             const std::string id = (*give)["ResultItem"]["ItemId"];
             // Only the picture file goes; the scene still hands the item out, so the finding has
             // to come from looking for the file.
             fs::remove(s.root() / ("Sprites/Items/" + id + "_icon.png"));
             return "item " + id + " has no icon";
         }},
        {"SoundWithoutClip",
         [](ScratchStage& s) {
             (*s.First("EventPoint"))["PlaySoundKey"] = "se_nowhere";
             return std::string("PlaySoundKey: sound \"se_nowhere\" has no clip");
         }},
        {"RiddleDisplayDisagreesWithStartValue",
         [](ScratchStage& s) {
             json& riddle = *s.First("EventRiddleTextValue");
             // Picks a value that surely differs from the present one: 0 becomes 1, anything else
             // becomes 0. The text on the dial is left alone and so shows the old value.
             riddle["CurrentValues"][0] = riddle["CurrentValues"][0].get<int>() == 0 ? 1 : 0;
             return std::string("CurrentTexts: dial 0 shows");
         }},
        {"RiddleAnswerNotDialable",
         [](ScratchStage& s) {
             std::string path;
             (*s.First("EventRiddleTextValue", &path))["CorrectValue"] = "\xe2\x98\x83";  // a snowman: on no dial
             // The expected line names the riddle twice, by its full path and by the last part of
             // it; the part after the last slash is the object's name.
             return path + ": CorrectValue: riddle " + path.substr(path.rfind('/') + 1) + " cannot be solved";
         }},
        {"RiddleOutOfReach",
         [](ScratchStage& s) {
             // The close-up of the first riddle that lies in one is never opened.
             std::string riddlePath;
             std::string view;
             // Tried in this order until a type is found whose first riddle lies below a close-up.
             // A type the stage does not have is skipped.
             for (const char* type : {"Classroom1RiddleBookshelf", "Classroom1RiddleCabinet", "Classroom1RiddleBalls",
                                      "EventRiddleTextValue", "EventRiddleSpriteValue"}) {
                 if (!s.First(type, &riddlePath)) continue;
                 s.EachObject([&](json& object, const std::string& path) {
                     for (const json& c : object["components"]) {
                         // The added slash keeps a view "Spot1" from matching a riddle below
                         // "Spot10". Parents are visited first, so with nested close-ups the
                         // outermost is taken.
                         if (view.empty() && c.value("type", "") == "SpotView" && riddlePath.starts_with(path + "/"))
                             view = path;
                     }
                 });
                 if (!view.empty()) break;
             }
             if (view.empty()) return std::string();
             s.EachObject([&](json& object, const std::string&) {
                 auto& components = object["components"];
                 // Runs from the back, so that erasing entry i does not shift the entries still to
                 // be looked at.
                 for (std::size_t i = components.size(); i-- > 0;) {
                     if (components[i].value("type", "") == "EventViewTransition" &&
                         components[i].value("TargetView", "") == view) {
                         components.erase(i);
                     }
                 }
             });
             return "riddle " + riddlePath.substr(riddlePath.rfind('/') + 1) + " is never solvable";
         }},
        {"ViewLinkRemoved",
         [](ScratchStage& s) {
             std::string path;
             // The finding is expected on the neighbour: its left link to this view still stands,
             // and this view no longer leads back to it.
             json* view = s.First("MainView", &path, [](const json& c) { return c.contains("LinkedRightView"); });
             view->erase("LinkedRightView");
             return "turns left to " + path.substr(path.rfind('/') + 1) + ", but " + path.substr(path.rfind('/') + 1) +
                    " does not turn right back (LinkedRightView)";
         }},
        {"HotSpotOutsideItsPicture",
         [](ScratchStage& s) {
             json* spot = s.FirstObject("EventObject");
             (*spot)["components"][0]["anchoredPosition"][0] = 20000;
             return std::string("outside its view's picture");
         }},
        {"HotSpotUnderTheBackButton",
         [](ScratchStage& s) {
             // A close-up fills the view area: its back button sits 90 units above the bottom, 220 x 140.
             std::string viewPath;
             s.First("SpotView", &viewPath);
             json* spot = nullptr;
             s.EachObject([&](json& object, const std::string& path) {
                 // Takes the first hot spot below the first close-up; `spot` is set once and the
                 // rest of the walk returns at once.
                 if (spot || !path.starts_with(viewPath + "/")) return;
                 for (const json& c : object["components"]) {
                     if (c.value("type", "") == "EventObject") spot = &object;
                 }
             });
             json& rect = (*spot)["components"][0];
             // With anchors and pivot at 0, position and size are plain numbers from one corner of
             // the parent: the spot spans 450 to 630 across and 1160 to 1260 along the other axis.
             // Its old anchors no longer play a part.
             rect["anchorMin"] = {0, 0};
             rect["anchorMax"] = {0, 0};
             rect["pivot"] = {0, 0};
             rect["anchoredPosition"] = {450, 1160};
             rect["sizeDelta"] = {180, 100};
             return std::string("hot spot covered");
         }},
        {"CloseUpWithoutWayBack",
         [](ScratchStage& s) {
             std::string path;
             (*s.First("SpotView", &path))["ControlButtons"] = json::array();
             return "view " + path.substr(path.rfind('/') + 1) + " has no way back";
         }},
        {"OriginalEventThatNoScriptCompletes",
         [](ScratchStage& s) {
             // The id is read before the type is changed; afterwards the same search would give
             // the next Tap point or nothing.
             const std::string id = FirstEventOf(s, "Tap");
             (*s.First("EventPoint", nullptr,
                       [](const json& c) { return c.value("EventType", "") == "Tap"; }))["EventType"] = "Original";
             return id + ": EventType: Original, but no stage script completes it";
         }},
        {"GameClearOutOfReach",
         [](ScratchStage& s) {
             (*s.First("EventPoint", nullptr, [](const json& c) {
                 return c.value("EventType", "") == "GameClear";
             }))["RequireEvent"] = json::array({"Events/" + FirstEventOf(s, "GameClear")});
             // The clear event was made to require itself, so its condition waits for its own
             // completion and no order of play can meet it.
             return std::string("the game clear cannot be reached from a new game");
         }},
        {"PlayerStuckAfterUsingUpAKey",
         [](ScratchStage& s) {
             // Tapping the item that opens the exit, in its close-up, uses it up.
             const json& clear = *s.First("EventPoint", nullptr,
                                          [](const json& c) { return c.value("EventType", "") == "GameClear"; });
             const std::string exitPath = clear["RequireEvent"][0];
             // RequireEvent holds scene paths: "Events/e1001" gives the id e1001, by which the
             // walk below finds the object.
             const std::string exitId = exitPath.substr(exitPath.rfind('/') + 1);
             const json* exit = nullptr;
             s.EachObject([&](json& object, const std::string&) {
                 if (object.value("name", "") == exitId) exit = &object["components"][0];
             });
             const std::string item = (*exit)["EventUseItem"]["TargetItemId"];
             json& events = *s.FirstObject("EventController");
             // The new event deletes the key item when it is tapped. A player who does so before
             // using it at the exit can no longer open it. The item id was copied out above, as
             // growing this array can move the events.
             events["children"].push_back(
                 {{"name", "e9999"},
                  {"tag", "e9999"},
                  {"components",
                   json::array({{{"type", "EventPoint"},
                                 {"EventType", "TapItem"},
                                 {"EventTapItem", {{"TargetItemId", item}, {"DeleteTargetItem", true}}}}})}});
             return std::string("the player can be stuck");
         }},
    };
    return cases;
}

TEST(ContentCheck, BundledStageHasNoFinding) {
    TempFolder data;
    const RunResult run = RunKagi("--check-content --resources '" + BUNDLED.string() + "'", data.path());
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("check-content: 0 findings; solver: "), std::string::npos) << run.output;
    // The stage authoring guide shows these lines as the check prints them.
    std::ifstream guide(std::filesystem::path(KAGI_SOURCE_DIR) / "docs" / "stage-authoring.md");
    const std::string text{std::istreambuf_iterator<char>(guide), std::istreambuf_iterator<char>()};
    std::istringstream lines(run.output);
    for (std::string line; std::getline(lines, line);) {
        // Lines that do not begin with this prefix are passed over. The others must stand in the
        // guide indented by four spaces and complete to the line end, so a changed count or
        // wording in the output calls for the guide to be updated too.
        if (line.rfind("check-content: ", 0) != 0) continue;
        EXPECT_NE(text.find("    " + line + "\n"), std::string::npos)
            << "docs/stage-authoring.md should show, as the check prints it:\n    " << line;
    }
}

class ContentFault : public ::testing::TestWithParam<FaultCase> {};

TEST_P(ContentFault, ExitsOneNamingIt) {
    // A new copy for each case, so the faults never add up. Making it runs the program once;
    // Check() runs it a second time.
    ScratchStage stage;
    const std::string expected = GetParam().putIn(stage);
    // Has to stop the test here: an empty text is found in any output, so the search below would
    // pass without a fault.
    ASSERT_FALSE(expected.empty()) << "the stage has nothing to put this fault into";
    const RunResult run = stage.Check();
    EXPECT_EQ(run.exitCode, 1) << run.output;
    // The output may hold other lines as well, since one fault can lead to several findings; just
    // the expected one is looked for.
    EXPECT_NE(run.output.find(expected), std::string::npos) << "expected a line with: " << expected << "\n"
                                                            << run.output;
}

INSTANTIATE_TEST_SUITE_P(Stage, ContentFault, ::testing::ValuesIn(FaultCases()),
                         [](const ::testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kagi::test
