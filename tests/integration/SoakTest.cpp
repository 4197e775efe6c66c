// The random player through the driver: a short soak over the three scenes
// with every ad mode passes, taps only objects that take the tap, and
// repeats exactly from its seed with frame reporting, and passes with free reporting; with the player's input held
// off it fails, naming it.
#include <gtest/gtest.h>

#include <string>

#include "ProcessRunner.h"

namespace kagi::test {
namespace {

// The soak's figure line that starts with `label`.
std::string Figure(const std::string& output, const std::string& label) {
    // The result keeps the "soak: " prefix and stops before the newline. On a last line with no
    // newline, find gives npos and substr clamps the huge count to the end of the text. An absent
    // label gives "", which callers can tell from a real figure because that is never empty.
    const auto at = output.find("soak: " + label);
    if (at == std::string::npos) return "";
    return output.substr(at, output.find('\n', at) - at);
}

// The script sits beside the "kagi" folder that RunKagi passes as data folder, so it does not mix
// with the saves.
RunResult Soak(const TempFolder& data, const std::string& lines) {
    WriteFile(data.path() / "soak.txt", lines);
    return RunKagi("--script '" + (data.path() / "soak.txt").string() + "'", data.path());
}

TEST(SoakTest, ShortRunPassesOverEveryScene_AndRepeatsFromItsSeed) {
    std::string digest;
    for (int run = 0; run < 2; ++run) {
        TempFolder data;
        const RunResult result = Soak(data, "soak 10000 7 frame\n");
        ASSERT_EQ(result.exitCode, 0) << result.output;
        EXPECT_NE(result.output.find("soak: passed"), std::string::npos) << result.output;
        const std::string scenes = Figure(result.output, "scenes entered");
        for (const char* scene : {"TitleScene", "MainScene", "EndingScene"}) {
            EXPECT_NE(scenes.find(scene), std::string::npos) << scenes;
        }
        // It aims only at objects that take a tap at their centre: tap-object refuses none of them.
        const std::string refused = Figure(result.output, "actions that found nothing");
        EXPECT_EQ(refused.find("hot spot"), std::string::npos) << refused;
        EXPECT_EQ(refused.find("control"), std::string::npos) << refused;
        const std::string ads = Figure(result.output, "ad stand-in");
        for (const char* mode : {"fill", "fail", "slow", "noreward", "silent"}) {
            EXPECT_NE(ads.find(mode), std::string::npos) << ads;
        }
        const std::string line = Figure(result.output, "digest");
        ASSERT_FALSE(line.empty()) << result.output;
        if (run == 1) {
            EXPECT_EQ(line, digest) << "the same seed played another game";
        }
        digest = line;
    }
}

TEST(SoakTest, FreeReportingRunPasses) {
    TempFolder data;
    const RunResult result = Soak(data, "soak 6000 3 free\n");
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_NE(result.output.find("soak: passed"), std::string::npos) << result.output;
}

TEST(SoakTest, InputHeldOffFailsTheRunNamingHowLong) {
    TempFolder data;
    const RunResult result = Soak(data,
                                  "scene MainScene\n"
                                  "wait 6\n"
                                  "set GameManager.EnablePlayerInput false\n"
                                  "soak 3000 1 frame\n");
    EXPECT_EQ(result.exitCode, 1) << result.output;
    EXPECT_NE(result.output.find("player input has been off for 30"), std::string::npos) << result.output;
    EXPECT_NE(result.output.find("switched off with no lock held"), std::string::npos) << result.output;
    EXPECT_NE(result.output.find("soak: the last actions:"), std::string::npos) << result.output;
}

TEST(SoakTest, RefusesBadArguments) {
    TempFolder data;
    for (const char* line : {"soak", "soak 0 1", "soak 1000001 1", "soak 10 -1", "soak 10 1 sometimes", "soak 1e3 1"}) {
        const RunResult result = Soak(data, std::string(line) + "\n");
        EXPECT_EQ(result.exitCode, 1) << line << "\n" << result.output;
        // A soak that runs and fails also exits with 1, as the held-off input test shows, so the
        // exit code alone cannot tell a refusal. The absent "soak: seed" line is what separates
        // the two.
        EXPECT_EQ(result.output.find("soak: seed"), std::string::npos) << line;
    }
}

}  // namespace
}  // namespace kagi::test
