// Replays the fuzzers' corpora as ordinary tests: every seed and every input
// that once failed goes through its target again (no libFuzzer needed).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/FuzzTargets.h"

namespace kagi::fuzz {
namespace {

using Target = int (*)(const std::uint8_t*, std::size_t);

void Replay(const char* corpus, Target target) {
    const std::filesystem::path folder = std::filesystem::path(KAGI_SOURCE_DIR) / "tests" / "fuzz" / "corpus" / corpus;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.is_regular_file()) files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    ASSERT_FALSE(files.empty()) << folder;
    for (const auto& file : files) {
        SCOPED_TRACE(file.filename().string());
        std::ifstream in(file, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        EXPECT_EQ(target(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), 0);
    }
}

TEST(FuzzCorpus, TableParser) { Replay("table", FuzzTableParser); }
TEST(FuzzCorpus, SceneLoader) { Replay("scene", FuzzSceneLoader); }
TEST(FuzzCorpus, DriverLine) { Replay("driver", FuzzDriverLine); }
TEST(FuzzCorpus, ItemTemplate) { Replay("item", FuzzItemTemplate); }
TEST(FuzzCorpus, StageRecords) { Replay("stage", FuzzStageRecords); }
TEST(FuzzCorpus, StageFile) { Replay("stagefile", FuzzStageFile); }

}  // namespace
}  // namespace kagi::fuzz
