/*
 * Turns the live components of a loaded scene into flat lists whose entries refer to each other by
 * index. Views, events and hot spots are numbered first; transitions, doors, switches and
 * followers are then resolved against those numbers through the pointer maps, where an unset or
 * unknown pointer becomes -1. Objects that can be shown or hidden share one entry each in `nodes`:
 * hot spots refer to it, and movable parts and followers fill it in later. A fault in the data
 * goes to `findings`, and reading carries on with what is left.
 */
#include "content/StageModel.h"

#include <algorithm>

#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Registry.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "events/EventChain.h"
#include "events/EventDetector.h"
#include "events/EventObject.h"
#include "events/EventPoint.h"
#include "screen/BaseView.h"
#include "screen/MainView.h"
#include "screen/ViewController.h"
#include "stage/EventStatePattern1.h"
#include "stage/EventStatePattern2.h"
#include "stage/EventSwitch.h"
#include "stage/EventViewTransition.h"

namespace kagi {

// The order of the steps matters. Hot spots need the views and the touch layers; transitions and
// toggles need the event and hot spot numbers, and a look-up made too early would quietly give -1.
// Followers come last because whether they start depends on the toggle that ReadToggles puts on
// their node.
StageModel StageModel::Read(World& world, const std::string& file, Findings& findings) {
    StageModel model;
    model.file = file;
    model.ReadViews(world, findings);
    model.ReadEvents(world, findings);
    model.ReadHotSpots(world, findings);
    model.ReadTransitions(world, findings);
    model.ReadToggles(world, findings);
    model.ReadFollowers(world, findings);
    return model;
}

// --- look-ups ---------------------------------------------------------

int StageModel::EventOf(const EventPoint* point) const {
    // A null pointer is never stored as a key, so an unset handle gives -1 just as an unknown
    // point does.
    const auto it = eventIndex_.find(point);
    return it == eventIndex_.end() ? -1 : it->second;
}

int StageModel::EventById(const std::string& id) const {
    // Of two points with the same id the first one read wins; the second can be told apart only by
    // its pointer, through EventOf.
    for (std::size_t e = 0; e < events.size(); ++e) {
        if (events[e].id == id) return static_cast<int>(e);
    }
    return -1;
}

int StageModel::HotSpotOf(const EventObject* spot) const {
    const auto it = spotIndex_.find(spot);
    return it == spotIndex_.end() ? -1 : it->second;
}

int StageModel::ViewOf(const BaseView* view) const {
    // The keys are `const void*`, so the address must come from a BaseView pointer both when
    // storing and when looking up. The typed parameter sees to that: a MainView pointer is
    // converted before it reaches the map.
    const auto it = viewIndex_.find(view);
    return it == viewIndex_.end() ? -1 : it->second;
}

// Items are only appended, so an index given out earlier stays valid. With `items` holding just
// "key", Item("key") gives 0, while Item("lamp") appends it and gives 1.
int StageModel::Item(const std::string& id) {
    if (id.empty()) return -1;
    const int found = ItemIndex(id);
    if (found >= 0) return found;
    items.push_back(id);
    return static_cast<int>(items.size()) - 1;
}

int StageModel::ItemIndex(const std::string& id) const {
    const auto it = std::find(items.begin(), items.end(), id);
    return it == items.end() ? -1 : static_cast<int>(it - items.begin());
}

std::vector<int> StageModel::HotSpotsOf(const EventBase& component) const {
    std::vector<int> out;
    // Handles that lead to no known hot spot are dropped, so the result can be shorter than
    // EventObjects and positions in the two need not match.
    for (const auto& handle : component.EventObjects) {
        const int h = HotSpotOf(handle.Get());
        if (h >= 0) out.push_back(h);
    }
    return out;
}

// Hot spots under the same parent get the same index, so a toggle or follower set on the node
// later counts for all of them. Adding a node can move the vector: do not keep a reference into
// `nodes` across another call.
int StageModel::NodeOf(GameObject* object) {
    const auto it = nodeIndex_.find(object);
    if (it != nodeIndex_.end()) return it->second;
    ModelNode node;
    node.object = object;
    node.activeSelf = object->ActiveSelf();
    nodes.push_back(node);
    const int index = static_cast<int>(nodes.size()) - 1;
    nodeIndex_[object] = index;
    return index;
}

// --- reading ------------------------------------------------------------

void StageModel::ReadViews(World& world, Findings& findings) {
    for (BaseView* view : world.FindAll<BaseView>()) {
        ViewModel v;
        v.view = view;
        v.name = view->gameObject().name;
        v.path = view->gameObject().Path();
        v.main = view->ViewType == ViewType::Main;
        v.backButton = view->ControlButtons.Has(Flags<ControlButton>(ControlButton::Back));
        if (const Image* image = view->Image.Get()) {
            v.picture = RectTransform::RectOf(image->gameObject());
        } else {
            findings.Add(file, v.path, "Image", "the view has no picture");
        }
        // The size before the push is the index this view is about to get.
        viewIndex_[view] = static_cast<int>(views.size());
        views.push_back(v);
    }
    // Links wait for a second pass because a view may link to one that comes later in the list. An
    // unset link is left out without a finding.
    for (ViewModel& v : views) {
        auto* main = dynamic_cast<MainView*>(v.view);
        if (main == nullptr) continue;
        const std::pair<const char*, const Handle<MainView>*> links[] = {{"LinkedLeftView", &main->LinkedLeftView},
                                                                         {"LinkedRightView", &main->LinkedRightView},
                                                                         {"LinkedBackView", &main->LinkedBackView}};
        for (const auto& [field, link] : links) {
            if (const int to = ViewOf(link->Get()); to >= 0) v.links.push_back({field, to});
        }
    }
    if (ViewController* controller = world.FindFirst<ViewController>()) {
        initialView = ViewOf(controller->InitialView.Get());
        if (initialView < 0) findings.Add(file, controller->gameObject().Path(), "InitialView", "names no view");
    } else {
        findings.Add(file, "", "", "no ViewController: no view opens at start");
    }
    if (EventDetector* detector = world.FindFirst<EventDetector>()) {
        viewArea = RectTransform::RectOf(detector->gameObject());
        touchLayers = detector->EnableLayer;
    } else {
        // `touchLayers` keeps its -1 here, which has every bit set, so the layer test in
        // ReadHotSpots passes for every spot and the missing detector is not reported again for
        // each of them.
        findings.Add(file, "", "", "no EventDetector: no hot spot can be touched");
    }
}

void StageModel::ReadEvents(World& world, Findings& findings) {
    for (EventPoint* point : world.FindAll<EventPoint>()) {
        EventInfo e;
        e.point = point;
        e.id = point->EventId();
        e.path = point->gameObject().Path();
        e.type = point->TypeName();
        // Looked up before this event is pushed, so it cannot match itself. A duplicate is
        // reported but still gets its own entry.
        if (EventById(e.id) >= 0) findings.Add(file, e.path, "", "a second event point with the id " + e.id);
        eventIndex_[point] = static_cast<int>(events.size());
        events.push_back(e);
    }
    // Events may name points further down the list, so their relations are resolved only once all
    // have numbers.
    for (EventInfo& e : events) {
        e.related = EventsOf(e.point->RelatedEventPoint);
        e.require = EventsOf(e.point->RequireEvent);
        if (e.point->EventResult == EventResult::GetItem) {
            // Item() also registers the id in `items`, the list that CheckItemResources goes
            // through.
            e.resultItem = Item(e.point->ResultItem.ItemId);
            if (e.resultItem < 0) findings.Add(file, e.path, "ResultItem", "gives an item without an id");
        }
    }
}

void StageModel::ReadHotSpots(World& world, Findings& findings) {
    for (EventObject* spot : world.FindAll<EventObject>()) {
        HotSpot h;
        h.spot = spot;
        h.path = spot->gameObject().Path();
        h.key = spot->Key;
        h.index = spot->Index;
        h.rect = RectTransform::RectOf(spot->gameObject());
        const Collider2D* collider = spot->gameObject().GetComponent<Collider2D>();
        const int layer = spot->gameObject().layer;
        // Bit `layer` of the mask decides. With mask 5 (binary 101), layer 2 gives 5 >> 2 = 1, a
        // set bit, so the spot can be hit; layer 1 gives 5 >> 1 = 2, whose lowest bit is 0, so it
        // cannot.
        h.touchable = collider != nullptr && collider->Enabled() && ((touchLayers >> layer) & 1) != 0;
        if (collider == nullptr) findings.Add(file, h.path, "", "hot spot without a collider: it is never touched");
        else if (!h.touchable) findings.Add(file, h.path, "", "hot spot whose collider the touch detection never hits");
        // The objects between the spot and its view: the view itself and its
        // hot-spot container are shown whenever the view is being played.
        for (GameObject* o = &spot->gameObject(); o != nullptr; o = o->Parent()) {
            // The climb starts at the spot itself and ends at the nearest view. Without one it
            // runs to the root and `h.view` stays -1.
            if (BaseView* view = o->GetComponent<BaseView>()) {
                h.view = ViewOf(view);
                break;
            }
            bool container = false;
            for (const ViewModel& v : views) container = container || v.view->_eventObjects.Get() == o;
            if (!container) h.nodes.push_back(NodeOf(o));
        }
        if (h.view < 0) findings.Add(file, h.path, "", "hot spot outside every view: it is never shown");
        spotIndex_[spot] = static_cast<int>(hotSpots.size());
        hotSpots.push_back(h);
    }
}

void StageModel::ReadTransitions(World& world, Findings& findings) {
    for (EventViewTransition* link : world.FindAll<EventViewTransition>()) {
        Transition t;
        t.path = link->gameObject().Path();
        t.hotSpots = HotSpotsOf(*link);
        t.require = EventsOf(link->RequireEvent);
        t.target = ViewOf(link->TargetView.Get());
        // The transition is stored even so, with target -1; check it before using it as an index
        // into `views`.
        if (t.target < 0) findings.Add(file, t.path, "TargetView", "opens no view");
        transitions.push_back(t);
    }
}

void StageModel::ReadToggles(World& world, Findings& findings) {
    // `shows` holds one flag per state of the part. The first part to claim an object keeps it,
    // and a claim by another part is reported and ignored. The same part may claim an object
    // twice; the later flags then replace the earlier ones.
    auto control = [&](int toggle, const ObjectHandle& handle, std::vector<bool> shows) {
        GameObject* object = handle.Get();
        if (object == nullptr) return;
        ModelNode& node = nodes[NodeOf(object)];
        if (node.toggle >= 0 && node.toggle != toggle) {
            findings.Add(file, object->Path(), "",
                         "shown by two movable parts (" + toggles[node.toggle].path + ", " + toggles[toggle].path +
                             ")");
            return;
        }
        node.toggle = toggle;
        node.toggleShows = std::move(shows);
    };
    // Gives back an index rather than a reference, because adding the next part can move
    // `toggles`.
    auto add = [&](EventBase& component, int states, int start) {
        MovablePart t;
        t.component = &component;
        t.path = component.gameObject().Path();
        t.type = component.TypeName();
        t.states = states;
        t.start = start;
        t.require = EventsOf(component.RequireEvent);
        t.hotSpots = HotSpotsOf(component);
        toggles.push_back(t);
        return static_cast<int>(toggles.size()) - 1;
    };
    for (EventStatePattern1* doors : world.FindAll<EventStatePattern1>()) {
        // Close, LeftOpen, RightOpen; nothing is applied at start.
        const int t = add(*doors, 3, static_cast<int>(doors->Door));
        // Entry s is the state reached from state s. From RightOpen (2), "left" leads to 0,
        // closed, and only a second "left" leads to 1, LeftOpen. The start value is the number of
        // the Door enum, so its order has to match these tables.
        toggles[t].moves["left"] = {1, -1, 0};
        toggles[t].moves["right"] = {2, 0, -1};
        // The doors apply nothing at start: the scene data must show what their start state shows.
        auto agrees = [&](const ObjectHandle& o, EventStatePattern1::DoorPattern shownIn) {
            const GameObject* object = o.Get();
            // The object's own flag must equal "Door is the state that shows it". If Door is
            // LeftOpen and one of the RightObjects is active, true meets false and the object is
            // reported as starting shown.
            if (object == nullptr || object->ActiveSelf() == (doors->Door == shownIn)) return;
            findings.Add(file, object->Path(), "",
                         std::string(object->ActiveSelf() ? "starts shown" : "starts hidden") + ", but " +
                             toggles[t].path + " starts with Door " + EnumName(doors->Door));
        };
        for (const ObjectHandle& o : doors->LeftObjects) {
            control(t, o, {false, true, false});
            agrees(o, EventStatePattern1::DoorPattern::LeftOpen);
        }
        for (const ObjectHandle& o : doors->RightObjects) {
            control(t, o, {false, false, true});
            agrees(o, EventStatePattern1::DoorPattern::RightOpen);
        }
    }
    for (EventStatePattern2* door : world.FindAll<EventStatePattern2>()) {
        // Close, Open; always closed at start.
        const int t = add(*door, 2, 0);
        // Each key works from one state only: "open" from 0 and "close" from 1.
        toggles[t].moves["open"] = {1, -1};
        toggles[t].moves["close"] = {-1, 0};
        for (const ObjectHandle& o : door->OpenObjects) control(t, o, {false, true});
        for (const ObjectHandle& o : door->CloseObjects) control(t, o, {true, false});
    }
    for (EventSwitch* sw : world.FindAll<EventSwitch>()) {
        // On, Off; the start state is applied at start, to the targets and to its own hot spots.
        const int t = add(*sw, 2, static_cast<int>(sw->SwitchState));
        // State 0 is on and 1 is off, so "on" leads somewhere only from 1.
        toggles[t].moves["on"] = {-1, 0};
        toggles[t].moves["off"] = {1, -1};
        for (const ObjectHandle& o : sw->TargetObjects) control(t, o, {true, false});
        for (const auto& spot : sw->EventObjects) {
            // A switch's hot spot is shown only while it has something to do: the "off" spot in
            // state 0, the "on" spot in state 1. A spot with another key is shown in neither
            // state.
            if (EventObject* s = spot.Get())
                control(t, ObjectHandle(&s->gameObject()), {s->Key == "off", s->Key == "on"});
        }
    }
}

void StageModel::ReadFollowers(World& world, Findings& findings) {
    for (EventChain* chain : world.FindAll<EventChain>()) {
        GameObject& object = chain->gameObject();
        // The object need not lie above a hot spot; NodeOf adds a node for it if there is none
        // yet.
        ModelNode& node = nodes[NodeOf(&object)];
        node.follower = EventOf(chain->TargetEventPoint.Get());
        node.followerShows = chain->OnDone == EventChain::EventOnDone::Show;
        // A follower decides before its first frame, which comes only once its
        // object is shown; an object that starts hidden and that nothing else
        // shows never gets there.
        node.followerStarts = object.ActiveSelf() || node.toggle >= 0;
        // The node keeps follower -1 in this case, which reads the same as having no follower.
        if (node.follower < 0) findings.Add(file, object.Path(), "TargetEventPoint", "follows no event point");
        if (!node.followerStarts) {
            findings.Add(file, object.Path(), "", "follower on an object that starts hidden and is never shown");
        }
    }
}

}  // namespace kagi
