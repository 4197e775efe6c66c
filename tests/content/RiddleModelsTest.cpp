// The riddle readers of the content check, one small riddle per case built
// from scene data: whether its answer can be dialled from its start values
// with the hot spots it has, and what it reports about its displays.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/RiddleModels.h"
#include "content/StageModel.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/World.h"
#include "scenes/GameTypes.h"

namespace kagi::test {
namespace {

using nlohmann::json;

/// Dial hot spots "Dial0".."Dial<n-1>" with these Index values, each showing a text or an image.
json Dials(const std::vector<int>& indices, const std::vector<std::string>& texts = {}) {
    // The name follows the position while Index comes from the list: {0, 5} gives Dial0 with Index
    // 0 and Dial1 with Index 5. That lets a case give a hot spot an index no dial has.
    json children = json::array();
    for (std::size_t i = 0; i < indices.size(); ++i) {
        json components = json::array(
            {{{"type", "RectTransform"}}, {{"type", "EventObject"}, {"Key", "dial"}, {"Index", indices[i]}}});
        // Positions past the end of `texts` get a picture instead, so an empty list makes picture
        // dials throughout.
        if (i < texts.size()) components.push_back({{"type", "Text"}, {"text", texts[i]}});
        else components.push_back({{"type", "Image"}, {"sprite", "Sprites/Items/i1001_icon"}});
        children.push_back({{"name", "Dial" + std::to_string(i)}, {"components", components}});
    }
    return children;
}

json Refs(std::size_t count, const std::string& type = "") {
    // Refs(2, "Text") gives "Dial0:Text" and "Dial1:Text"; without a type the entries name the
    // object alone. The names must match those made by Dials().
    json refs = json::array();
    for (std::size_t i = 0; i < count; ++i)
        refs.push_back("Dial" + std::to_string(i) + (type.empty() ? "" : ":" + type));
    return refs;
}

json Riddle(json component, json children) {
    // Counts the children, so they must be the dials and nothing else; Ransel() has other children
    // too and therefore fills this field itself.
    component["EventObjects"] = Refs(children.size());
    return {{"name", "Lock"}, {"components", json::array({component})}, {"children", children}};
}

json TextDials(const std::string& chars, std::vector<int> start, const std::vector<std::string>& shown,
               const std::string& answer, std::vector<int> indices = {}) {
    // Without a list the hot spots serve dials 0, 1, 2 and so on, one for each start value.
    if (indices.empty()) {
        for (std::size_t i = 0; i < start.size(); ++i) indices.push_back(static_cast<int>(i));
    }
    // `shown` and `start` are passed separately so that a case can let them disagree: start 0 of
    // "月火水" means 月, and showing 火 there is the fault.
    json c = {{"type", "EventRiddleTextValue"}, {"ValueType", "Original"},
              {"OriginalCharacter", chars},     {"CurrentValues", start},
              {"CorrectValue", answer},         {"CurrentTexts", Refs(shown.size(), "Text")}};
    return Riddle(c, Dials(indices, shown));
}

json Pictures(std::size_t pictures, std::vector<int> start, const std::string& answer) {
    json c = {{"type", "EventRiddleSpriteValue"},
              {"Sprites", json::array()},
              {"CurrentValues", start},
              {"CorrectValue", answer},
              {"Images", Refs(start.size(), "Image")}};
    // The same picture repeated: the number of entries is what gives a dial its number of values.
    for (std::size_t i = 0; i < pictures; ++i) c["Sprites"].push_back("Sprites/Items/i1001_icon");
    std::vector<int> indices;
    for (std::size_t i = 0; i < start.size(); ++i) indices.push_back(static_cast<int>(i));
    return Riddle(c, Dials(indices));
}

json Ransel(const std::string& answer, int cells) {
    json blocks = json::array();
    json children = json::array();
    for (int i = 0; i < 9; ++i) blocks.push_back("Block" + std::to_string(i));
    for (int i = 0; i < 9; ++i)
        children.push_back({{"name", "Block" + std::to_string(i)}, {"components", json::array()}});
    std::vector<int> indices;
    for (int i = 0; i < cells; ++i) indices.push_back(i);
    // The hot spots are separate objects beside the nine blocks. With 8 cells they are Dial0 to
    // Dial7, and Block8 is left without one.
    for (json& dial : Dials(indices)) children.push_back(dial);
    json c = {{"type", "Classroom2RiddleRansel"}, {"CorrectValue", answer}, {"RanselBlocks", blocks}};
    json riddle = {{"name", "Lock"}, {"components", json::array({c})}, {"children", children}};
    riddle["components"][0]["EventObjects"] = Refs(static_cast<std::size_t>(cells));
    return riddle;
}

// `solvable` and `finding` are checked apart from each other: a riddle whose display is wrong can
// still be solved, and then has both true and a text.
struct RiddleCase {
    const char* name;
    json riddle;
    bool solvable;
    std::string finding;  ///< text a finding has; empty: no finding about the riddle
};

// Called when the tests are registered, before SetUp has run, so the cases hold plain scene data
// and nothing that needs the engine's types or resource root.
std::vector<RiddleCase> RiddleCases() {
    // Some cases turn on how an answer is split. With 12 pictures two dials spell "111" as 1 and
    // 11 or as 11 and 1, whereas two dials of 3 values cannot give the four digits of "1234". The
    // cabinet's pattern "02" is met by the values 2 and 0 as well. In the balls riddle the first
    // dial has two pictures to choose from, so "3000" is out of reach, while the last one is a
    // colour dial with four values and can reach the 3 in "0003".
    return {
        {"OriginalCharactersCountAsOneEach", TextDials("月火水木金土日", {0, 0}, {"月", "月"}, "水金"), true, ""},
        {"DisplayDisagreesWithStartValue", TextDials("月火水", {0, 0}, {"火", "月"}, "水水"), true,
         "dial 0 shows \"火\" but starts at \"月\""},
        {"AnswerCharacterOnNoDial", TextDials("月火水", {0, 0}, {"月", "月"}, "月X"), false, "its dials have no \"X\""},
        {"AnswerLongerThanTheDials", TextDials("月火水", {0, 0}, {"月", "月"}, "月火水"), false,
         "2 dials cannot spell"},
        {"HotSpotIndexOutsideTheDials", TextDials("月火水", {0, 0}, {"月", "月"}, "火火", {0, 5}), false,
         "has Index 5, but the riddle has 2 dials"},
        {"TwelvePicturesSplitTheAnswerEitherWay", Pictures(12, {0, 0}, "111"), true, ""},
        {"PicturesCannotSpellTheAnswer", Pictures(3, {0, 0}, "1234"), false, "no setting of its 2 dials spells"},
        {"StartValueOutsideThePictures", Pictures(3, {4, 0}, "10"), false, "dial 0 starts at 4, outside its 3 values"},
        {"CabinetPairInEitherOrder",
         Riddle({{"type", "Classroom1RiddleCabinet"},
                 {"CurrentValues", {2, 0}},
                 {"CorrectPatterns", {"02"}},
                 {"Texts", Refs(2, "Text")}},
                Dials({0, 1}, {"三", "一"})),
         true, ""},
        {"CabinetPatternWithoutItsPair",
         Riddle({{"type", "Classroom1RiddleCabinet"},
                 {"CurrentValues", {0, 0}},
                 {"CorrectPatterns", {"02", "13"}},
                 {"Texts", Refs(2, "Text")}},
                Dials({0, 1}, {"一", "一"})),
         false, "pattern 1 \"13\" has no pair of dials"},
        {"BookshelfTurnedOtherThanItsStartValue",
         Riddle({{"type", "Classroom1RiddleBookshelf"},
                 {"CurrentValues", {1}},
                 {"CorrectValue", "3"},
                 {"RotateObjects", Refs(1)}},
                Dials({0})),
         true, "dial 0 is turned 0 degrees but starts at 45"},
        {"BallColourDialShowsAnotherTint",
         Riddle({{"type", "Classroom1RiddleBalls"},
                 {"CurrentValues", {0, 0, 0, 0}},
                 {"CorrectValue", "0003"},
                 {"Sprites", {"Sprites/Items/i1001_icon", "Sprites/Items/i1002_icon"}},
                 {"Colors", {"#ff0000", "#ffffff", "#00ff00", "#0000ff"}},
                 {"Images", Refs(4, "Image")}},
                Dials({0, 1, 2, 3})),
         true, "ball 3 is not tinted in its start colour 0"},
        {"BallPictureDialCannotReachAColourValue",
         Riddle({{"type", "Classroom1RiddleBalls"},
                 {"CurrentValues", {0, 0, 0, 0}},
                 {"CorrectValue", "3000"},
                 {"Sprites", {"Sprites/Items/i1001_icon", "Sprites/Items/i1002_icon"}},
                 {"Colors", {"#ffffff", "#ff0000", "#00ff00", "#0000ff"}},
                 {"Images", Refs(4, "Image")}},
                Dials({0, 1, 2, 3})),
         false, "no setting of its 4 dials spells \"3000\""},
        {"RanselCross", Ransel("101010101", 9), true, ""},
        {"RanselAnswerNeedsABlockWithoutHotSpot", Ransel("000001011", 8), false, "no touches of its blocks' hot spots"},
    };
}

// SetUp changes state shared by the whole process; TearDown turns the log echo back on for the
// tests that follow, while the registered types and the resource root stay.
class RiddleModelTest : public ::testing::TestWithParam<RiddleCase> {
protected:
    void SetUp() override {
        // Has to come before the riddle is built: its components are given by type name. The root
        // below serves the relative sprite paths of the cases.
        RegisterGameTypes();
        Resources::SetRoot(std::string(KAGI_SOURCE_DIR) + "/assets");
        Log::SetEcho(false);
    }
    void TearDown() override { Log::SetEcho(true); }
};

TEST_P(RiddleModelTest, ModelsTheDials) {
    const RiddleCase& c = GetParam();
    World world;
    const std::size_t logged = Log::Count();
    ASSERT_NE(SceneBuilder::Instantiate(world, c.riddle, "riddle"), nullptr);
    // The scene data itself must load without a log line; otherwise a slip in a case, such as a
    // wrong field or reference, could pass for a result of the riddle reader.
    EXPECT_TRUE(Log::LinesSince(logged).empty()) << Log::LinesSince(logged).front().text;
    // A lone riddle is no full stage, so whatever reading it as one reports is kept apart. The
    // findings checked below come from ReadRiddles alone.
    Findings ignored;
    const StageModel stage = StageModel::Read(world, "riddle", ignored);
    Findings findings;
    const std::vector<RiddleModel> riddles = ReadRiddles(world, stage, findings);
    // Stops the test before riddles[0] is read from an empty list.
    ASSERT_EQ(riddles.size(), 1u);
    EXPECT_EQ(riddles[0].solvable, c.solvable);
    std::string lines;
    for (const Finding& f : findings.All()) lines += f.Line() + "\n";
    // An empty text demands no finding at all; otherwise one line must hold the text and further
    // lines are allowed.
    if (c.finding.empty()) EXPECT_TRUE(findings.Empty()) << lines;
    else EXPECT_NE(lines.find(c.finding), std::string::npos) << "expected: " << c.finding << "\n" << lines;
}

INSTANTIATE_TEST_SUITE_P(Riddles, RiddleModelTest, ::testing::ValuesIn(RiddleCases()),
                         [](const ::testing::TestParamInfo<RiddleCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kagi::test
