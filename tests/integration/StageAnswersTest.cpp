// Every drawn thing a player tries on the bundled stage answers: the decoys
// and labels say their line, what was opened or found says what is there
// now, the doors and locks that stay shut refuse a touch with a line of their
// own and another with an item selected, and a line once read reads again. Each case starts the
// game at its view in the state it names (--start, --state), turns the wall
// to the step the thing lies in, selects the first item held when it says so,
// taps the thing by name and reads the text window.
#include <gtest/gtest.h>

#include <string>

#include "ProcessRunner.h"

namespace kagi::test {
namespace stage_answers {

// Each case turns by one press at the most: Shown adds no press to the script, Left and Right add
// one press of their button. A thing two steps away from the opening one cannot be reached by a
// row.
enum class Step { Shown, Left, Right };  // the wall's step from the one it opens at
// FirstItem needs a state that names at least one item after the semicolon, since the script then
// expects a selected item and an empty bar fails the case.
enum class Selected { Nothing, FirstItem };

// The rows of kCases fill this by position, and several neighbouring fields share the type const
// char*, so swapping two of them would still compile. The order here and in the rows must change
// together.
struct Case {
    // Goes into the shell command without quotes, so it must stay one word with no spaces or shell
    // characters.
    const char* view;
    // Done events, a semicolon, then held items, each list separated by commas: "e1016;i1004" is
    // one event done and one item held, ";" is neither.
    const char* state;  // EVENTS;ITEMS
    Step step;
    Selected selected;
    // Written bare after tap-object, so the name must be a single word that fits on one script
    // line.
    const char* thing;
    // The whole text the window must hold, with real line breaks; Quoted turns them into the
    // script's form.
    const char* text;
};

// Shared by the windows of both classrooms. If the stage gives one window a line of its own, that
// row needs its own literal, or the other rows fail with it.
constexpr const char* WINDOW = "窓の外に、町が見える。\n窓からは出られそうにない。";
constexpr const char* CURTAIN = "カーテンだ。\nうしろには何もかくれていない。";
constexpr const char* DESK = "ほかの席の机だ。\n中は空っぽだ。";
constexpr const char* HIGH_WINDOW = "廊下側の小窓だ。\n高くて、手が届かない。";
// The rows compare whole texts. LockerKeyhole ends in this same sentence after a line of its own,
// so its row spells both out: a pointer constant cannot be joined to a literal.
constexpr const char* NOT_THIS = "これでは開かないようだ。";

using enum Step;
using enum Selected;

// Rows do not depend on each other or on their order, as each is played by its own process from
// its own state. Many locks come as a pair: LockerTap with "e1016;" and Nothing expects the line
// for a plain touch, then with "e1016;i1004" and FirstItem it expects NOT_THIS.
const Case kCases[] = {
    {"Classroom1/Right", ";", Left, Nothing, "CurtainLeft", CURTAIN},
    {"Classroom1/Right", ";", Left, Nothing, "Window1", WINDOW},
    {"Classroom1/Right", ";", Shown, Nothing, "Window2", WINDOW},
    {"Classroom1/Right", ";", Shown, Nothing, "Window3", WINDOW},
    {"Classroom1/Right", ";", Right, Nothing, "Window4", WINDOW},
    {"Classroom1/Right", ";", Right, Nothing, "CurtainRight", CURTAIN},
    {"Classroom1/Right", ";", Shown, Nothing, "OtherDesk1", DESK},
    {"Classroom1/Right", ";", Shown, Nothing, "OtherDesk2", DESK},
    {"Classroom1/Right", ";", Right, Nothing, "ShelfBooks",
     "低い棚に、図かんが並んでいる。\n今は読んでいる場合じゃない。"},
    {"Classroom1/Right", ";", Right, Nothing, "ShelfPlant", "植木ばちだ。\n葉っぱが元気にのびている。"},
    {"Classroom1/Back", ";", Shown, Nothing, "TrashBin", "ごみ箱だ。\n中は空っぽだ。"},
    {"Classroom1/Back", ";", Right, Nothing, "SideDoorPlate", "『１年２組』の札だ。\nとなりの教室への扉らしい。"},
    {"Classroom1/Left", ";", Left, Nothing, "HighWindow1", HIGH_WINDOW},
    {"Classroom1/Left", ";", Left, Nothing, "HighWindow2", HIGH_WINDOW},
    {"Classroom1/Left", ";", Shown, Nothing, "ClassPlate", "『１年１組』の札だ。\nここは１年１組の教室らしい。"},
    {"Classroom1/Left", ";", Right, Nothing, "HighWindow3", HIGH_WINDOW},
    {"Classroom1/Left", ";", Right, Nothing, "HighWindow4", HIGH_WINDOW},
    {"Classroom1/DoorPanel", ";", Shown, Nothing, "DoorHandle", "扉の取っ手だ。\n引いてみても、扉は動かない。"},
    {"Classroom1/DoorPanel", "e1031,e1032,e1035;", Shown, Nothing, "DoorHandleOpened",
     "扉は、少しだけ開いている。\n下のすき間から、となりへ行けそうだ。"},
    {"Classroom1/NumberBoxCloseUp", ";", Shown, Nothing, "NumberBoxLabel", "ふたに書いてある。\n『時計　と　黒板』"},
    {"Classroom1/PictureBoxCloseUp", ";", Shown, Nothing, "PictureBoxLabel",
     "ふたに書いてある。\n『ひみつの絵は　机の中』"},
    {"Classroom1/BackBoardCloseUp", ";", Shown, Nothing, "LunchMenuRead",
     "給食のこんだて表だ。\nカレーライスに、やさいスープ。"},
    {"Classroom1/BookshelfCloseUp", ";", Shown, Nothing, "LibrarySign", "『学級文庫』と書いてある。"},
    {"Classroom1/BookshelfCloseUp", ";", Shown, Nothing, "ShelfLabel", "札に書いてある。\n『向きのヒントは　黒板に』"},
    {"Classroom2/TeacherDesk2CloseUp", ";", Shown, Nothing, "WeekdayLabelRead",
     "引き出しの札に書いてある。\n『図工・体育・音楽』"},
    {"Classroom2/RiddleRansel", ";", Shown, Nothing, "LidLabel", "ふたの上に書いてある。\n『ひみつの　もよう』"},
    // Opened, emptied or found: what is there now.
    {"Classroom1/LockersCloseUp", "e1016,e1018;i1004", Shown, Nothing, "LockerOpenInside", "空っぽのロッカーだ。"},
    {"Classroom1/LockersCloseUp", "e1030;i1015", Shown, Nothing, "UnderLockerRead",
     "ロッカーの下のすき間だ。\nもう何もない。"},
    {"Classroom1/TeacherDeskCloseUp", "e1008;i1005", Shown, Nothing, "LetterDrawerEmpty", "引き出しは、もう空っぽだ。"},
    {"Classroom1/NumberBoxCloseUp", "e1009;i1006", Shown, Nothing, "NumberBoxEmpty", "小箱は、もう空っぽだ。"},
    {"Classroom1/PictureBoxCloseUp", "e1012;i1001", Shown, Nothing, "PictureBoxEmpty", "箱は、もう空っぽだ。"},
    {"Classroom2/TeacherDesk2CloseUp", "e1040;i1003", Shown, Nothing, "WeekdayDrawerEmpty",
     "引き出しは、もう空っぽだ。"},
    {"Classroom1/BlackboardCloseUp", "e1019;", Shown, Nothing, "BoardArrowsRead",
     "落書きの下から出てきた矢印だ。\n『↑　↘　←』"},
    {"Classroom1/DeskCloseUp", "e1010,e1011;", Shown, Nothing, "DeskInsideRead",
     "奥の板に、絵が三つ描いてある。\nさかな、ほし、さくらの花……"},
    {"Classroom1/DoorPanel", "e1031;", Shown, Nothing, "Socket1Set", "青い札が、ぴったりはまっている。"},
    {"Classroom1/DoorPanel", "e1031,e1032,e1035;", Shown, Nothing, "Socket2Set", "指し棒が、ぴったりはまっている。"},
    {"Classroom2/MessageBoardCloseUp", "e1041;", Shown, Nothing, "TracedWritingRead",
     "なぞった字が読める。\n『ランドセルの　もようは\n　ペンの光で黒板に』"},
    {"Classroom2/Front", ";", Left, Nothing, "ConnectingDoorPlate", "『１年１組へ』と書いてある。"},
    {"Classroom2/Front", ";", Right, Nothing, "WinterPoster",
     "ポスターが貼ってある。\n『かぜに　まけるな』\n『てあらい　うがい』"},
    {"Classroom2/Right", ";", Left, Nothing, "Curtain2Left", CURTAIN},
    {"Classroom2/Right", ";", Left, Nothing, "Window21", WINDOW},
    {"Classroom2/Right", ";", Left, Nothing, "Window22", WINDOW},
    {"Classroom2/Right", ";", Shown, Nothing, "Curtain2Middle", CURTAIN},
    {"Classroom2/Right", ";", Shown, Nothing, "Curtain2Middle2", CURTAIN},
    {"Classroom2/Right", ";", Right, Nothing, "Window23", WINDOW},
    {"Classroom2/Right", ";", Right, Nothing, "Window24", WINDOW},
    {"Classroom2/Right", ";", Right, Nothing, "Curtain2Right", CURTAIN},
    {"Classroom2/Right", ";", Left, Nothing, "Desk2Side", DESK},
    {"Classroom2/Right", ";", Shown, Nothing, "OtherDesk21", DESK},
    {"Classroom2/Right", ";", Shown, Nothing, "OtherDesk22", DESK},
    {"Classroom2/Back", ";", Shown, Nothing, "TrashBin2", "ごみ箱だ。\n中は空っぽだ。"},
    {"Classroom2/Left", ";", Shown, Nothing, "ClassPlate2", "『１年２組』の札だ。\nここは１年２組の教室らしい。"},
    {"Classroom1/BookshelfCloseUp", "e1019,e1020;i1013", Shown, Nothing, "ArrowsSet",
     "矢印の仕掛けは、もう解けている。"},
    {"Classroom1/BallsCloseUp", "e1023;i1012", Shown, Nothing, "BallsSet", "かごの仕掛けは、もう解けている。"},
    {"Classroom2/RiddleRansel", "e1036;i1016", Shown, Nothing, "LidOpened", "ふたの仕掛けは、もう解けている。"},
    // Shut doors and locks: a line of their own, another for an item that does not fit.
    {"Classroom1/LockersCloseUp", "e1016;", Shown, Nothing, "LockerTap", "このロッカーには鍵がかかっている。"},
    {"Classroom1/LockersCloseUp", "e1016;i1004", Shown, FirstItem, "LockerTap", NOT_THIS},
    {"Classroom1/LockersCloseUp", ";", Shown, Nothing, "LockerKeyhole", "小さな鍵穴だ。\n合う鍵があれば、開きそうだ。"},
    {"Classroom1/LockersCloseUp", ";i1004", Shown, FirstItem, "LockerKeyhole",
     "小さな鍵穴だ。\nこれでは開かないようだ。"},
    {"Classroom1/Left", "e1017;", Shown, Nothing, "CorridorDoor", "廊下への扉だ。\n鍵がかかっていて開かない。"},
    {"Classroom1/Left", "e1017;i1016", Shown, FirstItem, "CorridorDoor", NOT_THIS},
    {"Classroom1/DoorPanel", ";", Shown, Nothing, "Socket1", "平たいくぼみだ。\n何かがはまりそうだ。"},
    {"Classroom1/DoorPanel", ";i1012", Shown, FirstItem, "Socket1", "平たいくぼみだ。\nここでは使えないようだ。"},
    {"Classroom1/DoorPanel", ";", Shown, Nothing, "Socket2", "細長いくぼみだ。\n長い物がはまりそうだ。"},
    {"Classroom1/DoorPanel", "e1031;i1004", Shown, FirstItem, "Socket2", "細長いくぼみだ。\nここでは使えないようだ。"},
    {"Classroom2/Left", "e1038;", Shown, Nothing, "ExitDoorTap", "廊下への扉だ。\n鍵がかかっている。"},
    {"Classroom2/Left", "e1038;i1016", Shown, FirstItem, "ExitDoorTap", "鍵穴は、扉の下のほうにある。"},
    {"Classroom2/Left", ";", Shown, Nothing, "ExitDoorLock", "鍵がかかっている。\nこの鍵穴に合う鍵がいる。"},
    {"Classroom2/Left", ";i1011", Shown, FirstItem, "ExitDoorLock", NOT_THIS},
    // Read once, they read again.
    {"Classroom1/Front", "e1003;", Left, Nothing, "Clock", "時計は４時ちょうどを指している。"},
    {"Classroom1/BlackboardCloseUp", "e1002;", Shown, Nothing, "Formula",
     "黒板に計算問題が書いてある。\n『１＋２×３＝？』"},
    {"Classroom2/TimetableCloseUp", "e1039;", Shown, Nothing, "TimetableSheet",
     "２組の時間割だ。\n図工、体育、音楽は週に一回ずつ。"},
};

// Makes one double-quoted word for a script line. A line break becomes a backslash and an n,
// because a real one would end the expect command halfway. Double quotes and backslashes pass
// through unchanged, so the texts in the table must not contain them.
std::string Quoted(const std::string& text) {
    std::string out = "\"";
    // Going byte by byte keeps the Japanese text whole, since in UTF-8 no byte of a longer
    // character equals a line feed.
    for (char c : text) out += c == '\n' ? std::string("\\n") : std::string(1, c);
    return out + "\"";
}

// The order matters: the interstitial is closed first, the wall turned next, then the item
// selected and the thing tapped. For Window4 (Right, Nothing) this gives one press of
// ClickRightButton, no Slot0 tap, then "tap-object Window4" and the two checks.
std::string ScriptFor(const Case& c) {
    std::string script = "wait 2\npress-label \"閉じる\"\nwait 4.2\n";  // the interstitial shown on entry
    if (c.step == Left) script += "press ClickLeftButton\nwait 0.5\n";
    if (c.step == Right) script += "press ClickRightButton\nwait 0.5\n";
    // Without the expect, a tap that selected nothing would show up only as a wrong line in the
    // text window.
    if (c.selected == FirstItem) script += "tap-object Slot0\nexpect ItemsView.SelectedItemId != \"\"\n";
    script += "tap-object " + std::string(c.thing) + "\nwait 1.5\n";
    script += "expect TextWindow:TextView.isStartText == true\n";
    // An exact comparison, so a changed punctuation mark or line break in the stage also fails the
    // row.
    script += "expect Text:Text.text == " + Quoted(c.text) + "\n";
    return script;
}

TEST(StageAnswersTest, EveryThingAPlayerTriesAnswersWithItsLine) {
    // Holds the one script file and the data folders of all cases, and is removed when the test
    // ends.
    const TempFolder temp;
    int n = 0;
    for (const Case& c : kCases) {
        // A new path per case ("0", "1", and so on) keeps the saves of one run from changing the
        // state of the next.
        const auto folder = temp.path() / std::to_string(n++);
        // The same file is overwritten each time. That works because RunKagi returns only after
        // its process has ended.
        WriteFile(temp.path() / "script.txt", ScriptFor(c));
        // The state stands in single quotes because the shell would take its semicolon as the end
        // of the command.
        const RunResult r = RunKagi("--resources '" + std::string(KAGI_SOURCE_DIR) + "/assets' --start " + c.view +
                                        " --state '" + c.state + "' --script '" +
                                        (temp.path() / "script.txt").string() + "'",
                                    folder);
        // The text is judged inside the game by the script's expect lines, and this is how their
        // result gets here. A run ended by a signal gives -1 and fails too. EXPECT rather than
        // ASSERT lets the remaining rows still run.
        EXPECT_EQ(r.exitCode, 0) << c.view << " " << c.thing << "\n" << r.output;
        EXPECT_EQ(r.output.find("[warning]"), std::string::npos) << c.thing << "\n" << r.output;
    }
}

}  // namespace stage_answers
}  // namespace kagi::test
