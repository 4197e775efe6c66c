/*
 * Uses the active flags of the blocks as the puzzle's state, with no separate list of values to
 * keep in step. A touch flips blocks through ReverseBlock, and CheckValue then reads the flags
 * back as a string to compare with CorrectValue. InitOnStart registers a listener with the view
 * controller that restores the full grid when the riddle's view opens.
 */
#include "stage/Classroom2RiddleRansel.h"

#include "core/SceneObjects.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Registry.h"
#include "events/EventObject.h"
#include "screen/ViewController.h"

namespace kagi {

std::string Classroom2RiddleRansel::CurrentValue() const {
    std::string value;
    value.reserve(RanselBlocks.size());
    for (const ObjectHandle& block : RanselBlocks) {
        const GameObject* object = block.Get();
        // A block that is gone reads as hidden, and ReverseBlock skips it, so its character stays
        // '1' whatever is touched.
        value += object != nullptr && object->ActiveSelf() ? '0' : '1';
    }
    return value;
}

void Classroom2RiddleRansel::ResetBlocks() { SetAllActive(RanselBlocks, true); }

void Classroom2RiddleRansel::ReverseBlock(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= RanselBlocks.size()) return;
    if (GameObject* block = RanselBlocks[static_cast<std::size_t>(index)].Get()) block->SetActive(!block->ActiveSelf());
}

void Classroom2RiddleRansel::InitOnStart() {
    ViewController* views = ViewController::Instance();
    if (views == nullptr) {
        Log::Warning("Classroom2RiddleRansel: " + gameObject().Path() +
                     ": no view controller; the blocks are not reset when the view opens");
        return;
    }
    // The listener is stored in the controller and nothing here removes it, so it holds a handle
    // instead of a bare pointer and gives up when the handle yields null.
    Handle<Classroom2RiddleRansel> self(this);
    views->onOpen.push_back([self](const std::string&, const std::string& next) {
        Classroom2RiddleRansel* riddle = self.Get();
        if (riddle == nullptr || next != RIDDLE_VIEW_NAME || !riddle->IsDoneRequireEvent()) return;
        // Asked at each opening, not at registration, so the riddle's state at that moment
        // decides.
        if (!riddle->Enabled()) return;
        riddle->ResetBlocks();
    });
}

void Classroom2RiddleRansel::OnTouchWithObject(EventObject& obj) {
    if (!Enabled()) return;
    if (!IsDial(obj, RelatedBlockIndexes.size()) || !IsDial(obj, RanselBlocks.size())) return;
    PlayTapSound();
    const int i = obj.Index;
    ReverseBlock(i);
    // From a full grid, a touch on block 0 also flips 1 and 3 and gives "110100000". A row must
    // not list its own block, or that block would flip twice and seem unmoved.
    for (int j : RelatedBlockIndexes[static_cast<std::size_t>(i)]) ReverseBlock(j);
    CheckValue();
}

bool Classroom2RiddleRansel::ShowSolvedFaces() {
    // Length and characters are checked in full before the first block changes, so a refused
    // solution leaves the grid intact.
    if (CorrectValue.size() != RanselBlocks.size()) return false;
    for (std::size_t i = 0; i < RanselBlocks.size(); ++i) {
        if (CorrectValue[i] != '0' && CorrectValue[i] != '1') return false;
    }
    for (std::size_t i = 0; i < RanselBlocks.size(); ++i) {
        if (GameObject* block = RanselBlocks[i].Get()) block->SetActive(CorrectValue[i] == '0');
    }
    return true;
}

bool Classroom2RiddleRansel::IsCorrect() { return CurrentValue() == CorrectValue; }

void Classroom2RiddleRansel::Describe(TypeBuilder<Classroom2RiddleRansel>& t) {
    t.Inherits<EventRiddle>()
        .Field("RanselBlocks", &Classroom2RiddleRansel::RanselBlocks)
        .Field("CorrectValue", &Classroom2RiddleRansel::CorrectValue)
        .Field("RelatedBlockIndexes", &Classroom2RiddleRansel::RelatedBlockIndexes)
        .Property("CurrentValue", [](Classroom2RiddleRansel& r) { return r.CurrentValue(); });
}

}  // namespace kagi
