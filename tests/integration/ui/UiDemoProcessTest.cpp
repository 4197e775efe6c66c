// The UI demo scene played through the real binary: the driver's UI
// commands reach controls through the pointer path, and screenshots are written.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "integration/ProcessRunner.h"

namespace kagi::test {
namespace {

namespace fs = std::filesystem;

// Each test starts the real binary on the UiDemo scene with its own temporary folder and judges
// the run from outside, by exit code, output text and the picture written. The expectations on
// sliders, toggles and effects are lines of the script, so the process itself evaluates them.
std::string Assets() { return (fs::path(KAGI_SOURCE_DIR) / "assets").string(); }

// Looks at bytes 1 to 3 of the signature and asks for more than 1000 bytes, so a bare header does
// not pass. A missing or shorter file fails the read first, and file_size, which throws for a
// missing file, is not reached.
bool IsPng(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    char head[8] = {};
    in.read(head, sizeof head);
    return in && std::string(head + 1, 3) == "PNG" && fs::file_size(file) > 1000;
}

TEST(UiDemoProcessTest, ControlsRespondToScriptedInput) {
    TempFolder temp;
    const fs::path shot = temp.path() / "demo.png";
    // Steps build on each other: the picture must be hidden before it can be shown again, and the
    // slider is dragged to 0 so that the later tap has to move it to 0.5.
    WriteFile(temp.path() / "script.txt",
              "expect Picture:TransitionEffect.effectFactor == 1\n"
              "press Hide\n"
              "wait 0.7\n"
              "expect Picture:TransitionEffect.effectFactor == 0\n"
              "press-label \"表示\"\n"
              "expect Picture:TransitionEffect.isPlaying == true\n"
              "tap-object off\n"
              "expect off:Toggle.isOn == true\n"
              "expect on:Toggle.isOn == false\n"
              "drag 900 1610 200 1610\n"
              "expect Volume:Slider.value == 0\n"
              "tap-object Volume\n"  // the middle of the slider
              "expect Volume:Slider.value == 0.5\n"
              "screenshot " +
                  shot.string() + "\n");
    const RunResult r = RunKagi("--resources '" + Assets() + "' --scene UiDemo --script '" +
                                    (temp.path() / "script.txt").string() + "'",
                                temp.path());
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_TRUE(IsPng(shot));
}

TEST(UiDemoProcessTest, PressFailsLoudlyWhenNothingIsBound) {
    TempFolder temp;
    WriteFile(temp.path() / "script.txt", "press NoSuchMethod\n");
    const RunResult r = RunKagi("--resources '" + Assets() + "' --scene UiDemo --script '" +
                                    (temp.path() / "script.txt").string() + "'",
                                temp.path());
    // The exact code 1 tells a reported script failure from a crash, and the message must name the
    // method.
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.output.find("no active, interactable control is bound to NoSuchMethod"), std::string::npos) << r.output;
}

TEST(UiDemoProcessTest, HeadlessScreenshotOfTheDemo) {
    TempFolder temp;
    const fs::path shot = temp.path() / "shot.png";
    // No script here: the frame count and the screenshot path come from the command line.
    const RunResult r = RunKagi("--resources '" + Assets() + "' --scene UiDemo --frames 2 --screenshot '" +
                                    shot.string() + "'",
                                temp.path());
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_TRUE(IsPng(shot));
}

}  // namespace
}  // namespace kagi::test
