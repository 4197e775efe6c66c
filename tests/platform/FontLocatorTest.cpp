/*
 * Checks how a font file is chosen: an explicit argument beats the environment variable, which
 * beats the system's Japanese font. The fixture looks up the system font once per test, with the
 * variable cleared, and the tests compare later lookups with that result. Overrides are symbolic
 * links to the same font, so only the path tells them apart while the face index must agree. The
 * tests change the process environment, so they must not run in parallel threads of one process.
 */
#include "platform/FontLocator.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <unistd.h>

#include "engine/log/Log.h"

namespace kagi {
namespace {

namespace fs = std::filesystem;

// Clears KAGI_FONT for each test and restores it after; gives a temp folder.
class FontLocatorTest : public testing::Test {
protected:
    void SetUp() override {
        if (const char* value = std::getenv(FontLocator::ENV_FONT)) saved_ = value;
        unsetenv(FontLocator::ENV_FONT);
        // mkdtemp replaces the six X characters inside the string's own buffer, so folder_ can
        // take the path only after the call.
        std::string base = (fs::temp_directory_path() / "kagi-font-XXXXXX").string();
        ASSERT_NE(mkdtemp(base.data()), nullptr);
        folder_ = base;
        system_ = FontLocator::FindSystemFont();
        ASSERT_TRUE(system_.Found()) << "the Japanese system font (" << FontLocator::PACKAGE << ") is missing";
    }

    void TearDown() override {
        // An empty optional means the variable was unset, which differs from set but empty, so
        // each state is restored as it was.
        if (saved_) {
            setenv(FontLocator::ENV_FONT, saved_->c_str(), 1);
        } else {
            unsetenv(FontLocator::ENV_FONT);
        }
        std::error_code ec;
        // remove_all deletes the links themselves without following them, so the system font stays
        // in place. The error_code overload reports failure without throwing.
        fs::remove_all(folder_, ec);
    }

    // A second name for the system font, so an override is told apart from it.
    fs::path LinkToSystemFont(const std::string& name) {
        const fs::path link = folder_ / name;
        fs::create_symlink(system_.path, link);
        return link;
    }

    std::optional<std::string> saved_;
    fs::path folder_;
    FontFile system_;
};

TEST_F(FontLocatorTest, FindsTheJapaneseSystemFont) {
    EXPECT_TRUE(fs::is_regular_file(system_.path));
    EXPECT_GE(system_.faceIndex, 0);
    // Opening the file directly picks the same face fontconfig matched.
    EXPECT_EQ(FontLocator::OpenFontFile(system_.path).faceIndex, system_.faceIndex);
    const FontFile located = FontLocator::Locate();
    EXPECT_EQ(located.path, system_.path);
    EXPECT_EQ(located.faceIndex, system_.faceIndex);
}

TEST_F(FontLocatorTest, OverridesWinInOrder) {
    const fs::path fromEnvironment = LinkToSystemFont("env.ttc");
    const fs::path fromArgument = LinkToSystemFont("arg.ttc");
    setenv(FontLocator::ENV_FONT, fromEnvironment.c_str(), 1);
    EXPECT_EQ(FontLocator::Locate().path, fromEnvironment);
    EXPECT_EQ(FontLocator::Locate().faceIndex, system_.faceIndex);
    // The variable is still set here, which is what shows that the argument takes precedence.
    EXPECT_EQ(FontLocator::Locate(fromArgument).path, fromArgument);
}

TEST_F(FontLocatorTest, UnusableOverrideIsReportedAndSkipped) {
    const fs::path missing = folder_ / "missing.ttf";
    const fs::path notAFont = folder_ / "notes.ttf";
    std::ofstream(notAFont) << "not a font";
    for (const fs::path& bad : {missing, notAFont}) {
        SCOPED_TRACE(bad.string());
        // Taken anew in each round, so messages logged for the previous bad path cannot satisfy
        // the checks.
        const std::size_t cursor = Log::Count();
        setenv(FontLocator::ENV_FONT, bad.c_str(), 1);
        const FontFile font = FontLocator::Locate();
        EXPECT_TRUE(Log::ContainsSince(cursor, bad.string()));
        EXPECT_TRUE(Log::ContainsSince(cursor, FontLocator::ENV_FONT));
        EXPECT_EQ(font.path, system_.path);
        // OpenFontFile signals failure through an empty path, for a missing file and for
        // unreadable content alike.
        EXPECT_TRUE(FontLocator::OpenFontFile(bad).path.empty());
    }
}

TEST_F(FontLocatorTest, MissingFontMessageNamesThePackage) {
    EXPECT_NE(FontLocator::MissingFontMessage().find("fonts-noto-cjk"), std::string::npos);
}

}  // namespace
}  // namespace kagi
