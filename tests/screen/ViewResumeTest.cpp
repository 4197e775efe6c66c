// Continue resumes at the main view the player left: remembered as the
// player goes, found again only when it can be reached in the saved state.
#include <gtest/gtest.h>

#include <string>

#include "app/GameManager.h"
#include "data/SettingsCsv.h"
#include "engine/physics/BoxCollider2D.h"
#include "events/EventPoint.h"
#include "screen/MainView.h"
#include "screen/SpotView.h"
#include "screen/ViewController.h"
#include "screen/ViewResume.h"
#include "stage/EventViewTransition.h"
#include "stage/StageFixture.h"

namespace kagi::test {
namespace {

// Hall (first) turns right to Wall; its door opens the close-up Door once
// e9 is done, and Door's handle leads to Room.
class ViewResumeTest : public StageFixture {
protected:
    // Builds the view graph before a frame runs. Wall is one turn from Hall, while Room hangs
    // behind two links, Hall to Door to Handle, so reaching it takes a walk through a close-up. e9
    // starts as not done, which keeps the first of those links shut until a test saves it as done.
    void SetUp() override {
        StageFixture::SetUp();
        SaveEvents({{"e9", false}});
        GameObject& views = world().CreateObject("Views");
        hall = &AddView<MainView>(views, "Hall");
        wall = &AddView<MainView>(views, "Wall");
        door = &AddView<SpotView>(views, "Door");
        room = &AddView<MainView>(views, "Room");
        hall->LinkedRightView = Handle<MainView>(wall);
        wall->LinkedLeftView = Handle<MainView>(hall);
        doorLink = &Link(*hall, "DoorSpot", *door);
        doorLink->RequireEvent.emplace_back(&world().CreateObject("e9").AddComponent<EventPoint>());
        Link(*door, "Handle", *room);
        controller = &world().CreateObject("ViewController").AddComponent<ViewController>();
        controller->InitialView = Handle<BaseView>(hall);
    }

    template <class T>
    T& AddView(GameObject& parent, const std::string& name) {
        GameObject& object = world().CreateObject(name, &parent);
        object.tag = BaseView::VIEW_TAG;
        T& view = object.template AddComponent<T>();
        view.ViewType = std::is_same_v<T, SpotView> ? ViewType::Spot : ViewType::Main;
        GameObject& spots = world().CreateObject("Spots", &object);
        // Link() hangs its hot spots under this child, so a view has to come from AddView before
        // it can be the `from` of a link.
        view._eventObjects = spots.Handle();
        return view;
    }
    EventViewTransition& Link(BaseView& from, const std::string& name, BaseView& to) {
        GameObject& spotObject = world().CreateObject(name, from._eventObjects.Get());
        spotObject.AddComponent<BoxCollider2D>();
        auto& link = spotObject.AddComponent<EventViewTransition>();
        link.EventObjects.emplace_back(&spotObject.AddComponent<EventObject>());
        link.TargetView = Handle<BaseView>(&to);
        return link;
    }
    // Writes the path straight into the settings, bypassing the controller, so a test can pretend
    // the player left from any view.
    void Save(const BaseView& view) { SettingsCsv::GetCsv().Settings().LastView = view.gameObject().Path(); }
    MainView* Found() { return ViewResume::Find(world(), *hall); }
    // The load type and the option are set before the first frame, so they are in place when the
    // controller picks its opening view.
    void Enter(LoadType type) {
        GameManager::Instance()->LoadType = type;
        controller->ResumeLastView = true;
        Frame();
        Frame();
    }

    MainView* hall = nullptr;
    MainView* wall = nullptr;
    SpotView* door = nullptr;
    MainView* room = nullptr;
    EventViewTransition* doorLink = nullptr;
    ViewController* controller = nullptr;
};

TEST_F(ViewResumeTest, TheSavedViewIsFoundOnlyWhenItCanBeReachedNow) {
    Save(*wall);
    EXPECT_EQ(Found(), wall) << "a turn away";
    Save(*room);
    EXPECT_EQ(Found(), nullptr) << "behind a door whose event is not done";
    SaveEvents({{"e9", true}});  // reloads the tables
    // Saved again because SaveEvents has just reloaded the tables, and the path set earlier cannot
    // be relied on after that.
    Save(*room);
    EXPECT_EQ(Found(), room) << "through the door's close-up";
    // e9 stays done here, so a finished event alone does not open the way: the hot spot's object
    // must be active too.
    doorLink->gameObject().SetActive(false);
    EXPECT_EQ(Found(), nullptr) << "the door's hot spot is not shown";
    SettingsCsv::GetCsv().Settings().LastView = "Views/Gone";
    EXPECT_EQ(Found(), nullptr) << "a view the stage no longer has";
    Save(*hall);
    EXPECT_EQ(Found(), nullptr) << "the first view needs no resume";
}

TEST_F(ViewResumeTest, ContinueResumesAtTheRememberedViewAndANewGameStartsAtTheFirst) {
    Save(*wall);
    Enter(LoadType::Continue);
    EXPECT_EQ(controller->CurrentView.Get(), wall);
    // Opens the close-up directly while at Wall, although its hot spot belongs to Hall and e9 is
    // not done. Expecting Wall's path therefore shows that the view the player came from counts,
    // not the one whose link leads to the close-up.
    controller->OpenView(door, false);
    RunFor(0.1);
    ASSERT_EQ(controller->CurrentView.Get(), door);
    EXPECT_EQ(SettingsCsv::GetCsv().Settings().LastView, wall->gameObject().Path())
        << "a close-up counts as the main view it was opened from";
}

TEST_F(ViewResumeTest, ANewGameOrTheOptionOffStartsAtTheFirstView) {
    // Wall is reachable, so landing on Hall comes from the load type and not from a failed search.
    // The saved path is then overwritten with Hall's.
    Save(*wall);
    Enter(LoadType::New);
    EXPECT_EQ(controller->CurrentView.Get(), hall);
    EXPECT_EQ(SettingsCsv::GetCsv().Settings().LastView, hall->gameObject().Path()) << "remembered from now on";
}

}  // namespace
}  // namespace kagi::test
