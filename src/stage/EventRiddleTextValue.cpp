#include "stage/EventRiddleTextValue.h"

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Registry.h"
#include "engine/text/Utf8.h"

namespace kagi {

std::string EventRiddleTextValue::CharactersOf(CharacterType type, const std::string& numbers,
                                               const std::string& alphabet, const std::string& original) {
    switch (type) {
        case CharacterType::Number:
            return numbers;
        case CharacterType::Alphabet:
            return alphabet;
        case CharacterType::NumberAndAlphabet:
            return numbers + alphabet;
        case CharacterType::Original:
            return original;
    }
    return numbers;
}

const std::vector<std::string>& EventRiddleTextValue::Characters() {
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
    if (characters.empty() || !IsDial(obj, CurrentValues.size())) return;
    PlayTapSound();
    const std::size_t i = static_cast<std::size_t>(obj.Index);
    const int v = TurnedValue(obj, CurrentValues[i], characters.size());
    CurrentValues[i] = v;
    if (Text* display = i < CurrentTexts.size() ? CurrentTexts[i].Get() : nullptr) {
        display->text = characters[v];
    } else {
        Log::Error(gameObject().Path() + ": EventRiddleTextValue: dial " + std::to_string(i) + " has no text to show");
    }
    CheckValue();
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
