// The dial riddles: wrap-around of every character set and of pictures, the
// value strings, solving once, and a switched-off riddle.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/resources/Resources.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "events/EventObject.h"
#include "scenes/GameTypes.h"
#include "stage/EventMatchValues.h"
#include "stage/EventRiddleSpriteValue.h"
#include "stage/EventRiddleTextValue.h"

namespace kagi {
namespace {

using CharacterType = EventRiddleTextValue::CharacterType;

// Builds riddles in a world of its own and turns their dials by touching hot spots. `dials` lists
// the hot spots in the order they were made, and `solved` counts the runs of OnCorrect, so a test
// can tell solving once from solving again.
class DialRiddleTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterGameTypes();
        Resources::SetRoot(std::string(KAGI_SOURCE_DIR) + "/assets");
    }

    // A text riddle of one dial per start value, with a hot spot per dial.
    EventRiddleTextValue& TextRiddle(CharacterType type, std::vector<int> values, std::string solution = "",
                                     std::string original = "") {
        GameObject& object = world.CreateObject("riddle");
        auto& riddle = object.AddComponent<EventRiddleTextValue>();
        riddle.ValueType = type;
        riddle.OriginalCharacter = std::move(original);
        riddle.CorrectValue = std::move(solution);
        riddle.CurrentValues = std::move(values);
        // Text i, hot spot i and value i belong together: the hot spot's Index names the dial it
        // turns. All of it must be in place before the frame below, which connects the hot spots;
        // one added later has to be connected by hand, as the two-way test does.
        for (std::size_t i = 0; i < riddle.CurrentValues.size(); ++i) {
            riddle.CurrentTexts.emplace_back(&world.CreateObject("text", &object).AddComponent<Text>());
            riddle.EventObjects.emplace_back(Dial(object, static_cast<int>(i)));
        }
        riddle.OnCorrect.push_back([this] { ++solved; });
        world.Frame(1.0f / 60);  // starts: connects and chooses Values
        return riddle;
    }
    // Makes the hot spot and notes it in `dials`, but does not add it to a riddle's EventObjects;
    // that is left to the caller.
    EventObject* Dial(GameObject& parent, int index) {
        auto& spot = world.CreateObject("dial", &parent).AddComponent<EventObject>();
        spot.Index = index;
        dials.push_back(&spot);
        return &spot;
    }
    // `dial` is a position in `dials`, not the hot spot's Index, so a hot spot whose Index was
    // changed can still be touched.
    void Turn(int dial, int times = 1) {
        for (int i = 0; i < times; ++i) dials[dial]->Touch();
    }

    World world;
    std::vector<EventObject*> dials;
    int solved = 0;
};

TEST_F(DialRiddleTest, EveryCharacterSetWrapsFromItsLastCharacterToItsFirst) {
    struct Case {
        const char* name;
        CharacterType type;
        int start;
        std::string original;
        std::string shownAfter;
        int valueAfter;
    };
    // Start values are positions in the character set. In the mixed set the digits take 0 to 9 and
    // the letters 10 to 35, so 9 goes on to "A" and 35 back to "0". The kana check that characters
    // are counted and not bytes: "あいう" has 3 characters but 9 bytes in UTF-8, and position 2 must
    // wrap to 0.
    const Case cases[] = {
        {"number 8 to 9", CharacterType::Number, 8, "", "9", 9},
        {"number 9 to 0", CharacterType::Number, 9, "", "0", 0},
        {"alphabet Y to Z", CharacterType::Alphabet, 24, "", "Z", 25},
        {"alphabet Z to A", CharacterType::Alphabet, 25, "", "A", 0},
        {"digit 9 to letter A", CharacterType::NumberAndAlphabet, 9, "", "A", 10},
        {"letter Z to digit 0", CharacterType::NumberAndAlphabet, 35, "", "0", 0},
        {"original kana", CharacterType::Original, 1, "あいう", "う", 2},
        {"original kana wraps", CharacterType::Original, 2, "あいう", "あ", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The riddles of earlier cases stay in the world; emptying the list makes dial 0 the one
        // of the new riddle.
        dials.clear();
        EventRiddleTextValue& riddle = TextRiddle(c.type, {c.start}, "", c.original);
        Turn(0);
        EXPECT_EQ(riddle.CurrentValues, std::vector<int>{c.valueAfter});
        EXPECT_EQ(riddle.CurrentTexts[0]->text, c.shownAfter);
        EXPECT_EQ(riddle.CurrentValue(), c.shownAfter);
    }
}

TEST_F(DialRiddleTest, TextDialsSolveOnceWhateverTurnsFollowAndJoinTheirCharacters) {
    // Positions 1, 0 and 18 spell "BAS". Turning dial 0 gives "CAS", still wrong, and turning dial
    // 2 gives "CAT".
    EventRiddleTextValue& riddle = TextRiddle(CharacterType::Alphabet, {1, 0, 18}, "CAT");
    EXPECT_EQ(riddle.CurrentValue(), "BAS");
    Turn(0);
    EXPECT_EQ(solved, 0);
    Turn(2);  // the touch that completes the solution
    EXPECT_EQ(riddle.CurrentTexts[2]->text, "T");
    EXPECT_EQ(solved, 1);
    EXPECT_TRUE(riddle.AlreadyCorrect);
    // 26 turns are one whole round of the alphabet: the dial leaves "T" on the first and is back
    // on the last. The solution is thus reached a second time, and OnCorrect must not run again.
    Turn(2, 26);  // away from the solution and back
    EXPECT_EQ(riddle.CurrentValue(), "CAT");
    EXPECT_EQ(solved, 1);
}

TEST_F(DialRiddleTest, ASwitchedOffRiddleIgnoresTouchesAndABadIndexChangesNothing) {
    EventRiddleTextValue& riddle = TextRiddle(CharacterType::Number, {3, 0}, "40");
    // Switched off after its start, so the hot spots are already connected and the touch does
    // reach the riddle. One turn of dial 0 would make "40", so a touch let through would show in
    // both the values and the count.
    riddle.SetEnabled(false);
    Turn(0);
    EXPECT_EQ(riddle.CurrentValues, (std::vector<int>{3, 0}));
    EXPECT_EQ(solved, 0);

    riddle.SetEnabled(true);
    // The Index is changed after the riddle was connected, so it has to be checked at the touch.
    // With two dials, 0 and 1 are the valid ones.
    dials[1]->Index = 5;  // names no dial: a scene-data fault
    Turn(1);
    EXPECT_EQ(riddle.CurrentValues, (std::vector<int>{3, 0}));
    // The bad touch has not put the riddle out of use: dial 0 goes from 3 to 4 and completes "40".
    Turn(0);
    EXPECT_EQ(solved, 1);
}

TEST_F(DialRiddleTest, PictureDialsWrapToTheFirstPictureAndSolveOnTheJoinedNumbers) {
    GameObject& object = world.CreateObject("pictures");
    auto& riddle = object.AddComponent<EventRiddleSpriteValue>();
    const char* paths[] = {"Sprites/UI/check", "Sprites/UI/knob", "Sprites/UI/hint"};
    for (const char* path : paths) riddle.Sprites.emplace_back().Set(path);
    // With three pictures, 2 is the last. The first dial's turn gives {0, 0}, joined "00", and the
    // second's gives {0, 1}, which is the solution "01".
    riddle.CurrentValues = {2, 0};
    riddle.CorrectValue = "01";
    for (int i = 0; i < 2; ++i) {
        riddle.Images.emplace_back(&world.CreateObject("image", &object).AddComponent<Image>());
        riddle.EventObjects.emplace_back(Dial(object, i));
    }
    riddle.OnCorrect.push_back([this] { ++solved; });
    // The riddle starts in this frame, with pictures, images, values and hot spots all set before
    // it.
    world.Frame(1.0f / 60);

    Turn(0);  // the last picture goes back to picture 0
    EXPECT_EQ(riddle.CurrentValues, (std::vector<int>{0, 0}));
    EXPECT_EQ(riddle.Images[0]->sprite.path, "Sprites/UI/check");
    EXPECT_EQ(solved, 0);
    Turn(1);
    EXPECT_EQ(riddle.Images[1]->sprite.path, "Sprites/UI/knob");
    EXPECT_EQ(riddle.CurrentValue(), "01");
    EXPECT_EQ(solved, 1);
}

TEST_F(DialRiddleTest, TwoWayDialsTurnBackOnTheirLowerHalfOrTheirBackZoneAndWrapBothWays) {
    struct Touch {
        const char* where;  // "upper", "lower", "middle" of the dial, or "back" (its back zone)
        const char* shown;  // the dial's letter after it
    };
    struct Case {
        DialTurn turn;
        std::vector<Touch> touches;
    };
    // Every case starts at "A". One-way dials go forward wherever they are touched, even through
    // the back zone. With LowerHalfBack two lower touches give "Z" and "Y", two upper ones return
    // to "A", and the exact middle counts as forward, giving "B". With BackZone the halves no
    // longer matter: "lower" goes forward from "Z" to "A".
    const Case cases[] = {
        {DialTurn::OneWay, {{"lower", "B"}, {"back", "C"}, {"upper", "D"}}},
        {DialTurn::LowerHalfBack, {{"lower", "Z"}, {"lower", "Y"}, {"upper", "Z"}, {"upper", "A"}, {"middle", "B"}}},
        {DialTurn::BackZone, {{"back", "Z"}, {"lower", "A"}, {"upper", "B"}, {"back", "A"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(EnumName(c.turn));
        dials.clear();
        auto& riddle = TextRiddle(CharacterType::Alphabet, {0});
        // Set after the riddle has started, so the way of turning must be read at each touch and
        // not fixed at the start.
        riddle.Turn = c.turn;
        // The dial's hot spot: 100 x 200 canvas units from the top-left corner.
        auto& placement = dials[0]->gameObject().AddComponent<RectTransform>();
        // Anchors and pivot at zero put the dial's top edge at y 0, with y growing downwards. At a
        // height of 200 the halves meet at 100, so 40 lies in the upper half and 160 in the lower.
        placement.SetAnchors({0, 0}, {0, 0});
        placement.SetPivot({0, 0});
        placement.SetSizeDelta({100, 200});
        // The back zone has the same Index as the dial, 0, and so turns the same letter; its Key
        // is what marks it as the way back.
        EventObject* back = Dial(riddle.gameObject(), 0);
        back->Key = DIAL_BACK_KEY;
        // Connected as the riddle connects its hot spots at its start.
        back->onTouchWithObject.push_back([&riddle](EventObject& obj) { riddle.OnTouchWithObject(obj); });
        for (const Touch& t : c.touches) {
            const std::string where = t.where;
            if (where == "back") {
                back->Touch();
            } else {
                // The point must be set before Touch, which is when the riddle reads it to choose
                // the direction.
                dials[0]->TouchPoint = {50, where == "upper" ? 40.0f : where == "lower" ? 160.0f : 100.0f};
                dials[0]->Touch();
            }
            EXPECT_EQ(riddle.CurrentTexts[0]->text, t.shown) << t.where;
        }
    }
}

TEST(MatchValuesTest, ValuesJoinWithoutSeparator) {
    // No world and no frame are needed: the joined value and the verdict come from the fields
    // alone.
    EventMatchValues riddle;
    // Without a separator different dials can read the same: {1, 12} and {11, 2} both join to
    // "112" and both count as correct. No values at all join to an empty string, which does not
    // match.
    const std::vector<std::pair<std::vector<int>, std::string>> cases{{{1, 0, 12}, "1012"},
                                                                      {{1, 12}, "112"},
                                                                      {{11, 2}, "112"},
                                                                      {{}, ""}};
    for (const auto& [values, joined] : cases) {
        riddle.CurrentValues = values;
        riddle.CorrectValue = "112";
        EXPECT_EQ(riddle.CurrentValue(), joined);
        EXPECT_EQ(riddle.IsCorrect(), joined == "112");
    }
}

}  // namespace
}  // namespace kagi
