/*
 * Provides what the dial riddles share: the check after a touch, the one-time solved signal, the
 * display of the solution and the helpers for hot spots. A subclass changes its dials and then
 * calls CheckValue, which asks its IsCorrect and runs the OnCorrect listeners on the first match.
 * AlreadyCorrect links the paths, since both Correct and ShowSolution set it.
 */
#include "stage/EventRiddle.h"

#include <string>
#include <utility>

#include "app/SoundManager.h"
#include "core/Listeners.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Registry.h"
#include "engine/ui/RectTransform.h"

namespace kagi {

void EventRiddle::CheckValue() {
    if (IsCorrect() && !AlreadyCorrect) Correct();
}

void EventRiddle::Correct() {
    // Set before the listeners run, so one that calls CheckValue again does not start a second
    // round.
    AlreadyCorrect = true;
    RunListeners(OnCorrect);
}

void EventRiddle::AddOnCorrect(Action listener) { OnCorrect.push_back(std::move(listener)); }

void EventRiddle::ShowSolution() {
    // Set directly instead of through Correct, so showing the solution does not run the listeners,
    // and later checks stay silent too.
    AlreadyCorrect = true;
    if (ShowSolvedFaces()) return;
    Log::Error(gameObject().Path() + ": " + TypeName() +
               ": the solution cannot be shown on the dials; they stay as they start");
}

void EventRiddle::PlayTapSound() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound(TAP_SOUND);
}

bool EventRiddle::IsDial(const EventObject& obj, std::size_t count) const {
    if (obj.Index >= 0 && static_cast<std::size_t>(obj.Index) < count) return true;
    Log::Error(gameObject().Path() + ": " + TypeName() + ": the hot spot " + obj.gameObject().Path() + " has Index " +
               std::to_string(obj.Index) + ", but the riddle has " + std::to_string(count) + " dials; touch ignored");
    return false;
}

int EventRiddle::TurnedValue(const EventObject& obj, int value, std::size_t count) const {
    if (count == 0) return 0;
    bool back = false;
    switch (Turn) {
        case DialTurn::OneWay: break;
        case DialTurn::LowerHalfBack: {
            const Rect rect = RectTransform::RectOf(obj.gameObject());
            // Here y grows downwards: with y 100 and height 40 the middle is 120, so a touch at
            // 130 turns back and one at exactly 120 turns forward.
            back = obj.TouchPoint.y > rect.y + rect.h * 0.5f;
            break;
        }
        case DialTurn::BackZone: back = obj.Key == DIAL_BACK_KEY; break;
    }
    const int n = static_cast<int>(count);
    // A value outside the dial (bad scene data) starts again from the first.
    if (value < 0 || value >= n) return 0;
    // Going back adds n - 1, because value - 1 would be negative at 0 and % would keep the sign.
    // With four values, 0 goes back to 3 and 3 goes forward to 0.
    return (value + (back ? n - 1 : 1)) % n;
}

void EventRiddle::Describe(TypeBuilder<EventRiddle>& t) {
    t.Inherits<EventBase>()
        .Field("AlreadyCorrect", &EventRiddle::AlreadyCorrect)
        .Field("Turn", &EventRiddle::Turn)
        .Property("IsCorrect", [](EventRiddle& r) { return r.IsCorrect(); })
        .Method("CheckValue", &EventRiddle::CheckValue);
}

}  // namespace kagi
