#pragma once
// Fixture of the ad component tests: a headless engine with the SDK
// stand-in plugged into its frame (clean, in fill mode), helpers to put ad
// components on named objects, to drive game time by engine frames and to
// read the ad log lines written since the test began (the SDK's own
// "AdSdk:" lines and the work queue's lines left out).

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/AdMobAdaptiveBanner.h"
#include "ads/AdMobInterstitialAd.h"
#include "ads/AdMobNativeAdLoader.h"
#include "ads/AdMobNativeAdObject.h"
#include "ads/AdMobRewardedAd.h"
#include "ads/AdMobRewardedInterstitialAd.h"
#include "ads/AdsTypes.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/EngineTypes.h"
#include "engine/scene/Registry.h"
#include "platform/Backend.h"
#include "sdk/AdsRecorder.h"
#include "sdk/ads/AdSdk.h"
#include "sdk/ads/AdSdkSystem.h"
#include "support/RunFor.h"

namespace kagi::test {

constexpr const char* TEST_UNIT = "ca-app-pub-3940256099942544/5224354917";

class AdsComponentFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Resources::SetRoot(std::string(KAGI_SOURCE_DIR) + "/assets");
        RegisterEngineTypes();
        RegisterAdsTypes();
        sdk::AdSdk::Reset();
        BackendOptions options;
        options.headless = true;
        backend_ = CreateBackend(options);
        ASSERT_NE(backend_, nullptr);
        engine_ = std::make_unique<Engine>(backend_->GetDevice());
        sdk::AdSdkSystem::Install(*engine_);
        logStart_ = Log::Count();
    }
    void TearDown() override {
        engine_.reset();
        backend_.reset();
        sdk::AdSdk::Reset();
    }

    World& world() { return engine_->GetWorld(); }
    Engine& engine() { return *engine_; }

    /// A component T on a new root object `name`, live unit "live-<name>", test unit TEST_UNIT.
    template <class T>
    T& AddAd(const std::string& name) {
        T& ad = world().CreateObject(name).AddComponent<T>();
        ad.AdMobUnitId = {"ios-" + name, "live-" + name};
        ad.AdMobTestId = {"", TEST_UNIT};
        return ad;
    }

    void Frames(int count = 1) {
        engine_->RunFrames(count);
        recorder.now = world().Time();
    }
    /// Engine frames until `seconds` more game time has passed.
    void RunFor(double seconds) { Frames(FramesIn(seconds, Engine::FIXED_STEP)); }
    template <class Done>
    bool RunUntil(Done done, double limit = 20.0) {
        const double end = world().Time() + limit;
        while (!done() && world().Time() < end) Frames();
        return done();
    }
    /// Closes the shown ad once it can be closed; false when none is shown.
    bool CloseAdWhenClosable() {
        if (!RunUntil([] { return !sdk::AdSdk::Shown() || sdk::AdSdk::Shown()->state.closable; }, 10.0)) return false;
        std::string why;
        if (!sdk::AdSdk::PressClose(why)) return false;
        Frames();
        return true;
    }

    /// Ad log lines since the test began.
    std::vector<std::string> AdLog() const {
        std::vector<std::string> out;
        for (const LogLine& line : Log::LinesSince(logStart_)) {
            if (line.text.rfind("AdSdk:", 0) == 0 || line.text.rfind("MainTherdWorks", 0) == 0) continue;
            out.push_back(line.text);
        }
        return out;
    }

    AdsRecorder recorder;

private:
    std::unique_ptr<Backend> backend_;
    std::unique_ptr<Engine> engine_;
    std::size_t logStart_ = 0;
};

}  // namespace kagi::test
