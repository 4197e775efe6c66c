#pragma once
// The cabinet riddle of the first classroom: dials of kanji numerals
// (一 二 三 四) in pairs. A touch moves a dial to its next numeral (四 goes
// back to 一). Each pair of dials has one pattern of CorrectPatterns that
// names its two values as digits 0 to 3, in either order: the pattern "02"
// accepts 一 with 三 and 三 with 一. The riddle is solved when every pair
// matches its pattern; dials beyond the last pattern's pair play no part,
// and an empty pattern list is always correct.

#include <string>
#include <vector>

#include "engine/scene/Handle.h"
#include "engine/scene/TypeBuilderFwd.h"
#include "engine/ui/Text.h"
#include "stage/EventRiddle.h"

namespace kagi {

class Classroom1RiddleCabinet : public EventRiddle {
public:
    /// The numerals shown; value v shows the character at position v (UTF-8).
    static constexpr const char* Values = "一二三四";
    /// Number of characters of Values: the values run from 0 to VALUE_COUNT - 1.
    static constexpr int VALUE_COUNT = 4;

    /// The display of each dial: one numeral. Scene data.
    std::vector<Handle<Text>> Texts;
    /// Dial values, 0 to 3. Scene data.
    std::vector<int> CurrentValues;
    /// Pattern k belongs to dials 2k and 2k + 1. Scene data.
    std::vector<std::string> CorrectPatterns;

    /// The numeral of value `v` ("" outside 0 to 3).
    static std::string Numeral(int v);

    /// Every pattern k equals the decimal values of dials 2k and 2k + 1 in
    /// that order or reversed. A pattern whose pair has no dials is not met
    /// (warned about).
    bool IsCorrect() override;
    /// Ignored while disabled; otherwise plays the tap sound, moves dial
    /// obj.Index to its next numeral, shows it and checks the value.
    void OnTouchWithObject(EventObject& obj) override;

    static void Describe(TypeBuilder<Classroom1RiddleCabinet>& t);

protected:
    /// Sets each pair of dials to its pattern, in the pattern's order, and shows them.
    bool ShowSolvedFaces() override;
};

}  // namespace kagi
