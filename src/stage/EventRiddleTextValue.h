#pragma once
// A riddle of character dials: dial i is the hot spot with Index i, the text
// CurrentTexts[i] and the value CurrentValues[i], an index into Values (the
// characters chosen at start from ValueType). Each touch on a dial advances
// it by one character, wrapping from the last back to the first, shows the
// new character and checks the value: the characters of all dials joined
// ("307", "CAT") against CorrectValue. Characters are counted as UTF-8 code
// points, so an Original set may hold kana.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Enum.h"
#include "engine/scene/Handle.h"
#include "engine/scene/TypeBuilderFwd.h"
#include "engine/ui/Text.h"
#include "stage/EventMatchValues.h"

namespace kagi {

class EventRiddleTextValue : public EventMatchValues {
public:
    /// Which characters the dials use.
    enum class CharacterType {
        Number = 0,             ///< Numbers
        Alphabet = 1,           ///< Alphabet
        NumberAndAlphabet = 2,  ///< Numbers followed by Alphabet
        Original = 3,           ///< OriginalCharacter
    };

    std::string Numbers = "0123456789";                   ///< characters of number dials
    std::string Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";  ///< characters of letter dials
    std::string Values;                                   ///< the characters in use, chosen at start
    CharacterType ValueType = CharacterType::Number;      ///< scene data
    std::string OriginalCharacter;                        ///< the characters of Original (scene data)
    std::vector<Handle<Text>> CurrentTexts;               ///< display of each dial (scene data)

    /// The character set of `type` from the given sets (Numbers, Alphabet, OriginalCharacter).
    static std::string CharactersOf(CharacterType type, const std::string& numbers, const std::string& alphabet,
                                    const std::string& original);

    /// The characters of every dial, joined.
    std::string CurrentValue() override;
    /// Chooses Values from ValueType; dial texts and values stay as scene data set them.
    void InitOnStart() override;
    /// While enabled: plays "riddle_tap", advances dial obj.Index (wrapping),
    /// shows its character, then CheckValue().
    void OnTouchWithObject(EventObject& obj) override;

    static void Describe(TypeBuilder<EventRiddleTextValue>& t);

protected:
    /// Sets every dial to the solution's value and shows it.
    bool ShowSolvedFaces() override;

private:
    /// Shows dial `i` by its value; logs an error when it has no text.
    void ShowDial(std::size_t i);

    /// Values split into characters; refreshed when Values changes.
    const std::vector<std::string>& Characters();

    std::string splitFrom_;
    std::vector<std::string> characters_;
};

}  // namespace kagi

KAGI_ENUM_NAMES(kagi::EventRiddleTextValue::CharacterType, Number, Alphabet, NumberAndAlphabet, Original)
