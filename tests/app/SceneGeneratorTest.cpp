// The title, main and ending scenes and the item templates are written by
// the generators in tools/ (make_*.py): running every generator again into a
// scratch copy of the tree gives back, byte for byte, each file committed
// under assets/.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>

#include "integration/ProcessRunner.h"

namespace kagi::test {
namespace {

namespace fs = std::filesystem;

// 1-based number of the first line where `a` and `b` differ.
int FirstDifferentLine(const std::string& a, const std::string& b) {
    std::istringstream left(a), right(b);
    std::string l, r;
    // Both texts are read one line ahead in step. If one ends early, the first extra line of the
    // other counts as the difference: "a" against "a\nb" gives 2.
    for (int line = 1;; ++line) {
        const bool moreLeft = static_cast<bool>(std::getline(left, l));
        const bool moreRight = static_cast<bool>(std::getline(right, r));
        // Reached when no line differs, so the result is one past the last line. A missing final
        // newline also ends up here, because getline drops it: "a\n" against "a" gives 2.
        if (!moreLeft && !moreRight) return line;
        if (moreLeft != moreRight || l != r) return line;
    }
}

TEST(SceneGeneratorTest, RegeneratedScenesMatchTheCommittedOnes) {
    const fs::path source(KAGI_SOURCE_DIR);
    TempFolder scratch;
    ASSERT_FALSE(scratch.path().empty());
    fs::create_directories(scratch.path() / "tools");
    // Just the top-level folders are made, and they stay empty, so whatever is later found under
    // the scratch assets was written by a generator.
    for (const auto& entry : fs::directory_iterator(source / "assets")) {
        if (entry.is_directory()) fs::create_directories(scratch.path() / "assets" / entry.path().filename());
    }
    // Every Python file is copied, not just make_*.py, because Python looks for imported modules
    // in the script's own folder.
    for (const auto& entry : fs::directory_iterator(source / "tools")) {
        if (entry.path().extension() == ".py") fs::copy_file(entry.path(), scratch.path() / "tools" / entry.path().filename());
    }
    int generators = 0;
    // directory_iterator gives no fixed order, so a generator must not rely on another having run
    // before it.
    for (const auto& entry : fs::directory_iterator(scratch.path() / "tools")) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with("make_") || entry.path().extension() != ".py") continue;
        ++generators;
        const std::string command = "python3 '" + entry.path().string() + "' > /dev/null 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0) << "tools/" << name << " failed";
    }
    ASSERT_GT(generators, 0);

    std::set<std::string> written;
    for (const auto& entry : fs::recursive_directory_iterator(scratch.path() / "assets")) {
        if (!entry.is_regular_file()) continue;
        const std::string relative = fs::relative(entry.path(), scratch.path()).generic_string();
        written.insert(relative);
        const std::string generated = ReadFileText(entry.path());
        const std::string committed = ReadFileText(source / relative);
        // Compared with == inside EXPECT_TRUE so that a failure prints one line number instead of
        // both whole files.
        EXPECT_TRUE(generated == committed)
            << relative << " is not what the generators write (first difference at line "
            << FirstDifferentLine(generated, committed) << "): run tools/make_*.py and commit the output";
    }
    // The loop above visits what was generated, so a scene that no generator writes would go
    // unnoticed there; these three are therefore asked for by name.
    for (const char* scene : {"assets/Scenes/TitleScene.json", "assets/Scenes/MainScene.json",
                              "assets/Scenes/EndingScene.json"}) {
        EXPECT_TRUE(written.contains(scene)) << scene << " has no generator";
    }
}

}  // namespace
}  // namespace kagi::test
