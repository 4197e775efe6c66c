// Every include under src/ goes with the layers written in docs/architecture.md:
// the engine includes only itself, platform and sdk only the engine, and each
// game folder only the engine, sdk and the game folders below it, with no
// exception for any file.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

namespace kagi::test {
namespace {

namespace fs = std::filesystem;

/// The game folders, lowest first.
constexpr std::array<std::string_view, 11> GAME_ORDER = {"core",   "data",  "ads",    "app",     "screen", "inventory",
                                                         "events", "stage", "scenes", "content", "soak"};

int GameIndex(std::string_view folder) {
    const auto it = std::find(GAME_ORDER.begin(), GAME_ORDER.end(), folder);
    return it == GAME_ORDER.end() ? -1 : static_cast<int>(it - GAME_ORDER.begin());
}

// The first path step of "a/b/c.h": "a"; empty when there is no folder.
std::string_view FolderOf(std::string_view path) {
    const auto slash = path.find('/');
    return slash == std::string_view::npos ? std::string_view{} : path.substr(0, slash);
}

// Why `file` (a path under src/, such as "screen/MenuView.cpp") may not
// include `included` (as written, such as "app/GameManager.h"); empty when it may.
std::string Violation(const std::string& file, const std::string& included) {
    const std::string_view from = FolderOf(file);
    const std::string_view to = FolderOf(included);
    if (from.empty() || to.empty() || from == to) return {};  // main.cpp is the program itself
    const int fromGame = GameIndex(from);
    const int toGame = GameIndex(to);
    if (from == "engine") return "the engine includes nothing else";
    if (from == "platform" || from == "sdk") {
        return to == "engine" ? "" : std::string(from) + " includes only the engine";
    }
    if (fromGame < 0) return "folder " + std::string(from) + " is not in the layer order";
    if (to == "engine" || to == "sdk") return {};
    if (toGame < 0) return "the game includes only engine, sdk and game folders";
    if (toGame < fromGame) return {};
    return std::string(to) + " builds on " + std::string(from) + ", not the other way round";
}

struct Include {
    std::string file;  ///< path under src/
    int line = 0;
    std::string included;  ///< as written between the quotes
};

std::vector<Include> IncludesUnder(const fs::path& root) {
    static const std::regex INCLUDE(R"re(^\s*#\s*include\s*"([^"]+)")re");
    std::vector<Include> found;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
        std::ifstream in(entry.path());
        std::string text;
        for (int number = 1; std::getline(in, text); ++number) {
            std::smatch match;
            if (std::regex_search(text, match, INCLUDE)) {
                found.push_back({fs::relative(entry.path(), root).generic_string(), number, match[1]});
            }
        }
    }
    return found;
}

TEST(LayerIncludesTest, EveryIncludeUnderSrcGoesDownTheLayers) {
    const auto includes = IncludesUnder(fs::path(KAGI_SOURCE_DIR) / "src");
    ASSERT_GT(includes.size(), 100u) << "the sources were not found";
    for (const Include& inc : includes) {
        const std::string why = Violation(inc.file, inc.included);
        EXPECT_TRUE(why.empty()) << "src/" << inc.file << ":" << inc.line << " includes \"" << inc.included
                                 << "\": " << why;
    }
}

TEST(LayerIncludesTest, RulesRefuseUpwardAndSidewaysIncludes) {
    struct Case {
        const char* file;
        const char* included;
        bool allowed;
    };
    const Case cases[] = {
        {"engine/scene/World.cpp", "engine/log/Log.h", true},
        {"engine/scene/World.cpp", "app/GameManager.h", false},
        {"engine/scene/World.cpp", "platform/Backend.h", false},
        {"platform/SdlWindow.cpp", "engine/device/Device.h", true},
        {"platform/SdlWindow.cpp", "sdk/ads/AdSdk.h", false},
        {"sdk/ads/AdSdk.cpp", "core/WorkQueue.h", false},
        {"core/ActiveUtility.h", "app/GameManager.h", false},
        {"ads/AdManager.cpp", "sdk/ads/AdSdk.h", true},
        {"screen/MenuView.cpp", "platform/Backend.h", false},
        {"screen/MenuView.cpp", "ads/AdManager.h", true},
        {"screen/GameController.h", "events/EventDetector.h", false},
        {"events/EventDetector.h", "screen/InterfaceView.h", true},
        {"app/GameManager.cpp", "screen/AlertManager.h", false},
        {"app/TitleScene.cpp", "screen/AlertManager.h", false},
        {"scenes/TitleScene.cpp", "screen/AlertManager.h", true},
        {"scenes/GameTypes.cpp", "events/EventsTypes.h", true},
        {"stage/e1030.cpp", "scenes/MainScene.h", false},
        {"content/ContentCheck.cpp", "scenes/EndingScene.h", true},
        {"extras/Thing.cpp", "core/Action.h", false},
        {"main.cpp", "platform/Backend.h", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Violation(c.file, c.included).empty(), c.allowed) << c.file << " -> " << c.included;
    }
}

}  // namespace
}  // namespace kagi::test
