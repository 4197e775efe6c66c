/*
 * Moves numeral dials and judges them pair by pair instead of as one joined string. A touch
 * changes a value and its label, then CheckValue calls IsCorrect, which tests dials 2k and 2k + 1
 * against pattern k. ShowSolvedFaces goes the other way and turns the pattern digits back into
 * values and labels.
 */
#include "stage/Classroom1RiddleCabinet.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Registry.h"
#include "engine/text/Utf8.h"
#include "events/EventObject.h"

namespace kagi {

std::string Classroom1RiddleCabinet::Numeral(int v) {
    if (v < 0 || v >= VALUE_COUNT) return {};
    const std::string_view values(Values);
    // Positions are counted in characters, since each of these numerals takes three bytes in
    // UTF-8: value 2 starts at byte 6 and the cut is three bytes long.
    const std::size_t start = Utf8::Advance(values, 0, static_cast<std::size_t>(v));
    return std::string(values.substr(start, Utf8::Advance(values, start, 1) - start));
}

bool Classroom1RiddleCabinet::IsCorrect() {
    for (std::size_t k = 0; k < CorrectPatterns.size(); ++k) {
        // Pattern k needs both dials of its pair, so five values serve patterns 0 and 1, and
        // pattern 2 fails for want of index 5.
        if (2 * k + 1 >= CurrentValues.size()) {
            Log::Warning("Classroom1RiddleCabinet: " + gameObject().Path() + ": CorrectPatterns[" + std::to_string(k) +
                         "] has no pair of dials in CurrentValues");
            return false;
        }
        const std::string pair = std::to_string(CurrentValues[2 * k]) + std::to_string(CurrentValues[2 * k + 1]);
        std::string reversed = pair;
        // Reversing the text swaps the two values only while each is a single digit, which the 0
        // to 3 range ensures: 3 and 1 give "31" and "13".
        std::reverse(reversed.begin(), reversed.end());
        if (pair != CorrectPatterns[k] && reversed != CorrectPatterns[k]) return false;
    }
    return true;
}

void Classroom1RiddleCabinet::OnTouchWithObject(EventObject& obj) {
    if (!Enabled()) return;
    if (!IsDial(obj, CurrentValues.size()) || !IsDial(obj, Texts.size())) return;
    PlayTapSound();
    const int i = obj.Index;
    int v = CurrentValues[static_cast<std::size_t>(i)] + 1;
    if (v < 0 || v >= VALUE_COUNT) v = 0;
    if (Text* label = Texts[static_cast<std::size_t>(i)].Get()) label->text = Numeral(v);
    CurrentValues[static_cast<std::size_t>(i)] = v;
    CheckValue();
}

bool Classroom1RiddleCabinet::ShowSolvedFaces() {
    // Works on a copy, so a bad pattern in a later pair leaves all dials untouched. Dials beyond
    // the last pair keep their present values.
    std::vector<int> solved = CurrentValues;
    for (std::size_t k = 0; k < CorrectPatterns.size(); ++k) {
        const std::string& pattern = CorrectPatterns[k];
        if (pattern.size() != 2 || 2 * k + 1 >= solved.size()) return false;
        for (std::size_t d = 0; d < 2; ++d) {
            const int v = pattern[d] - '0';
            if (v < 0 || v >= VALUE_COUNT) return false;
            solved[2 * k + d] = v;
        }
    }
    CurrentValues = solved;
    for (std::size_t i = 0; i < CurrentValues.size() && i < Texts.size(); ++i) {
        if (Text* label = Texts[i].Get()) label->text = Numeral(CurrentValues[i]);
    }
    return true;
}

void Classroom1RiddleCabinet::Describe(TypeBuilder<Classroom1RiddleCabinet>& t) {
    t.Inherits<EventRiddle>()
        .Field("Texts", &Classroom1RiddleCabinet::Texts)
        .Field("CurrentValues", &Classroom1RiddleCabinet::CurrentValues)
        .Field("CorrectPatterns", &Classroom1RiddleCabinet::CorrectPatterns);
}

}  // namespace kagi
