// Hostile scene data: every bad value is refused with an error naming file,
// object and field (the value cut short), that object or field is skipped,
// the rest loads, and nothing brings the loader down.
#include <gtest/gtest.h>

#include <memory>
#include <filesystem>
#include <fstream>
#include <string>

#include <stdlib.h>

#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTypes.h"
#include "Probe.h"

namespace kagi::test {
namespace {

// Writes broken scene and template JSON into a temporary asset root, runs the real loader on it,
// and judges the outcome by the log and by what is left in the world. Build writes one scene,
// notes the log position and starts the loader; Errors then reads what was logged from that
// position on, so it is meaningful only after a Build. The sound object appended to each built
// scene shows whether loading went on past the bad entry. Tests that use other files or entry
// points call Write and take their own log position.
class HostileSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterProbes();
        RegisterUiTypes();
        // mkdtemp overwrites the six X's in place, so the path must sit in a writable string;
        // afterwards base holds the name of the folder really made.
        std::string base = (std::filesystem::temp_directory_path() / "kagi-hostile-XXXXXX").string();
        ASSERT_NE(mkdtemp(base.data()), nullptr);
        root_ = base;
        std::filesystem::create_directories(root_ / "Scenes");
        std::filesystem::create_directories(root_ / "Prefabs");
        Resources::SetRoot(root_);
    }
    void TearDown() override {
        // The root outlives this fixture, so it is pointed back at the source tree's assets before
        // the folder is deleted; later tests in the same process would otherwise look in a folder
        // that is gone.
        Resources::SetRoot(std::string(KAGI_SOURCE_DIR) + "/assets");
        // With an error code remove_all reports a failed deletion here instead of throwing, so a
        // leftover folder does not fail the test.
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }

    void Write(const std::string& asset, const std::string& text) {
        // The unnamed stream is destroyed at the end of the statement, which flushes and closes
        // the file before the loader opens it. The asset's folder must already exist, as a stream
        // does not create one.
        std::ofstream(root_ / (asset + ".json"), std::ios::binary) << text;
    }

    // Builds a scene of `objects` (a JSON list body) then a sound object "Good".
    bool Build(const std::string& objects) {
        // A comma follows the caller's text, so it must hold at least one entry; it may hold
        // several, separated by commas.
        Write("Scenes/Hostile", "{\"objects\": [" + objects +
                                    ", {\"name\": \"Good\", \"components\": [{\"type\": \"Probe\", \"count\": 3}]}]}");
        // Each call reuses the asset name Scenes/Hostile, so a cached document from the call
        // before must not answer for the new text.
        Resources::ClearCache();
        before_ = Log::Count();
        return SceneBuilder::BuildScene(*world, "Hostile");
    }

    // Warnings count as well as errors, so a test that expects one line also proves that no stray
    // warning came with it.
    std::vector<std::string> Errors() const {
        std::vector<std::string> lines;
        for (const LogLine& line : Log::LinesSince(before_)) {
            if (line.level != LogLevel::Info) lines.push_back(line.text);
        }
        return lines;
    }

    // Gives null both when the path finds no object and when the object has no Probe.
    Probe* ProbeAt(const char* path) {
        GameObject* o = world->FindPath(path);
        return o ? o->GetComponent<Probe>() : nullptr;
    }

    std::filesystem::path root_;
    std::size_t before_ = 0;
    std::unique_ptr<World> world = std::make_unique<World>();
};

struct HostileValue {
    const char* object;    // one object entry
    const char* error;     // expected in the one error line: file, object, field and reason
    const char* survivor;  // an object path that still loads
};

const std::string LONG_NAME(100000, 'x');

TEST_F(HostileSceneTest, BadValuesAreRefusedAtTheirObjectAndFieldAndTheRestLoads) {
    // Several numbers sit just past a type's range, where a plain cast would give a
    // harmless-looking value: 4294967297 is 2^32 + 1 and would wrap to 1 in 32 bits, 2147483648 is
    // one above the largest int, and 18446744073709551615 would turn into -1. The error text is
    // matched as a part of the line, so an entry may give only its start.
    const HostileValue cases[] = {
        {R"({"name": 5})", "Hostile.json: Object: name: expected a name (text without \"/\"), not 5", "Object"},
        {R"({"name": null})", "Object: name: expected a name (text without \"/\"), not null", "Object"},
        {R"({"name": true})", "Object: name: expected a name (text without \"/\"), not true", "Object"},
        {R"({"name": "a/b"})", "Object: name: expected a name", "Object"},
        {R"({"name": ""})", "Object: name: expected a name", "Object"},
        {R"({"name": "P", "persistent": "yes"})", "Hostile.json: P: persistent: expected true or false, not \"yes\"",
         "P"},
        {R"({"name": "P", "persistent": 1})", "P: persistent: expected true or false, not 1", "P"},
        {R"({"name": "P", "tag": 7})", "P: tag: expected a string, not 7", "P"},
        {R"({"name": "P", "active": "true"})", "P: active: expected true or false", "P"},
        {R"({"name": "P", "layer": 4294967297})", "P: layer: number out of range: 4294967297", "P"},
        {R"({"name": "P", "layer": 1e300})", "P: layer: number out of range: 1e+300", "P"},
        {R"({"name": "P", "layer": 2.5})", "P: layer: expected a whole number, not 2.5", "P"},
        {R"({"name": "P", "position": [1, 1e300]})", "P: position: number out of range", "P"},
        {R"({"name": "P", "components": [{"type": "Probe", "count": 1e300}]})",
         "P: Probe.count: number out of range: 1e+300", "P"},
        {R"({"name": "P", "components": [{"type": "Probe", "count": 2147483648}]})",
         "P: Probe.count: number out of range: 2147483648", "P"},
        {R"({"name": "P", "components": [{"type": "Probe", "count": -9223372036854775809}]})",
         "P: Probe.count: number out of range", "P"},
        {R"({"name": "P", "components": [{"type": "Probe", "count": 0.5}]})",
         "P: Probe.count: expected a whole number, not 0.5", "P"},
        {R"({"name": "P", "components": [{"type": "Probe", "speed": 1e39}]})", "P: Probe.speed: number out of range",
         "P"},
        {R"({"name": "P", "components": [{"type": "Probe", "numbers": [1, 18446744073709551615]}]})",
         "P: Probe.numbers: number out of range: 18446744073709551615", "P"},
        {R"({"name": "P", "components": [{"type": "Probe", "tint": [1, 1, "x", 1]}]})",
         "P: Probe.tint: expected a number, not \"x\"", "P"},
        {R"({"name": "P", "components": [{"type": "Probe", "enabled": "no"}]})",
         "P: Probe.enabled: expected true or false", "P"},
        {R"({"name": "P", "components": [{"type": "Text", "fontSize": 1e300}]})",
         "P: Text.fontSize: number out of range", "P"},
        {R"({"name": "P", "components": [{"type": "Text", "fontSize": 100000}]})",
         "P: Text.fontSize: must be from 1 to 1000, not 100000", "P"},
        {R"({"name": "P", "components": [{"type": "Text", "fontSize": 0}]})",
         "P: Text.fontSize: must be from 1 to 1000", "P"},
        {R"({"name": "P", "components": [{"type": "Text", "alignment": 99}]})", "P: Text.alignment: unknown value 99",
         "P"},
        {R"({"name": "P", "components": [{"type": "Text", "alignment": [[[[[["UpperLeft"]]]]]]}]})",
         "P: Text.alignment: unknown value [[[[…]]]]", "P"},
        {R"({"name": "P", "components": [{"type": "Caller", "onClick": [{"target": "Good", "method": "PokeWith", "arg": 1e300}]}]})",
         "P: Caller.onClick: number out of range: 1e+300", "P"},
        {R"({"name": "P", "components": [{"type": "Caller", "onClick": [{"target": "Good", "method": "Poke", "arg": [1]}]}]})",
         "P: Caller.onClick: arg must be true, false, a number or a string, not [1]", "P"},
        {R"({"name": "P", "template": 12})", "P: template: expected a string, not 12", "P"},
        {R"({"name": "P", "overrides": 3})", "P: overrides: expected {\"Type\": {\"field\": value}}, not 3", "P"},
        {R"({"name": "P", "children": {"name": "C"}})", "P: children: children must be a list", "P"},
    };
    for (const HostileValue& c : cases) {
        // A fresh world per case, or objects left by an earlier case could satisfy the path checks
        // below.
        world = std::make_unique<World>();
        SCOPED_TRACE(c.object);
        // A refused value does not fail the build; only the log tells of it.
        ASSERT_TRUE(Build(c.object));
        const auto errors = Errors();
        ASSERT_EQ(errors.size(), 1u) << (errors.empty() ? "no error" : errors[0]);
        EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
        EXPECT_NE(world->FindPath(c.survivor), nullptr);
        ASSERT_NE(ProbeAt("Good"), nullptr);
        EXPECT_EQ(ProbeAt("Good")->count, 3);
    }
}

TEST_F(HostileSceneTest, RefusedFieldsKeepTheirValue) {
    ASSERT_TRUE(
        Build(R"({"name": "P", "components": [{"type": "Probe", "count": 1e300, "speed": 2, "numbers": [1, 0.5]},
                                                      {"type": "Text", "fontSize": -4, "alignment": "LowerRight"}]})"));
    Probe* probe = ProbeAt("P");
    ASSERT_NE(probe, nullptr);
    // The count is neither clamped nor converted from 1e300, and the speed beside it is still
    // applied.
    EXPECT_EQ(probe->count, 0);
    EXPECT_FLOAT_EQ(probe->speed, 2.0f);
    auto* text = world->FindPath("P")->GetComponent<Text>();
    EXPECT_EQ(text->fontSize, Text::DEFAULT_FONT_SIZE);
    EXPECT_EQ(text->alignment, TextAnchor::LowerRight);
}

TEST_F(HostileSceneTest, LongAndDeepValuesAreCutInMessages) {
    // Three faults in one object: an overlong enum name, a number buried in 400 lists, and an
    // overlong unknown key. With the levels around them the 400 lists stay below the 512-level
    // limit, so the value is refused as a field and not with the whole file.
    ASSERT_TRUE(Build(R"({"name": "P", "components": [{"type": "Text", "alignment": ")" + LONG_NAME +
                      R"("}, {"type": "Probe", "count": )" + std::string(400, '[') + "1" + std::string(400, ']') +
                      "}], \"" + LONG_NAME + "\": 1}"));
    const auto errors = Errors();
    ASSERT_EQ(errors.size(), 3u);
    for (const std::string& line : errors) EXPECT_LT(line.size(), 300u) << line;
}

TEST_F(HostileSceneTest, TextNestedPastTheLimitIsRefusedWholeWithoutACrash) {
    const std::size_t deep = 100000;
    Write("Scenes/Deep", "{\"objects\": [{\"name\": \"P\", \"components\": [{\"type\": \"Text\", \"alignment\": " +
                             std::string(deep, '[') + std::string(deep, ']') + "}]}]}");
    // Build is not used here, so before_ was never set and the test takes its own log position.
    const auto before = Log::Count();
    EXPECT_FALSE(SceneBuilder::BuildScene(*world, "Deep"));
    EXPECT_TRUE(Log::ContainsSince(before, "Scenes/Deep.json: nested deeper than 512 levels"));
}

TEST_F(HostileSceneTest, MissingTemplateIsReportedAtTheObjectThatNamesIt) {
    ASSERT_TRUE(Build(R"({"name": "Before"}, {"name": "Fresh", "template": "Prefabs/Nothing"})"));
    bool named = false;
    // Searches all lines instead of expecting exactly one, so further messages about the same
    // template do no harm.
    for (const std::string& line : Errors()) {
        named = named ||
                line.find("Hostile.json: Fresh: template: missing template \"Prefabs/Nothing\"") != std::string::npos;
    }
    EXPECT_TRUE(named);
    EXPECT_NE(world->FindPath("Fresh"), nullptr);
}

TEST_F(HostileSceneTest, TemplatesThatCloneEachOtherInAFanStopTheBuild) {
    // Twelve templates, each cloning the next four times: 16.7 million objects.
    for (int i = 0; i < 12; ++i) {
        std::string children;
        // The last template gets no children, so the chain ends and no template reaches itself:
        // only the object count can stop this build. Nine levels make 1 + 4 + ... + 4^8 = 87381
        // objects and the tenth alone adds 262144, which passes the limit of 100000.
        for (int k = 0; k < 4 && i < 11; ++k) {
            children += std::string(k ? ", " : "") + "{\"template\": \"Prefabs/Fan" + std::to_string(i + 1) + "\"}";
        }
        Write("Prefabs/Fan" + std::to_string(i), "{\"name\": \"Fan\", \"children\": [" + children + "]}");
    }
    EXPECT_FALSE(Build(R"({"name": "Root", "template": "Prefabs/Fan0"})"));
    bool stopped = false;
    for (const std::string& line : Errors())
        stopped = stopped || line.find("more than 100000 objects") != std::string::npos;
    EXPECT_TRUE(stopped);
    EXPECT_EQ(world->FindPath("Root"), nullptr) << "nothing of a stopped build enters the world";
    // Even the sound object is absent, unlike after a refused field, where the rest of the scene
    // loads.
    EXPECT_EQ(world->FindPath("Good"), nullptr);

    // The failed Build already logged the same message, so a new position is needed to show that
    // Instantiate reports the limit itself.
    const auto before = Log::Count();
    EXPECT_EQ(SceneBuilder::Instantiate(*world, "Prefabs/Fan0"), nullptr);
    EXPECT_TRUE(Log::ContainsSince(before, "more than 100000 objects"));
}

}  // namespace
}  // namespace kagi::test
