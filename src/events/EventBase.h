#pragma once
// Base of every component that reacts to hot spots: event points, riddles,
// state and switch events and the stage scripts. Before its first frame it
// appends one listener to each of the six callback lists of every hot spot
// in EventObjects; each listener passes the notification to the matching
// hook, but only while every event point in RequireEvent is done (asked at
// each notification, never cached); a touch before then goes to
// OnTouchBeforeRequired instead (a refusal may answer it). A subclass
// overrides the hooks it needs; the base hooks do nothing.
//
// Several components on one hot spot are called in the order in which they
// connected, per list: for one touch every component gets OnTouch before any
// gets OnTouchWithObject. Listeners are never removed; a hidden component
// still hears its hot spots (hidden hot spots are simply not hit).

#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/TypeBuilderFwd.h"
#include "events/EventObject.h"

namespace kagi {

class EventPoint;

class EventBase : public Component {
public:
    /// A free note for the scene's author; nothing reads it. Empty on creation.
    std::string Memo;
    /// The hot spots this component listens to (scene data).
    std::vector<Handle<EventObject>> EventObjects;
    /// Event points that must all be done before this component reacts (scene data).
    std::vector<Handle<EventPoint>> RequireEvent;

    /// True when RequireEvent is empty or every point in it is done; an entry
    /// that names no live point counts as not done.
    bool IsDoneRequireEvent() const;

    /// Connects to the hot spots: for each of EventObjects, in order, appends
    /// the six listeners that forward to the hooks below.
    void SetupTouchEvents();

    /// Runs once before the first frame, after SetupTouchEvents().
    virtual void InitOnStart() {}
    /// A hot spot was touched (before any OnTouchWithObject of the same touch).
    virtual void OnTouch() {}
    /// A touched hot spot was released.
    virtual void OnTouchUp() {}
    /// Hot spot `obj` was touched.
    virtual void OnTouchWithObject(EventObject& obj) { (void)obj; }
    /// Hot spot `obj` was touched while an event point of RequireEvent is not done yet.
    virtual void OnTouchBeforeRequired(EventObject& obj) { (void)obj; }
    /// Hot spot `obj` was released.
    virtual void OnTouchUpWithObject(EventObject& obj) { (void)obj; }
    /// The finger on a touched hot spot moved; `pos` in window pixels.
    virtual void OnMoved(Vec2 pos) { (void)pos; }
    /// The finger on hot spot `obj` moved; `pos` in window pixels.
    virtual void OnMoved(Vec2 pos, EventObject& obj) {
        (void)pos;
        (void)obj;
    }

    /// SetupTouchEvents(), then InitOnStart().
    void Start() override;

    static void Describe(TypeBuilder<EventBase>& t);
};

}  // namespace kagi
