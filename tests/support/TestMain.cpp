// Test entry point: every test process gets a private data folder, so no
// test ever touches a real user's saved tables.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "engine/log/Log.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    std::string base = (std::filesystem::temp_directory_path() / "kagi-test-XXXXXX").string();
    if (mkdtemp(base.data()) == nullptr) return 2;
    setenv("XDG_DATA_HOME", base.c_str(), 1);
    if (std::getenv("KAGI_TEST_LOG") == nullptr) kagi::Log::SetEcho(false);
    int result = RUN_ALL_TESTS();
    std::error_code ec;
    std::filesystem::remove_all(base, ec);
    return result;
}
