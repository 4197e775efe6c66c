/*
 * Runs dials whose numbers index a list of characters cut from Values. The start picks Values from
 * the configured sets, and Characters() keeps the cut list for the touch, the drawing, the joining
 * and the solving to share. A touch changes one number, draws it and then has the base class check
 * the joined text. Showing the solution instead looks up each character of CorrectValue to find
 * the numbers.
 */
#include "stage/EventRiddleTextValue.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Registry.h"
#include "engine/text/Utf8.h"

namespace kagi {

std::string EventRiddleTextValue::CharactersOf(CharacterType type, const std::string& numbers,
                                               const std::string& alphabet, const std::string& original) {
    switch (type) {
        case CharacterType::Number: return numbers;
        case CharacterType::Alphabet: return alphabet;
        case CharacterType::NumberAndAlphabet: return numbers + alphabet;
        case CharacterType::Original: return original;
    }
    // Reached only by a value outside the four enumerators, which is treated as Number.
    return numbers;
}

const std::vector<std::string>& EventRiddleTextValue::Characters() {
    // Splits again when Values differs from the text last split, or when just one of Values and
    // the list is empty. Otherwise the stored list is reused. Each entry holds a whole code point,
    // so a three-byte kana is one dial position, not three.
    if (splitFrom_ != Values || characters_.empty() != Values.empty()) {
        splitFrom_ = Values;
        characters_.clear();
        for (const Utf8Char& c : Utf8::DecodeAll(Values)) characters_.push_back(Values.substr(c.offset, c.size));
    }
    return characters_;
}

std::string EventRiddleTextValue::CurrentValue() {
    const std::vector<std::string>& characters = Characters();
    std::string value;
    for (int v : CurrentValues) {
        // An index outside the list adds nothing, so the result can be shorter than the number of
        // dials: over "0123456789", the values 3, 10, 7 give "37".
        if (v >= 0 && static_cast<std::size_t>(v) < characters.size()) value += characters[v];
    }
    return value;
}

void EventRiddleTextValue::InitOnStart() {
    Values = CharactersOf(ValueType, Numbers, Alphabet, OriginalCharacter);
    if (Values.empty()) Log::Error(gameObject().Path() + ": EventRiddleTextValue: the dials have no characters");
}

void EventRiddleTextValue::OnTouchWithObject(EventObject& obj) {
    if (!Enabled()) return;
    const std::vector<std::string>& characters = Characters();
    // The empty test comes first, so a riddle without characters ignores the touch before IsDial
    // can log, and TurnedValue never gets a count of 0.
    if (characters.empty() || !IsDial(obj, CurrentValues.size())) return;
    PlayTapSound();
    const std::size_t i = static_cast<std::size_t>(obj.Index);
    // With ten characters, a step on from 9 gives 0 and a step back from 0 gives 9.
    CurrentValues[i] = TurnedValue(obj, CurrentValues[i], characters.size());
    ShowDial(i);
    CheckValue();
}

void EventRiddleTextValue::ShowDial(std::size_t i) {
    const std::vector<std::string>& characters = Characters();
    const int v = CurrentValues[i];
    if (v < 0 || static_cast<std::size_t>(v) >= characters.size()) return;
    if (Text* display = i < CurrentTexts.size() ? CurrentTexts[i].Get() : nullptr) {
        display->text = characters[static_cast<std::size_t>(v)];
    } else {
        Log::Error(gameObject().Path() + ": EventRiddleTextValue: dial " + std::to_string(i) + " has no text to show");
    }
}

bool EventRiddleTextValue::ShowSolvedFaces() {
    // The event point may ask before this riddle's own start has chosen its characters.
    if (Values.empty()) Values = CharactersOf(ValueType, Numbers, Alphabet, OriginalCharacter);
    const std::vector<std::string>& characters = Characters();
    std::vector<int> solved;
    for (const Utf8Char& c : Utf8::DecodeAll(CorrectValue)) {
        // Over the default Alphabet, "CAT" becomes 2, 0, 19. A character that occurs twice in the
        // set resolves to its first position, which still joins to the same text.
        const auto at = std::find(characters.begin(), characters.end(), CorrectValue.substr(c.offset, c.size));
        if (at == characters.end()) return false;
        solved.push_back(static_cast<int>(at - characters.begin()));
    }
    // The solution needs exactly one character per dial. The numbers are gathered in a local list,
    // so this return and the one in the loop leave the dials untouched.
    if (solved.size() != CurrentValues.size()) return false;
    CurrentValues = solved;
    for (std::size_t i = 0; i < CurrentValues.size(); ++i) ShowDial(i);
    return true;
}

void EventRiddleTextValue::Describe(TypeBuilder<EventRiddleTextValue>& t) {
    t.Inherits<EventMatchValues>()
        .Field("Numbers", &EventRiddleTextValue::Numbers)
        .Field("Alphabet", &EventRiddleTextValue::Alphabet)
        .Field("ValueType", &EventRiddleTextValue::ValueType)
        .Field("OriginalCharacter", &EventRiddleTextValue::OriginalCharacter)
        .Field("CurrentTexts", &EventRiddleTextValue::CurrentTexts)
        .Property("Values", [](EventRiddleTextValue& r) { return r.Values; });
}

}  // namespace kagi
