// Done effects with actions left out: each effect runs to its end, takes
// back its lock and logs nothing, with either action or both absent.
#include <gtest/gtest.h>

#include "app/ManagerFixture.h"
#include "events/EventEffect.h"
#include "screen/GameController.h"

namespace kagi {
namespace {

class EventEffectTest : public test::ManagerFixture {
protected:
    void SetUp() override {
        ManagerFixture::SetUp();
        Spawn("Prefabs/ActiveUtility");
        Spawn("Prefabs/ScreenManager");
        controller = &world().CreateObject("GameController").AddComponent<GameController>();
        MarkLog();
    }
    GameController* controller = nullptr;
};

TEST_F(EventEffectTest, AbsentActionsAreSkippedByEveryEffect) {
    const EventEffectType types[] = {EventEffectType::None, EventEffectType::Wait, EventEffectType::DisableInterfaces,
                                     EventEffectType::FadeOut};
    for (EventEffectType type : types) {
        SCOPED_TRACE(EnumName(type));
        int ran = 0;
        EventEffect::EffectWithAction(type, nullptr, nullptr);
        EventEffect::EffectWithAction(
            type, [&ran] { ++ran; }, nullptr);
        EventEffect::EffectWithAction(type, nullptr, [&ran] { ran += 10; });
        RunFor(2.0);
        EXPECT_EQ(ran, 11);
        EXPECT_TRUE(controller->DisableInterfaceViewsDictionary.empty());
    }
    EXPECT_TRUE(LogLines(LogLevel::Error).empty());
    EXPECT_TRUE(LogLines(LogLevel::Warning).empty());
}

}  // namespace
}  // namespace kagi
