// `kagi --check-content --stage NAME` checks the stage a stage file makes:
// the sample stage passes, and a mistake in a stage file is a finding of the
// check, named with the file, the place in it and the field.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "integration/ProcessRunner.h"

namespace kagi::test {
namespace {

namespace fs = std::filesystem;

const fs::path ASSETS = fs::path(KAGI_SOURCE_DIR) / "assets";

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
    stage["events"][1]["id"] = stage["events"][0]["id"];
    WriteFile(file, stage.dump(2));
    const RunResult run = RunKagi("--check-content --resources '" + root.string() + "' --stage sample", scratch.path());
    EXPECT_EQ(run.exitCode, 1) << run.output;
    // "Stages/sample/stage.json:<line>: ...": the line of the id in the file as written.
    EXPECT_NE(run.output.find("Stages/sample/stage.json:"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find(": /events/1 (e2005): id: a second event e2005"), std::string::npos) << run.output;
}

TEST(StageFileCheck, AStageFolderOutsideTheResourcesIsCheckedByItsPath) {
    TempFolder scratch;
    const fs::path folder = scratch.path() / "mine";
    fs::create_directories(folder);
    fs::copy_file(ASSETS / "Stages/sample/stage.json", folder / "stage.json");
    const RunResult run =
        RunKagi("--check-content --resources '" + ASSETS.string() + "' --stage '" + folder.string() + "'", scratch.path());
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("check-content: 0 findings; solver: "), std::string::npos) << run.output;
}

TEST(StageFileCheck, AnUnknownStageStopsWithAMessage) {
    TempFolder data;
    const RunResult run = RunKagi("--resources '" + ASSETS.string() + "' --stage nowhere", data.path());
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_NE(run.output.find("no stage nowhere"), std::string::npos) << run.output;
}

}  // namespace
}  // namespace kagi::test
