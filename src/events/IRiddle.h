#pragma once
// What an event point needs of the riddle that completes it: to be told when
// the riddle is solved. (Switching it off is the component's enabled flag.)
// The riddles implement it; event points know riddles only through it, since
// the riddles build on the event base and not the other way round.

#include "core/Action.h"

namespace kagi {

class IRiddle {
public:
    virtual ~IRiddle() = default;

    /// Appends `listener` to the listeners run, in order added, when the riddle is solved.
    virtual void AddOnCorrect(Action listener) = 0;
    /// Sets the controls to the faces of the solution and shows them: for a
    /// riddle whose event is found done when the scene starts (Continue), so
    /// that it looks as play left it.
    virtual void ShowSolution() = 0;
};

}  // namespace kagi
