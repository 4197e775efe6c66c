// The bundled stage file builds, object for object, the main scene, the title
// and ending scenes, the item templates and the shipped tables that the
// scene generators wrote before the game read the stage file itself.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "integration/ProcessRunner.h"
#include "scenes/StageBuilder.h"

namespace kagi::test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const fs::path ASSETS = fs::path(KAGI_SOURCE_DIR) / "assets";

// Takes a path below the assets folder; a missing or broken file makes the parse throw, which
// fails the test.
json Load(const std::string& relative) { return json::parse(ReadFileText(ASSETS / relative)); }

// The first place where `a` and `b` differ, as a JSON pointer; "" when equal.
std::string FirstDifference(const json& a, const json& b, const std::string& at = "") {
    // Numbers are let through even when their kinds differ, as 10 and 10.0 are equal in value and
    // the comparison at the end treats them so. Other kinds that differ end the search here.
    if (a.type() != b.type() && !(a.is_number() && b.is_number())) return at + " (kinds differ)";
    if (a.is_object()) {
        for (auto it = a.begin(); it != a.end(); ++it) {
            // `a` is the built side and `b` the committed one, and the wording relies on callers
            // passing them in that order.
            if (!b.contains(it.key())) return at + "/" + it.key() + " (only built)";
            std::string d = FirstDifference(it.value(), b[it.key()], at + "/" + it.key());
            if (!d.empty()) return d;
        }
        // The loop above has compared the shared keys, so this one only looks for keys that the
        // built side lacks.
        for (auto it = b.begin(); it != b.end(); ++it) {
            if (!a.contains(it.key())) return at + "/" + it.key() + " (only committed)";
        }
        return "";
    }
    if (a.is_array()) {
        // Compares the part both arrays have. An element inserted in the middle therefore shows as
        // a difference at its position, and only one added at the end shows as a difference in
        // length.
        for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
            // The element's name is added to its index, as in /objects/3(Clock), since an index
            // alone is hard to find in a large scene. Elements that are not objects contain no
            // name and get the index only.
            std::string d = FirstDifference(a[i], b[i], at + "/" + std::to_string(i) + (a[i].contains("name") ? "(" + a[i].value("name", "") + ")" : ""));
            if (!d.empty()) return d;
        }
        return a.size() == b.size() ? "" : at + " (lengths " + std::to_string(a.size()) + " and " + std::to_string(b.size()) + ")";
    }
    return a == b ? "" : at + ": " + a.dump() + " vs " + b.dump();
}

TEST(StagePortTest, TheStageFileBuildsTheCommittedScenesTemplatesAndTables) {
    const StageBuilder stage(ReadFileText(ASSETS / "Stages/houkago/stage.json"), "Stages/houkago/stage.json");
    ASSERT_TRUE(stage.Readable());
    // Problems are reported without stopping, so the comparisons below still show what they led
    // to.
    for (const StageProblem& p : stage.Problems().All()) ADD_FAILURE() << p.Describe();
    EXPECT_EQ(FirstDifference(stage.MainScene(Load("Frames/MainScene.json")), Load("Scenes/MainScene.json")), "");
    EXPECT_EQ(FirstDifference(stage.TitleScene(Load("Frames/TitleScene.json")), Load("Scenes/TitleScene.json")), "");
    EXPECT_EQ(FirstDifference(stage.EndingScene(Load("Frames/EndingScene.json")), Load("Scenes/EndingScene.json")), "");
    int templates = 0;
    // Goes from the committed files to the built templates, which finds a file that no item stands
    // for.
    for (const auto& entry : fs::directory_iterator(ASSETS / "Prefabs/Items")) {
        const std::string id = entry.path().stem().string();
        const auto built = stage.ItemTemplate(id);
        ASSERT_TRUE(built.has_value()) << id;
        EXPECT_EQ(FirstDifference(*built, json::parse(ReadFileText(entry.path()))), "") << id;
        ++templates;
    }
    // Covers the other direction: an item without a committed file makes the counts differ.
    EXPECT_EQ(templates, static_cast<int>(stage.ItemIds().size()));
    // The tables are compared as text, so column order and line ends count too.
    EXPECT_EQ(stage.EventTable(), ReadFileText(ASSETS / "Data/Event"));
    EXPECT_EQ(stage.HintTable(), ReadFileText(ASSETS / "Data/Hint"));
}

}  // namespace
}  // namespace kagi::test
