// The options a stage turns on for its players, played in the real game on
// a copy of the bundled stage that turns each on: the saved text speed and
// a touch that shows the whole page, the hot-spot finder, an item's name on
// its arrival, the hint that nudges and then tells, Continue at the wall
// left, and the ending's time and hints.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "integration/ProcessRunner.h"

namespace kagi::test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Walks a slash-separated path of object names, one level per call: "Canvas/Game" matches Canvas
// here and then looks for Game among its children. The result points into the scene itself, so
// changes through it edit the scene, and it is null when a step has no match; callers dereference
// it at once, so the path must exist.
json* Find(json& objects, const std::string& path) {
    const std::size_t slash = path.find('/');
    const std::string head = path.substr(0, slash);
    for (json& object : objects) {
        if (object.value("name", "") != head) continue;
        if (slash == std::string::npos) return &object;
        // The first object of that name decides: a later sibling with the same name is not tried
        // when the rest of the path fails under this one.
        return object.contains("children") ? Find(object["children"], path.substr(slash + 1)) : nullptr;
    }
    return nullptr;
}

// True when an object called `name` is among `objects` or their children.
bool Named(const json& objects, const std::string& name) {
    for (const json& object : objects) {
        if (object.value("name", "") == name) return true;
        // A name counts at any depth, unlike in Find, which needs the whole path from the top.
        if (object.contains("children") && Named(object["children"], name)) return true;
    }
    return false;
}

// Returns a reference into `object`, so that a field assigned through it lands in the scene that
// Edit writes back.
json& Component(json& object, const std::string& type) {
    for (json& component : object["components"]) {
        if (component.value("type", "") == type) return component;
    }
    ADD_FAILURE() << "no " << type << " on " << object.value("name", "");
    // A missing component fails the test without ending the function, so a reference must still be
    // returned; being static, this value outlives the call and takes the caller's assignment
    // without touching the scene.
    static json none;
    return none;
}

// Builds an object with an empty text. It shows something only once a component names it by path,
// as NameText and ResultText do below.
json Label(const std::string& name, double y) {
    return {{"name", name},
            {"components",
             {{{"type", "RectTransform"},
               {"anchorMin", {0.5, 0}},
               {"anchorMax", {0.5, 0}},
               {"pivot", {0.5, 0}},
               {"anchoredPosition", {0, y}},
               {"sizeDelta", {900, 70}}},
              {{"type", "Text"}, {"text", ""}, {"fontSize", 44}, {"raycastTarget", false}}}}};
}

// The edited stage is built once and shared by the suite, while each test gets a data folder of
// its own. Runs within one test share that folder, so what one run saves the next one finds.
class PlayerOptionsTest : public ::testing::Test {
protected:
    // The order matters: folder_ is set first because Resources() reads it, the stage is written
    // out next, and only then are its scenes and the hint table edited.
    static void SetUpTestSuite() {
        folder_ = new TempFolder();
        fs::copy(fs::path(KAGI_SOURCE_DIR) / "assets", Resources(), fs::copy_options::recursive);
        // The scenes and tables built from the stage file, as files that the copy's edits change (a
        // file wins over what the stage builds).
        RunKagi("--resources '" + Resources().string() + "' --write-stage '" + Resources().string() + "'",
                folder_->path());
        Edit("Scenes/MainScene.json", [](json& scene) {
            json& objects = scene["objects"];
            Component(*Find(objects, "ViewController"), "ViewController")["ResumeLastView"] = true;
            Component(*Find(objects, "ItemController"), "ItemController")["AnnounceArrival"] = true;
            // Find's references point into JSON arrays, and adding to an array can move its
            // elements. So closeUp is no longer used once Game's children grow, nor game once
            // `objects` grows.
            json& closeUp = *Find(objects, "Canvas/Game/ItemCloseUp");
            // A stage that already has the label keeps its own, with the NameText it came with;
            // the Finder and Result objects are guarded in the same way.
            if (!Named(closeUp["children"], "ItemName")) {
                closeUp["children"].push_back(Label("ItemName", 1000));
                Component(closeUp, "ItemView")["NameText"] = "Canvas/Game/ItemCloseUp/ItemName";
            }
            json& game = *Find(objects, "Canvas/Game");
            game["children"].push_back({{"name", "FinderLayer"}, {"components", {{{"type", "RectTransform"}}}}});
            if (!Named(objects, "Finder"))
                objects.push_back({{"name", "Finder"},
                                   {"components",
                                    {{{"type", "HotSpotFinder"},
                                      {"Layer", "Canvas/Game/FinderLayer"},
                                      {"Detector", "Canvas/Game/ViewArea/Detector"},
                                      {"MenuButton", "Canvas/Game/TopBar/MenuButton"}}}}});
        });
        Edit("Scenes/EndingScene.json", [](json& scene) {
            json& objects = scene["objects"];
            if (!Named(objects, "Result")) {
                (*Find(objects, "Canvas"))["children"].push_back(Label("Result", 1000));
                Component(*Find(objects, "Ending"), "EndingScene")["ResultText"] = "Canvas/Result";
            }
        });
        // The first event's answer is one the test knows; the other rows keep theirs (or have none).
        const std::string rows = ReadFileText(Resources() / "Data/Hint");
        // Whether the shipped table already has an answer column is read from its header alone;
        // the header written below has three columns in either case.
        const bool answered = rows.substr(0, rows.find('\n')).find("Text2") != std::string::npos;
        std::string table = "Id,Text,Text2\n";
        for (std::size_t at = rows.find('\n') + 1; at < rows.size();) {
            std::size_t end = rows.find('\n', at);
            // A last row without a line break runs to the end of the text; `at` then passes the
            // size and the loop ends.
            if (end == std::string::npos) end = rows.size();
            std::string row = rows.substr(at, end - at);
            // Cuts off the row's present answer, from the last comma on, so that the test's answer
            // replaces it instead of becoming a fourth field.
            if (answered && row.starts_with("e1017,")) row.erase(row.rfind(','));
            // Without an answer column, "e1018,nudge" becomes "e1018,nudge," with an empty answer,
            // and "e1017,nudge" gets the test's. With one, only the e1017 row is changed.
            if (!answered || row.starts_with("e1017,"))
                row += row.starts_with("e1017,") ? ",廊下側の扉の鍵穴を調べよう。" : ",";
            table += row + "\n";
            at = end + 1;
        }
        WriteFile(Resources() / "Data/Hint", table);
    }
    static void TearDownTestSuite() {
        delete folder_;
        folder_ = nullptr;
    }

    // Valid only between SetUpTestSuite and TearDownTestSuite, while folder_ is set.
    static fs::path Resources() { return folder_->path() / "assets"; }
    // Parses the whole file, lets `change` alter it in place and writes it back over the copy; the
    // source assets stay as they are.
    static void Edit(const std::string& file, const std::function<void(json&)>& change) {
        json scene = json::parse(ReadFileText(Resources() / file));
        change(scene);
        WriteFile(Resources() / file, scene.dump(1));
    }

    // Plays `script` on the shared stage with this test's data folder. The script file is
    // overwritten by each run, but the saves beside it stay.
    RunResult Run(const std::string& script) {
        WriteFile(data_.path() / "script.txt", script);
        return RunKagi("--resources '" + Resources().string() + "' --script '" +
                           (data_.path() / "script.txt").string() + "'",
                       data_.path());
    }
    // `row` gives its values in the header's order: "1,True,1,Fast,,0," sets TextSpeed to Fast and
    // PlayTime to 0 and leaves LastView and HintsSeen empty. Call it before Run, so that the game
    // finds the file when it starts.
    void SaveSettings(const std::string& row) {
        fs::create_directories(data_.path() / "kagi");
        WriteFile(data_.path() / "kagi" / "Settings",
                  "\xEF\xBB\xBFId,SoundEffect,MusicVolume,TextSpeed,LastView,PlayTime,HintsSeen\n" + row);
    }

    static TempFolder* folder_;
    TempFolder data_;
};

TempFolder* PlayerOptionsTest::folder_ = nullptr;

// Into the main scene from the title, the entry's interstitial closed.
constexpr const char* ENTER_MAIN =
    "wait 0.5\n"
    "press-label \"閉じる\"\n"
    "wait 4.2\n";

// One pass through the options in a single run. The 0.55 second wait has to end while the page is
// still being written, or the touch on the text window would have nothing to complete. The hint is
// asked for twice, each time with a video: the first opens the nudge, the second the answer, hence
// the two last True flags of e1017 and the count of 2 in the ending.
TEST_F(PlayerOptionsTest, APlayerReadsFindsGetsAndIsToldAsTheStageOffers) {
    // HintsSeen starts empty, so the count the ending shows comes from this run alone.
    SaveSettings("1,True,1,Fast,,0,");
    const RunResult r = Run(std::string("scene MainScene\nwait 1.5\n") + ENTER_MAIN +
                            "expect TextView.textSpeed == \"Fast\"\n"
                            "call Finder:HotSpotFinder.Show\n"
                            "expect Finder:HotSpotFinder.IsShowing == true\n"
                            "wait 2.1\n"
                            "expect Finder:HotSpotFinder.IsShowing == false\n"
                            "tap-object TeacherDesk\n"
                            "wait 1\n"
                            "tap-object AttendanceBook\n"
                            "wait 0.55\n"
                            "expect TextView.IsCompleteDisplayText == false\n"
                            "tap-object TextWindow\n"
                            "expect TextView.IsCompleteDisplayText == true\n"
                            "key Space\n"
                            "wait 0.3\n"
                            "expect TextView.isStartText == false\n"
                            "tap-object Envelope\n"
                            "wait 1.5\n"
                            "expect ItemName:Text.text == \"封筒を手に入れた。\"\n"
                            "tap-object CloseButton\n"
                            "wait 0.5\n"
                            "press ClickHint\n"
                            "wait 0.3\n"
                            "press-label \"はい\"\n"
                            "wait 8\n"
                            "ad-close\n"
                            "wait 0.5\n"
                            "press-label \"答えを見る\"\n"
                            "wait 0.3\n"
                            "press-label \"はい\"\n"
                            "wait 8\n"
                            "ad-close\n"
                            "wait 0.5\n"
                            "expect Popup:Popup.MessageText.text == \"廊下側の扉の鍵穴を調べよう。\"\n"
                            "expect-file Event contains \"e1017,False,True,True\"\n"
                            "press-label \"OK\"\n"
                            "scene EndingScene\n"
                            "wait 0.5\n"
                            "expect Result:Text.text contains \"ヒント　2回\"\n");
    EXPECT_EQ(r.exitCode, 0) << r.output;
}

// Three runs on one data folder: the first leaves the player at a wall, the second continues
// there, and the third starts a new game although the folder still holds the earlier saves.
TEST_F(PlayerOptionsTest, ContinueGoesOnAtTheWallLeftAndANewGameAtTheFirst) {
    const std::string wall = "Canvas/Game/ViewArea/Classroom1/Right";
    const RunResult left = Run(std::string("scene MainScene\nwait 1.5\n") + ENTER_MAIN +
                               "press ClickRightButton\npress ClickRightButton\npress ClickRightButton\n"
                               "wait 0.5\n"
                               "expect ViewController.CurrentView.DisplayName == \"窓側\"\n"
                               "call e1017:EventPoint.Done\n"
                               "wait 2\n"
                               "expect-file Settings contains \"" +
                               wall + "\"\n");
    // Stops here on failure, since the next two runs build on what this one saved.
    ASSERT_EQ(left.exitCode, 0) << left.output;
    // Starts at the title instead of jumping to MainScene, because the Continue button is what is
    // being tested.
    const RunResult resumed = Run(std::string("wait 0.5\npress OnClickContinue\nwait 4\n") + ENTER_MAIN +
                                  "expect ViewController.CurrentView.DisplayName == \"窓側\"\n");
    EXPECT_EQ(resumed.exitCode, 0) << resumed.output;
    // Starting over asks for a confirmation, answered with "はい"; the view expected is then the
    // first one, not the wall saved before.
    const RunResult fresh = Run(std::string("wait 0.5\npress OnClickStart\nwait 0.2\npress-label \"はい\"\nwait 4\n") +
                                ENTER_MAIN + "expect ViewController.CurrentView.DisplayName == \"黒板\"\n");
    EXPECT_EQ(fresh.exitCode, 0) << fresh.output;
}

}  // namespace
}  // namespace kagi::test
