#pragma once
// Fixture of the table tests: a fresh data folder and resource folder per
// test, an empty table cache and no fault injector. The resource folder
// starts as the shipped assets (their event and hint tables made from the
// stage file); UseShippedText switches to a private one.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <string_view>

#include <stdlib.h>

#include "data/CsvCache.h"
#include "data/CsvText.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/storage/Storage.h"
#include "scenes/StageAssets.h"

namespace kagi::test {

/// The UTF-8 byte-order mark that saved tables begin with.
inline const std::string BOM(CsvText::BOM);

class TableFixture : public ::testing::Test {
protected:
    void SetUp() override {
        std::string base = (std::filesystem::temp_directory_path() / "kagi-table-XXXXXX").string();
        ASSERT_NE(mkdtemp(base.data()), nullptr);
        root_ = base;
        Storage::SetDataFolder(DataDir());
        Storage::SetFaultInjector({});
        Resources::SetRoot(std::string(KAGI_SOURCE_DIR) + "/assets");
        StageAssets::Install();
        CsvCache::Reset();
        logStart_ = Log::Count();
    }

    void TearDown() override {
        CsvCache::Reset();
        Storage::SetFaultInjector({});
        Storage::SetDataFolder({});
        Resources::SetRoot(std::string(KAGI_SOURCE_DIR) + "/assets");
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }

    std::filesystem::path DataDir() const { return root_ / "data"; }

    /// Serves `text` as the shipped text "Data/<name>" from a private resource folder.
    void UseShippedText(const std::string& name, std::string_view text) {
        const auto folder = root_ / "assets" / "Data";
        std::filesystem::create_directories(folder);
        WriteFile(folder / name, text);
        Resources::SetRoot(root_ / "assets");
    }

    /// Puts raw bytes in the data folder, bypassing the crash-safe write.
    void WriteSaved(const std::string& name, std::string_view bytes) const {
        Storage::Flush();
        WriteFile(DataDir() / name, bytes);
    }

    /// Raw bytes of a file in the data folder; "<absent>" when missing.
    std::string ReadSaved(const std::string& name) const {
        Storage::Flush();
        std::ifstream in(DataDir() / name, std::ios::binary);
        if (!in) return "<absent>";
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    /// Names in the data folder.
    std::set<std::string> SavedNames() const {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(DataDir())) {
            names.insert(entry.path().filename().string());
        }
        return names;
    }

    /// Warning and error lines logged since the test started.
    std::vector<std::string> Problems(LogLevel level) const {
        std::vector<std::string> lines;
        for (const LogLine& line : Log::LinesSince(logStart_)) {
            if (line.level == level) lines.push_back(line.text);
        }
        return lines;
    }
    std::vector<std::string> Warnings() const { return Problems(LogLevel::Warning); }
    std::vector<std::string> Errors() const { return Problems(LogLevel::Error); }
    /// Starts counting log lines afresh.
    void MarkLog() { logStart_ = Log::Count(); }

    static void WriteFile(const std::filesystem::path& file, std::string_view bytes) {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        ASSERT_TRUE(out.good()) << file;
    }

    std::filesystem::path root_;
    std::size_t logStart_ = 0;
};

}  // namespace kagi::test
