// The classroom riddles: bookshelf angles, ball dials wrapping at their own
// list, cabinet pairs in either order, the flips of the block grid and its
// reset when its view opens, and switched-off riddles staying still.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StageFixture.h"
#include "core/Listeners.h"
#include "events/EventController.h"
#include "events/EventPoint.h"
#include "screen/ViewController.h"
#include "stage/Classroom1RiddleBalls.h"
#include "stage/Classroom1RiddleBookshelf.h"
#include "stage/Classroom1RiddleCabinet.h"
#include "stage/Classroom2RiddleRansel.h"

namespace kagi::test {
namespace {

// Adds the block grid to the stage fixture. Hot spots and blocks are made in the same order, so
// number i means the same place in both, and the riddle starts with the next frame a test runs.
class StageRiddlesTest : public StageFixture {
protected:
    /// A grid riddle of nine blocks (hot spot i flips block i), all shown.
    Classroom2RiddleRansel& Ransel(const std::string& name) {
        auto& ransel = Make<Classroom2RiddleRansel>(name, {"block", "block", "block", "block", "block", "block",
                                                           "block", "block", "block"});
        for (int i = 0; i < 9; ++i) ransel.RanselBlocks.emplace_back(&Object(name + "Block" + std::to_string(i), true));
        return ransel;
    }
};

TEST_F(StageRiddlesTest, BookshelfDialsTurnInEighthsAndSetTheirAngleOutright) {
    struct Case {
        int from, to;
        float degrees;
    };
    // A touch moves the value on by one of eight steps and the angle is the new value times 45: 3
    // becomes 4, so 180 degrees, and 7 wraps to 0, so 0 degrees.
    const Case cases[] = {{7, 0, 0.0f}, {0, 1, 45.0f}, {3, 4, 180.0f}, {6, 7, 315.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE("from " + std::to_string(c.from));
        auto& shelf = Make<Classroom1RiddleBookshelf>("Shelf" + std::to_string(c.from), {"dial"});
        GameObject& bookend = Object("Bookend", true);
        // Both x and z start off zero, so an angle merely added to would show: a 45 degree step
        // from 123 gives 168, not one of the expected angles.
        bookend.transform.localEulerAngles = {10.0f, 0.0f, 123.0f};  // whatever it was: replaced
        shelf.RotateObjects = {&bookend};
        shelf.CurrentValues = {c.from};
        Frame(FRAME);
        // Marked after the starting frame, so that the check below counts the touch's sounds
        // alone.
        MarkAudio();
        Spot(shelf, 0).Touch();
        EXPECT_EQ(shelf.CurrentValues[0], c.to);
        EXPECT_EQ(bookend.transform.localEulerAngles, (Vec3{0.0f, 0.0f, c.degrees}));
        EXPECT_EQ(ShotsSinceMark(), std::vector<std::string>{"riddle_tap"});
    }
}

TEST_F(StageRiddlesTest, BookshelfIsSolvedOnceWhenItsDialsSpellTheSolution) {
    auto& shelf = Make<Classroom1RiddleBookshelf>("Shelf", {"dial", "dial", "dial"});
    for (int i = 0; i < 3; ++i) shelf.RotateObjects.emplace_back(&Object("Book" + std::to_string(i), true));
    // The first touch makes "206", one short of the solution, and the touch on dial 2 then makes
    // "207".
    shelf.CurrentValues = {1, 0, 6};
    shelf.CorrectValue = "207";
    int solved = 0;
    shelf.OnCorrect.push_back([&] { ++solved; });
    Frame(FRAME);
    Spot(shelf, 0).Touch();
    EXPECT_EQ(solved, 0);
    Spot(shelf, 2).Touch();
    EXPECT_EQ(shelf.CurrentValue(), "207");
    EXPECT_EQ(solved, 1);
    // Eight touches are one full round: 7 goes to 0 and climbs back to 7. The solution comes up
    // again, and OnCorrect must stay at one run.
    for (int i = 0; i < 8; ++i) Spot(shelf, 2).Touch();  // round and back to the solution
    EXPECT_EQ(shelf.CurrentValue(), "207");
    EXPECT_EQ(solved, 1);
}

TEST_F(StageRiddlesTest, BallDialsWrapAtTheirOwnListPicturesFirstThenColours) {
    auto& balls = Make<Classroom1RiddleBalls>("Balls", {"ball", "ball", "ball", "ball"});
    for (int i = 0; i < 4; ++i)
        balls.Images.emplace_back(&Object("Ball" + std::to_string(i), true).AddComponent<Image>());
    for (const char* path : {"Sprites/UI/knob", "Sprites/UI/check", "Sprites/UI/hint"}) {
        balls.Sprites.emplace_back();
        balls.Sprites.back().Set(path);
    }
    const Color red{1, 0, 0, 1};
    const Color blue{0, 0, 1, 1};
    balls.Colors = {red, blue};
    // Dial 2 stands on the last of three pictures and dial 3 on the last of two colours. A shared
    // length would show: wrapping at 3 would take dial 3 to 2, and wrapping at 2 would take dial 2
    // to 1. The two touches give "0001" and then "0000".
    balls.CurrentValues = {0, 0, 2, 1};
    balls.CorrectValue = "0000";
    int solved = 0;
    balls.OnCorrect.push_back([&] { ++solved; });
    Frame(FRAME);

    Spot(balls, 2).Touch();  // the last of three pictures: back to picture 0
    EXPECT_EQ(balls.CurrentValues[2], 0);
    EXPECT_EQ(balls.Images[2]->sprite.path, "Sprites/UI/knob");
    EXPECT_EQ(solved, 0);
    Spot(balls, 3).Touch();  // the last of two colours: back to colour 0
    EXPECT_EQ(balls.CurrentValues[3], 0);
    EXPECT_EQ(balls.Images[3]->color, red);
    EXPECT_EQ(solved, 1) << "0000: solved by the touch that completes it";
    // A solved riddle that is still switched on goes on turning: colour 0 moves to colour 1.
    Spot(balls, 3).Touch();
    EXPECT_EQ(balls.Images[3]->color, blue);
    EXPECT_EQ(balls.Images[3]->sprite.path, "") << "colour dials keep their picture";
}

TEST_F(StageRiddlesTest, CabinetPairsMatchTheirPatternInEitherOrder) {
    struct Case {
        std::vector<int> values;
        std::vector<std::string> patterns;
        bool correct;
    };
    // Dials are taken two at a time, pair k against pattern k, and a pair matches read either way:
    // {0, 2} fits "20" as "02" reversed. In the third case the second pair is "10", which fits
    // "11" neither way. In the last, "12" fits but "00" has no dials to compare, which makes the
    // whole riddle wrong.
    const Case cases[] = {
        {{0, 2, 1, 1}, {"20", "11"}, true},   // 一 三 二 二
        {{2, 0, 1, 1}, {"20", "11"}, true},   // 三 一 二 二
        {{0, 2, 1, 0}, {"20", "11"}, false},  // 一 三 二 一
        {{3, 3, 0, 1, 2}, {"33"}, true},      // dials past the last pair play no part
        {{1, 2}, {}, true},                   // no pattern: always correct
        {{1, 2}, {"12", "00"}, false},        // a pattern without its pair of dials
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE("case " + std::to_string(n));
        // No hot spots and no frame: IsCorrect is asked directly and works from the values and
        // patterns alone.
        auto& cabinet = Make<Classroom1RiddleCabinet>("Cabinet" + std::to_string(n++), {});
        cabinet.CurrentValues = c.values;
        cabinet.CorrectPatterns = c.patterns;
        EXPECT_EQ(cabinet.IsCorrect(), c.correct);
    }
}

TEST_F(StageRiddlesTest, CabinetDialsCountOneToFourInKanjiAndWrap) {
    auto& cabinet = Make<Classroom1RiddleCabinet>("Cabinet", {"dial", "dial"});
    for (int i = 0; i < 2; ++i)
        cabinet.Texts.emplace_back(&Object("Numeral" + std::to_string(i), true).AddComponent<Text>());
    // Values 0 to 3 show as 一 to 四. Dial 0 wraps from 3 to 0, which makes the pair "00" and leaves
    // it unsolved; dial 1 then goes to 1 and completes "01".
    cabinet.CurrentValues = {3, 0};
    cabinet.CorrectPatterns = {"01"};
    Frame(FRAME);
    Spot(cabinet, 0).Touch();
    EXPECT_EQ(cabinet.CurrentValues[0], 0);
    EXPECT_EQ(cabinet.Texts[0]->text, "一");
    EXPECT_FALSE(cabinet.AlreadyCorrect);
    Spot(cabinet, 1).Touch();
    EXPECT_EQ(cabinet.Texts[1]->text, "二");
    EXPECT_TRUE(cabinet.AlreadyCorrect);
    // The dial still turns after solving, through values 2 and 3 and back to 0.
    for (const char* numeral : {"三", "四", "一"}) {
        Spot(cabinet, 1).Touch();
        EXPECT_EQ(cabinet.Texts[1]->text, numeral);
    }
}

TEST_F(StageRiddlesTest, GridBlocksFlipWithTheirNeighbours) {
    struct Case {
        std::vector<int> touches;
        const char* value;
    };
    // Blocks count row by row, three to a row, and a 1 marks a flipped block. Touching 4 flips 1,
    // 3, 4, 5 and 7; touching 0 flips 0, 1 and 3, with no wrap to the far side. Corners 0 and 8
    // share no block, so touching both gives the two patterns laid together.
    const Case cases[] = {
        {{4}, "010111010"},                         // the centre flips its cross
        {{4, 4}, "000000000"},                      // and back
        {{0}, "110100000"},                         // a corner flips three
        {{8}, "000001011"},    {{1}, "111010000"},  // an edge flips four
        {{0, 8}, "110101011"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE("case " + std::to_string(n));
        auto& ransel = Ransel("Ransel" + std::to_string(n++));
        Frame(FRAME);
        for (int touch : c.touches) Spot(ransel, static_cast<std::size_t>(touch)).Touch();
        EXPECT_EQ(ransel.CurrentValue(), c.value);
    }
}

TEST_F(StageRiddlesTest, OpeningTheGridViewShowsEveryBlockOnceItsRequiredEventsAreDone) {
    // The table is saved before anything looks an event up, so "e1" is known and not done when the
    // riddle first asks.
    SaveEvents({{"e1", false}});
    EventPoint& required = world().CreateObject("e1").AddComponent<EventPoint>();
    world().CreateObject("ViewController").AddComponent<ViewController>();
    ViewController* views = ViewController::Instance();
    ASSERT_NE(views, nullptr);
    auto& ransel = Ransel("Ransel");
    ransel.RequireEvent = {&required};
    ransel.CorrectValue = "010111010";
    Frame(FRAME);
    // ReverseBlock flips the one block, without the neighbours a touch would flip, and leaves
    // "100000000" as a mark that a reset would wipe out.
    ransel.ReverseBlock(0);
    RunListeners(views->onOpen, std::string("Room"), std::string("RiddleRansel"));
    EXPECT_EQ(ransel.CurrentValue(), "100000000") << "required event not done: blocks stay";

    EventController::Done("e1");
    // The second name is the view being opened. It must match the riddle's own name in full; one
    // that merely begins with it does not reset the grid.
    RunListeners(views->onOpen, std::string("Room"), std::string("RiddleRanselX"));
    EXPECT_EQ(ransel.CurrentValue(), "100000000") << "another view";
    RunListeners(views->onOpen, std::string("Room"), std::string("RiddleRansel"));
    EXPECT_EQ(ransel.CurrentValue(), "000000000");

    // From a reset grid the centre's cross is the whole solution. Had block 0 stayed flipped, the
    // touch would have made "110111010" instead.
    Spot(ransel, 4).Touch();
    ASSERT_TRUE(ransel.AlreadyCorrect);
    // The required event is done and the view's name fits, so being switched off is what now keeps
    // the blocks from the reset.
    ransel.SetEnabled(false);  // as its event point does once done
    RunListeners(views->onOpen, std::string(""), std::string("RiddleRansel"));
    EXPECT_EQ(ransel.CurrentValue(), "010111010") << "solved and switched off: the blocks it was solved with stay";
}

TEST_F(StageRiddlesTest, SwitchedOffRiddlesNeitherSoundNorMove) {
    auto& shelf = Make<Classroom1RiddleBookshelf>("Shelf", {"dial"});
    shelf.RotateObjects = {&Object("Book", true)};
    shelf.CurrentValues = {0};
    auto& balls = Make<Classroom1RiddleBalls>("Balls", {"ball"});
    balls.Images = {&Object("Ball", true).AddComponent<Image>()};
    balls.Colors = {{1, 0, 0, 1}};
    // Two pictures, so that a turn of the dial would show as 1; with a single one it would wrap
    // straight back to 0 and pass unnoticed.
    balls.Sprites.resize(2);
    balls.CurrentValues = {0};
    auto& cabinet = Make<Classroom1RiddleCabinet>("Cabinet", {"dial"});
    cabinet.Texts = {&Object("Numeral", true).AddComponent<Text>()};
    cabinet.CurrentValues = {0};
    auto& ransel = Ransel("Ransel");
    // The riddles start and connect their hot spots before they are switched off. Otherwise the
    // touches below might reach nobody, and the test would pass without trying anything.
    Frame(FRAME);
    for (EventRiddle* riddle : std::vector<EventRiddle*>{&shelf, &balls, &cabinet, &ransel}) riddle->SetEnabled(false);
    MarkAudio();
    // Hot spot 0 would move each of the riddles: the three dials from 0 to 1, and the grid to
    // "110100000".
    for (EventRiddle* riddle : std::vector<EventRiddle*>{&shelf, &balls, &cabinet, &ransel}) Spot(*riddle, 0).Touch();
    EXPECT_TRUE(ShotsSinceMark().empty());
    EXPECT_EQ(shelf.CurrentValues[0], 0);
    EXPECT_EQ(balls.CurrentValues[0], 0);
    EXPECT_EQ(cabinet.CurrentValues[0], 0);
    EXPECT_EQ(ransel.CurrentValue(), "000000000");
}

}  // namespace
}  // namespace kagi::test
