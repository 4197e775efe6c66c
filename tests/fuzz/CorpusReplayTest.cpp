// Replays the fuzzers' corpora as ordinary tests: every seed and every input
// that once failed goes through its target again (no libFuzzer needed).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/Registry.h"
#include "fuzz/FuzzTargets.h"
#include "scenes/GameTypes.h"

namespace kagi::fuzz {
namespace {

using Target = int (*)(const std::uint8_t*, std::size_t);

// Every file goes through the target in one process, in name order, so whatever the target keeps
// between calls carries over; FuzzDriverLine, for one, holds a static driver and host.
void Replay(const char* corpus, Target target) {
    const std::filesystem::path folder = std::filesystem::path(KAGI_SOURCE_DIR) / "tests" / "fuzz" / "corpus" / corpus;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.is_regular_file()) files.push_back(entry.path());
    }
    // directory_iterator gives no set order; sorting makes a failure that depends on earlier
    // inputs repeat.
    std::sort(files.begin(), files.end());
    // An empty corpus fails here instead of passing with nothing replayed.
    ASSERT_FALSE(files.empty()) << folder;
    for (const auto& file : files) {
        SCOPED_TRACE(file.filename().string());
        std::ifstream in(file, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        // The targets return 0 on every path, so the real check is that the call comes back at
        // all.
        EXPECT_EQ(target(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), 0);
    }
}

TEST(FuzzCorpus, TableParser) { Replay("table", FuzzTableParser); }
TEST(FuzzCorpus, SceneLoader) { Replay("scene", FuzzSceneLoader); }
TEST(FuzzCorpus, DriverLine) { Replay("driver", FuzzDriverLine); }
TEST(FuzzCorpus, ItemTemplate) { Replay("item", FuzzItemTemplate); }
TEST(FuzzCorpus, StageRecords) { Replay("stage", FuzzStageRecords); }
TEST(FuzzCorpus, StageFile) { Replay("stagefile", FuzzStageFile); }

// A new component type in a stage folder needs a seed before the fuzzer
// reaches it: tools/fuzz_seeds.py writes one for every type the registry lists.
TEST(FuzzCorpus, EveryStageTypeHasASeed) {
    RegisterGameTypes();
    std::set<std::string> seeded;
    const auto folder = std::filesystem::path(KAGI_SOURCE_DIR) / "tests" / "fuzz" / "corpus" / "stage";
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        const auto seed = nlohmann::json::parse(in, nullptr, false);
        if (seed.is_object() && seed.contains("type") && seed["type"].is_string()) seeded.insert(seed["type"]);
    }
    std::size_t types = 0;
    for (const std::string_view stageFolder : STAGE_FOLDERS) {
        for (const TypeInfo* type : Registry::Get().InFolder(stageFolder)) {
            ++types;
            EXPECT_TRUE(seeded.count(type->name)) << type->name << " has no seed: run tools/fuzz_seeds.py";
        }
    }
    EXPECT_GT(types, 10u);
}

}  // namespace
}  // namespace kagi::fuzz
