#pragma once
// Fixture of the persistent-manager tests: a headless engine (so audio is
// recorded), the shipped assets as resource folder, a private data folder,
// fresh tables, and helpers to clone the manager templates and drive game
// time by hand.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <stdlib.h>

#include "data/CsvCache.h"
#include "engine/audio/AudioClipCache.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/storage/Storage.h"
#include "platform/Backend.h"
#include "scenes/GameTypes.h"
#include "sdk/ads/AdSdk.h"
#include "sdk/ads/AdSdkSystem.h"
#include "support/RunFor.h"

namespace kagi::test {

class ManagerFixture : public ::testing::Test {
protected:
    static constexpr float STEP = 0.05f;  ///< seconds per hand-driven frame

    void SetUp() override {
        RegisterGameTypes();
        std::string base = (std::filesystem::temp_directory_path() / "kagi-managers-XXXXXX").string();
        ASSERT_NE(mkdtemp(base.data()), nullptr);
        dataRoot_ = base;
        Storage::SetDataFolder(dataRoot_);
        Resources::SetRoot(std::string(KAGI_SOURCE_DIR) + "/assets");
        CsvCache::Reset();
        AudioClipCache::Reset();
        BackendOptions options;
        options.headless = true;
        backend_ = CreateBackend(options);
        ASSERT_NE(backend_, nullptr);
        engine_ = std::make_unique<Engine>(backend_->GetDevice());
        logStart_ = Log::Count();
    }

    void TearDown() override {
        engine_.reset();
        backend_.reset();
        AudioClipCache::Reset();
        CsvCache::Reset();
        Storage::SetDataFolder({});
        std::error_code ec;
        std::filesystem::remove_all(dataRoot_, ec);
    }

    World& world() { return engine_->GetWorld(); }
    Engine& engine() { return *engine_; }

    /// Clones the template at `path` as a root object; fails the test when it is missing.
    GameObject& Spawn(const std::string& path) {
        GameObject* object = SceneBuilder::Instantiate(world(), path);
        EXPECT_NE(object, nullptr) << path;
        if (object == nullptr) return world().CreateObject("missing " + path);
        return *object;
    }

    /// Runs one frame of `seconds`.
    void Frame(float seconds = STEP) { engine_->Frame(seconds); }
    /// Runs round(seconds / STEP) frames of STEP.
    void RunFor(double seconds) {
        test::RunFor(seconds, STEP, [&] { Frame(); });
    }

    /// Audio operations recorded since the last MarkAudio().
    std::vector<AudioRecord> AudioSinceMark() const {
        auto all = backend_->GetDevice().audio->Records();
        return {all.begin() + static_cast<std::ptrdiff_t>(std::min(audioStart_, all.size())), all.end()};
    }
    void MarkAudio() { audioStart_ = backend_->GetDevice().audio->Records().size(); }

    /// Lines of `level` logged since the test started.
    std::vector<std::string> LogLines(LogLevel level) const {
        std::vector<std::string> lines;
        for (const LogLine& line : Log::LinesSince(logStart_)) {
            if (line.level == level) lines.push_back(line.text);
        }
        return lines;
    }
    void MarkLog() { logStart_ = Log::Count(); }

private:
    std::filesystem::path dataRoot_;
    std::unique_ptr<Backend> backend_;
    std::unique_ptr<Engine> engine_;
    std::size_t logStart_ = 0;
    std::size_t audioStart_ = 0;
};

/// The managers' fixture with the ad SDK stand-in installed, as the real game
/// runs: for tests that build whole scenes (their ad components load at start).
class AdsManagerFixture : public ManagerFixture {
protected:
    void SetUp() override {
        ManagerFixture::SetUp();
        sdk::AdSdk::Reset();
        sdk::AdSdkSystem::Install(engine());
    }
    void TearDown() override {
        sdk::AdSdk::Reset();
        ManagerFixture::TearDown();
    }
};

}  // namespace kagi::test
