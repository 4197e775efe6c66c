#pragma once
// Fixture of the SDK stand-in tests: a clean SDK (fill mode, nothing
// pending, nothing on screen, no presenter) and a main loop driven by hand
// with game time, ticking the SDK once per frame.

#include <gtest/gtest.h>

#include "sdk/AdsRecorder.h"
#include "sdk/ads/AdSdk.h"
#include "support/RunFor.h"

namespace kagi::test {

class AdsSdkFixture : public ::testing::Test {
public:
    static constexpr double STEP = 1.0 / 60.0;  ///< seconds per hand-driven frame

protected:
    void SetUp() override {
        sdk::AdSdk::Reset();
        sdk::AdSdk::SetPresenter(nullptr);
        sdk::AdSdk::Tick(0.0);
    }
    void TearDown() override {
        sdk::AdSdk::Reset();
        sdk::AdSdk::SetPresenter(nullptr);
    }

    /// One main-loop frame of `seconds`.
    void Tick(double seconds = STEP) {
        time_ += seconds;
        recorder.now = time_;
        sdk::AdSdk::Tick(time_);
    }
    /// round(seconds / STEP) frames of STEP.
    void RunFor(double seconds) {
        test::RunFor(seconds, STEP, [&] { Tick(); });
    }
    /// Frames of STEP until `done` holds or `limit` seconds have passed; true when it holds.
    template <class Done>
    bool RunUntil(Done done, double limit = 20.0) {
        const double end = time_ + limit;
        while (!done() && time_ < end) Tick();
        return done();
    }
    double Now() const { return time_; }

    AdsRecorder recorder;

private:
    double time_ = 0.0;
};

}  // namespace kagi::test
