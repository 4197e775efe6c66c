#pragma once
// Base of every riddle: an event component whose hot spots act as dials (or
// other controls) and which is solved, once per scene, the first time its
// value matches. Subclasses give the test (IsCorrect) and call CheckValue()
// after each change; the first match calls Correct(), which marks the riddle
// solved and runs the OnCorrect listeners. Event points of the riddle kind
// listen there, and switch the riddle's component off once their event is
// done; a switched-off riddle ignores touches.
//
// Neither the values nor AlreadyCorrect are saved: a riddle starts from its
// scene data, unless its event is already done; then the event point asks
// it to show its solution (ShowSolution), the faces the solving left.

#include <cstddef>
#include <vector>

#include "core/Action.h"
#include "engine/scene/TypeBuilderFwd.h"
#include "events/EventBase.h"
#include "events/IRiddle.h"
#include "stage/DialTurn.h"

namespace kagi {

class EventRiddle : public EventBase, public IRiddle {
public:
    /// The effect clip every dial touch plays.
    static constexpr const char* TAP_SOUND = "riddle_tap";

    /// Run, in order added, when the riddle is solved.
    std::vector<Action> OnCorrect;
    /// True once solved in this scene; false on creation.
    bool AlreadyCorrect = false;
    /// Which way a touch turns a dial; OneWay on creation. Scene data.
    DialTurn Turn = DialTurn::OneWay;

    /// Correct() when IsCorrect() and not solved yet.
    virtual void CheckValue();
    /// Marks the riddle solved, then runs every OnCorrect listener.
    virtual void Correct();
    /// Whether the current value is the solution; false here.
    virtual bool IsCorrect() { return false; }

    /// Appends to OnCorrect.
    void AddOnCorrect(Action listener) override;
    /// Marks the riddle solved without running OnCorrect and shows the
    /// solution's faces (ShowSolvedFaces); a solution the dials cannot show
    /// logs an error and leaves them as they are.
    void ShowSolution() override;

    static void Describe(TypeBuilder<EventRiddle>& t);

protected:
    /// Sets the dials to the solution and shows them; false when the solution
    /// cannot be shown by these dials. False here (no dials).
    virtual bool ShowSolvedFaces() { return false; }
    /// Plays TAP_SOUND through the sound manager (nothing without one).
    static void PlayTapSound();
    /// Whether hot spot `obj` names one of `count` dials; logs an error
    /// naming the riddle, the hot spot and the index when it does not.
    bool IsDial(const EventObject& obj, std::size_t count) const;
    /// The value a touch on `obj` gives a dial at `value` with `count`
    /// values: one on or one back by Turn, wrapping at both ends.
    int TurnedValue(const EventObject& obj, int value, std::size_t count) const;
};

}  // namespace kagi
