// `kagi --check-content --stage NAME` checks the stage a stage file makes:
// the sample stage passes, and a mistake in a stage file is a finding of the
// check, named with the file, the place in it and the field.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "integration/ProcessRunner.h"

namespace kagi::test {
namespace {

namespace fs = std::filesystem;

// The shipped assets in the source tree. Tests that plant a mistake copy this folder into a
// TempFolder and write only to the copy, so the tree stays as it was and no planted mistake
// reaches another test.
const fs::path ASSETS = fs::path(KAGI_SOURCE_DIR) / "assets";

// The positive case: exit code 0 and a count of 0 findings have to come together. The text after
// "solver: " is not matched, so the solver's figures may change without breaking the test, but the
// run must still say that the clear is reached.
TEST(StageFileCheck, TheSampleStageHasNoFinding) {
    TempFolder data;
    const RunResult run = RunKagi("--check-content --resources '" + ASSETS.string() + "' --stage sample", data.path());
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("check-content: 0 findings; solver: "), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("the clear is reached"), std::string::npos) << run.output;
}

TEST(StageFileCheck, AMistakeInTheStageFileIsAFindingWithItsPlace) {
    TempFolder scratch;
    const fs::path root = scratch.path() / "assets";
    fs::copy(ASSETS, root, fs::copy_options::recursive);
    const fs::path file = root / "Stages/sample/stage.json";
    nlohmann::json stage = nlohmann::json::parse(ReadFileText(file));
    // Event 1 takes the id of event 0, e2005. The finding is expected at the later of the two, and
    // the place counts from zero: /events/1 is the second event in the file.
    stage["events"][1]["id"] = stage["events"][0]["id"];
    // nlohmann::json sorts object keys by name, so the written copy has other line numbers than
    // the shipped file. The test therefore matches the file name up to its colon and leaves the
    // number open.
    WriteFile(file, stage.dump(2));
    const RunResult run = RunKagi("--check-content --resources '" + root.string() + "' --stage sample", scratch.path());
    EXPECT_EQ(run.exitCode, 1) << run.output;
    // "Stages/sample/stage.json:<line>: ...": the line of the id in the file as written.
    EXPECT_NE(run.output.find("Stages/sample/stage.json:"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find(": /events/1 (e2005): id: a second event e2005"), std::string::npos) << run.output;
}

/// A small change to a copy of the bundled stage file, and lines the check prints for it, in order.
struct PlantedFault {
    // Becomes the last part of the gtest name, so it has to be unique in the list and made of
    // ASCII letters, digits and underscores only.
    const char* name;
    // Edits the parsed stage in place, before the test writes it to the copied folder.
    std::function<void(nlohmann::json& stage)> plant;
    std::string lines;  ///< consecutive lines of the output (a folded consequence is indented under its cause)
};

// Returns a reference into `stage`, so an assignment through it changes the document that is
// written out later. Keep it a reference: a copy would drop the planted mistake silently, and the
// check would see the bundled stage.
nlohmann::json& EventOf(nlohmann::json& stage, const std::string& id) {
    for (nlohmann::json& event : stage["events"]) {
        if (event["id"] == id) return event;
    }
    // ADD_FAILURE marks the test as failed but does not leave the function, so a reference has to
    // be returned all the same. The first event stands in, and the test runs on to its end,
    // already failed.
    ADD_FAILURE() << "the bundled stage has no event " << id;
    return stage["events"][0];
}

// Looks through the rooms, their views and the things of each view in file order and returns the
// first match. If a name stands in several views, only the earliest is reached. As with events,
// the result refers into `stage`, and a missing name fails the test and yields the first thing.
nlohmann::json& ThingOf(nlohmann::json& stage, const std::string& name) {
    for (nlohmann::json& room : stage["rooms"]) {
        for (nlohmann::json& view : room["views"]) {
            for (nlohmann::json& thing : view["things"]) {
                if (thing["name"] == name) return thing;
            }
        }
    }
    ADD_FAILURE() << "the bundled stage has no thing " << name;
    return stage["rooms"][0]["views"][0]["things"][0];
}

/// Takes thing `name` out of its view.
void EraseThing(nlohmann::json& stage, const std::string& name) {
    for (nlohmann::json& room : stage["rooms"]) {
        for (nlohmann::json& view : room["views"]) {
            // A reference, so that the erase below shortens the list inside `stage`.
            nlohmann::json& things = view["things"];
            // Counts by index because erase takes one here, and because erasing inside a range-for
            // would invalidate its iterators.
            for (std::size_t i = 0; i < things.size(); ++i) {
                if (things[i]["name"] == name) {
                    things.erase(i);
                    // Stops at the first match. The elements behind the erased one have moved
                    // down, and a second thing of that name in another view stays.
                    return;
                }
            }
        }
    }
    ADD_FAILURE() << "the bundled stage has no thing " << name;
}

// The list is a function-local static: it is built at the first call, whatever order the globals
// of other files are set up in, and the returned reference stays valid for the whole run.
const std::vector<PlantedFault>& PlantedFaults() {
    // The first two rows make the same edit and check different results of it: with e1005 giving
    // i1008, no event gives i1007 any more, and i1008 comes from both e1001 and e1005. Texts that
    // start with a blank, such as " (e1037)", begin in the middle of an output line, so they do
    // not depend on the line number or index before it.
    static const std::vector<PlantedFault> faults = {
        {"ItemNoEventGives", [](nlohmann::json& s) { EventOf(s, "e1005")["gives"] = "i1008"; },
         "Scenes/MainScene: Events/e1006: needs item i1007, which no event gives\n"
         "    Scenes/MainScene: Events/e1006: event e1006 is never completed\n"},
        {"ItemGivenTwice", [](nlohmann::json& s) { EventOf(s, "e1005")["gives"] = "i1008"; },
         "Scenes/MainScene: i1008: the player can hold two of item i1008: after e1001, e1005\n"},
        {"UnknownItemBeforeTheClear", [](nlohmann::json& s) { EventOf(s, "e1037")["uses"] = "i1099"; },
         " (e1037): uses: no item i1099\n"
         "    Scenes/MainScene: Events/e1014: the game clear cannot be reached from a new game\n"
         "    Scenes/MainScene: Events/e1037: event e1037 is never completed\n"},
        {"SecondEventWithAnId", [](nlohmann::json& s) { EventOf(s, "e1005")["id"] = "e1001"; },
         " (e1001): id: a second event e1001 (left out: an id is one event point and one row)\n"
         "    Scenes/MainScene: Events/e1006: event e1006 is never completed\n"},
        {"ClueOnlyAfterTheRiddle",
         [](nlohmann::json& s) {
             // The expected line names e1002 and e1003 together as the clue, so both are put
             // behind e1009. The braces make a JSON array of one string, ["e1009"], which replaces
             // the whole earlier list.
             EventOf(s, "e1002")["requires"] = {"e1009"};
             EventOf(s, "e1003")["requires"] = {"e1009"};
         },
         "/NumberLock: riddle NumberLock: its clue (e1002, e1003) is shown only after it is solved\n"},
        {"RequiresOnACombination", [](nlohmann::json& s) { EventOf(s, "e1010")["requires"] = {"e1001"}; },
         " (e1010): requires: never read: only a touch on the event's spots checks it, and type UseItemTwoWay has "
         "none\n"},
        {"TextHiddenByAnItem", [](nlohmann::json& s) { EventOf(s, "e1001")["text"] = {"hello"}; },
         " (e1001): text: never shown: the result is GetItem\n"},
        {"AThingThatAnswersNothing", [](nlohmann::json& s) { ThingOf(s, "ClassGoal").erase("says"); },
         " (ClassGoal): says: a touch on it answers nothing, and it says nothing (says), opens no view and no event "
         "takes its touch\n"},
        {"NoRefusalBeforeTheRequiredEvent", [](nlohmann::json& s) { EventOf(s, "e1011").erase("refused"); },
         " (DeskInside): says: a touch on it answers nothing but with i1006 selected and after e1010 (e1011): none of "
         "its events refuses the others (refused), and it says nothing (says)\n"},
        {"ATapReadOnceThenSilent", [](nlohmann::json& s) { EventOf(s, "e1003").erase("refused"); },
         " (Clock): says: a touch on it answers nothing once e1003 is done: its Tap event shows its text once "
         "(refused: "
         "the pages of a later touch), and it says nothing (says)\n"},
        {"AnOverlayMissingFromAViewThatDrawsItsThing", [](nlohmann::json& s) { EraseThing(s, "TeacherDeskOpen"); },
         " (LetterDrawerOpen): drawnIn: Classroom1/Front draws it too, but nothing there changes once e1008 is done "
         "(no thing there follows it)\n"},
        {"AnItemStillDrawnInAViewThatDrawsIt", [](nlohmann::json& s) { EraseThing(s, "BoardScissors"); },
         " (Scissors): drawnIn: Classroom1/Back draws it too, but nothing there changes once e1005 is done (no thing "
         "there follows it)\n"},
        {"RequiresAnEventNotThere", [](nlohmann::json& s) { EventOf(s, "e1014")["requires"] = {"e9000"}; },
         " (e1014): requires: no event e9000\n"},
    };
    return faults;
}

class StageFileFault : public ::testing::TestWithParam<PlantedFault> {};

// Runs once per row: copy the assets, plant one mistake, run the check on the copy. Each row gets
// a fresh copy, so mistakes do not add up.
TEST_P(StageFileFault, TheCheckPrintsItsLines) {
    TempFolder scratch;
    const fs::path root = scratch.path() / "assets";
    fs::copy(ASSETS, root, fs::copy_options::recursive);
    const fs::path file = root / "Stages/houkago/stage.json";
    nlohmann::json stage = nlohmann::json::parse(ReadFileText(file));
    GetParam().plant(stage);
    WriteFile(file, stage.dump(1));
    // There is no --stage here, so the check takes its default stage. The expected lines can only
    // appear if that is houkago, the stage edited above.
    const RunResult run = RunKagi("--check-content --resources '" + root.string() + "'", scratch.path());
    EXPECT_EQ(run.exitCode, 1) << run.output;
    // The block is searched as one string: its lines must follow each other directly, in this
    // order and with this indentation. Other findings before or after it do not fail the test.
    EXPECT_NE(run.output.find(GetParam().lines), std::string::npos) << "expected:\n"
                                                                    << GetParam().lines << "in:\n"
                                                                    << run.output;
}

// Names each case after its row, so a single one can be picked with a filter such as
// Bundled/StageFileFault.TheCheckPrintsItsLines/ItemGivenTwice.
INSTANTIATE_TEST_SUITE_P(Bundled, StageFileFault, ::testing::ValuesIn(PlantedFaults()),
                         [](const ::testing::TestParamInfo<PlantedFault>& info) {
                             return std::string(info.param.name);
                         });

TEST(StageFileCheck, AStageFolderOutsideTheResourcesIsCheckedByItsPath) {
    TempFolder scratch;
    const fs::path folder = scratch.path() / "mine";
    // copy_file does not create folders, so the target has to exist first.
    fs::create_directories(folder);
    // Only stage.json goes into the folder. The resource root stays the shipped one, so a run
    // without findings shows that the stage file needs no other file beside it.
    fs::copy_file(ASSETS / "Stages/sample/stage.json", folder / "stage.json");
    const RunResult run = RunKagi("--check-content --resources '" + ASSETS.string() + "' --stage '" + folder.string() +
                                      "'",
                                  scratch.path());
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("check-content: 0 findings; solver: "), std::string::npos) << run.output;
}

// Runs without --check-content, so the plain start has to refuse the name too. Exit code 2 keeps
// this apart from code 1, which the tests above expect when the check has findings.
TEST(StageFileCheck, AnUnknownStageStopsWithAMessage) {
    TempFolder data;
    const RunResult run = RunKagi("--resources '" + ASSETS.string() + "' --stage nowhere", data.path());
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_NE(run.output.find("no stage nowhere"), std::string::npos) << run.output;
}

}  // namespace
}  // namespace kagi::test
