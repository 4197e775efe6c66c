#pragma once
// The block riddle of the second classroom, on the back of a school bag in
// the view named "RiddleRansel": nine blocks in a 3 x 3 grid, numbered row
// by row (0 to 2 the top row). A shown block counts as 0, a hidden one as 1.
// A touch on a block flips it and its orthogonal neighbours; the riddle is
// solved when the nine flags, in block order, spell CorrectValue.
//
// Every time the player opens the view "RiddleRansel" (once the riddle's
// required events are done) the blocks of an unsolved riddle are all shown
// again, so the puzzle always starts from a clean grid; a solved one (its
// component switched off) keeps the blocks it was solved with.

#include <string>
#include <vector>

#include "engine/scene/Handle.h"
#include "engine/scene/TypeBuilderFwd.h"
#include "stage/EventRiddle.h"

namespace kagi {

class Classroom2RiddleRansel : public EventRiddle {
public:
    /// Name of the view whose opening resets the blocks.
    static constexpr const char* RIDDLE_VIEW_NAME = "RiddleRansel";

    /// The nine blocks, row by row. Scene data.
    std::vector<ObjectHandle> RanselBlocks;
    /// The solution: nine characters 0 (shown) or 1 (hidden). Empty on creation.
    std::string CorrectValue;
    /// For each block, the blocks that flip with it: its grid neighbours.
    std::vector<std::vector<int>> RelatedBlockIndexes{{1, 3},    {0, 2, 4}, {1, 5},    {0, 4, 6}, {1, 3, 5, 7},
                                                      {2, 4, 8}, {3, 7},    {4, 6, 8}, {5, 7}};

    /// One character per block, in list order: '0' shown, '1' hidden (or gone).
    std::string CurrentValue() const;
    /// Shows every block.
    void ResetBlocks();
    /// Hides block `index` if it is shown, shows it if hidden (nothing outside the list).
    void ReverseBlock(int index);

    /// Listens to the view navigation's openings: opening "RiddleRansel"
    /// while every required event is done and the riddle is enabled resets the blocks.
    void InitOnStart() override;
    /// Ignored while disabled; otherwise plays the tap sound, flips block
    /// obj.Index and then its related blocks in table order, and checks the value.
    void OnTouchWithObject(EventObject& obj) override;
    /// CurrentValue() equals CorrectValue.
    bool IsCorrect() override;

    static void Describe(TypeBuilder<Classroom2RiddleRansel>& t);

protected:
    /// Hides the blocks CorrectValue marks "1" and shows the others.
    bool ShowSolvedFaces() override;
};

}  // namespace kagi
