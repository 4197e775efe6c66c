// The views a turn or a door from a view shows next, which the view
// controller prefetches: a main view's left, right and back views first,
// then the main views its doors open (hidden doors too), each once; the
// close-ups doors open are left out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/World.h"
#include "scenes/GameTypes.h"
#include "screen/SpotView.h"
#include "screen/MainView.h"
#include "stage/EventViewTransition.h"

namespace kagi {
namespace {

TEST(LinkedViewsTest, TurnsComeFirstThenDoorsEachViewOnce) {
    RegisterGameTypes();
    World world;
    auto view = [&](const std::string& name) -> MainView& { return world.CreateObject(name).AddComponent<MainView>(); };
    MainView& here = view("here");
    MainView& left = view("left");
    MainView& right = view("right");
    MainView& room = view("room");
    BaseView& closeUp = world.CreateObject("closeUp").AddComponent<SpotView>();
    here.LinkedLeftView = &left;
    here.LinkedRightView = &right;
    here.LinkedBackView = &left;  // also to its left
    auto door = [&](BaseView& target, bool active) {
        GameObject& object = world.CreateObject("door", &here.gameObject());
        object.AddComponent<EventViewTransition>().TargetView = &target;
        object.SetActive(active);
    };
    door(closeUp, true);
    door(room, false);
    door(right, true);  // a door to a neighbour counts once
    const std::vector<const BaseView*> expected{&left, &right, &room};
    EXPECT_EQ(here.LinkedViews(), expected);
    // A close-up's doors: the main views they open.
    GameObject& inner = world.CreateObject("door", &closeUp.gameObject());
    inner.AddComponent<EventViewTransition>().TargetView = &room;
    EXPECT_EQ(closeUp.LinkedViews(), std::vector<const BaseView*>{&room});
}

}  // namespace
}  // namespace kagi
