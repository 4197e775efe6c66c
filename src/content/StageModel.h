#pragma once
// What the content check knows of a stage: the main scene read back from its
// live components right after loading (before the first frame, so the values
// are those of the scene data), reduced to what decides whether the player
// can finish: the views and how they link, the hot spots and which objects
// must be shown for each to be touched, the movable parts (doors, switches)
// that show and hide objects, the followers, the event points, the riddles
// and the items.
//
// Everything is numbered: views, hot spots, nodes (objects whose shown flag
// matters), toggles, events, riddles and items are indices into the lists
// below. -1 means none.
//
// Index: ModelNode, HotSpot, ViewLink, ViewModel, Transition, MovablePart,
//        EventInfo, StageModel (the lists, look-ups, ReadStage).

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "content/Finding.h"
#include "engine/math/Math.h"

namespace kagi {

class BaseView;
class EventBase;
class EventObject;
class EventPoint;
class EventRiddle;
class GameObject;
class World;

/// An object whose shown flag decides whether hot spots under it can be touched.
struct ModelNode {
    GameObject* object = nullptr;
    bool activeSelf = true;         ///< as the scene data sets it
    int follower = -1;              ///< event a follower on the object follows
    bool followerShows = true;      ///< the follower shows the object once its event is done
    bool followerStarts = true;     ///< false: the object never shows, so its follower never decides
    int toggle = -1;                ///< movable part that shows or hides it
    std::vector<bool> toggleShows;  ///< shown in each state of that part
};

/// A hot spot (EventObject) of the main scene.
struct HotSpot {
    EventObject* spot = nullptr;
    std::string path;
    std::string key;
    int index = 0;
    int view = -1;           ///< the view it lies in; -1: outside every view
    std::vector<int> nodes;  ///< nodes that must all be shown (the spot and its parents inside the view)
    Rect rect;               ///< canvas units, as laid out at load
    bool touchable = true;   ///< has an enabled collider on a layer the touch detection casts on
};

/// A main view's link to a neighbour, for messages.
struct ViewLink {
    std::string field;  ///< "LinkedLeftView", "LinkedRightView", "LinkedBackView"
    int to = -1;
};

struct ViewModel {
    BaseView* view = nullptr;
    std::string name;  ///< the view object's name
    std::string path;
    bool main = true;
    bool backButton = false;      ///< ControlButtons holds Back
    std::vector<ViewLink> links;  ///< main views: left, right and back links that are set
    Rect picture;                 ///< the view's picture (Image), canvas units
};

/// A hot spot component that opens a view (EventViewTransition).
struct Transition {
    std::string path;
    std::vector<int> hotSpots;
    std::vector<int> require;  ///< events that must be done
    int target = -1;           ///< view opened
};

/// A movable part with states the player sets freely (doors, switches).
struct MovablePart {
    EventBase* component = nullptr;
    std::string path;
    std::string type;  ///< registered type name
    int states = 0;
    int start = 0;
    std::vector<int> require;
    std::vector<int> hotSpots;
    /// Where a touch (or release) on a hot spot with `key` leads from each state; -1: nowhere.
    std::map<std::string, std::vector<int>> moves;
};

struct EventInfo {
    EventPoint* point = nullptr;
    std::string id;  ///< its object's name
    std::string path;
    std::string type;  ///< registered type name of the component ("EventPoint", "e1030", ...)
    std::vector<int> related;
    std::vector<int> require;
    int resultItem = -1;  ///< item a GetItem result gives
};

class StageModel {
public:
    std::string file;  ///< "Scenes/MainScene"
    std::vector<ModelNode> nodes;
    std::vector<HotSpot> hotSpots;
    std::vector<ViewModel> views;
    std::vector<Transition> transitions;
    std::vector<MovablePart> toggles;
    std::vector<EventInfo> events;
    std::vector<std::string> items;  ///< item ids named anywhere in the stage
    int initialView = -1;
    Rect viewArea;         ///< the touch detection's rectangle (the part of the screen that shows views)
    int touchLayers = -1;  ///< layer mask of the touch detection

    /// Reads the main scene now in `world`; faults of the data found on the way go to `findings`.
    static StageModel Read(World& world, const std::string& file, Findings& findings);

    int EventOf(const EventPoint* point) const;
    int EventById(const std::string& id) const;
    int HotSpotOf(const EventObject* spot) const;
    int ViewOf(const BaseView* view) const;
    /// Index of item `id`, added to `items` when new; -1 for an empty id.
    int Item(const std::string& id);
    int ItemIndex(const std::string& id) const;
    /// Indices of the live points among `points`.
    template <class List>
    std::vector<int> EventsOf(const List& points) const {
        std::vector<int> out;
        for (const auto& handle : points) {
            const int e = EventOf(handle.Get());
            if (e >= 0) out.push_back(e);
        }
        return out;
    }
    /// Hot spot indices of a component's EventObjects.
    std::vector<int> HotSpotsOf(const EventBase& component) const;

private:
    std::map<const void*, int> eventIndex_;
    std::map<const void*, int> spotIndex_;
    std::map<const void*, int> viewIndex_;
    std::map<const void*, int> nodeIndex_;

    int NodeOf(GameObject* object);
    void ReadViews(World& world, Findings& findings);
    void ReadEvents(World& world, Findings& findings);
    void ReadHotSpots(World& world, Findings& findings);
    void ReadTransitions(World& world, Findings& findings);
    void ReadToggles(World& world, Findings& findings);
    void ReadFollowers(World& world, Findings& findings);
};

}  // namespace kagi
