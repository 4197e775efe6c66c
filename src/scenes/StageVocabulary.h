#pragma once
// The words of a stage file: every record an author writes (the stage, a
// room, a view, a thing in a view, an item, an event, a riddle, ...) with
// each of its fields, the field's kind, default and one line of meaning.
// The one list that the stage reader checks a file against, that
// `kagi --describe` prints and that the published JSON Schema is made from.
//
//   const StageRecord& thing = StageVocabulary::Record("thing");
//   const StageField* rect = thing.Find("rect");   // kind Rect, "x, y, width, height ..."

#include <string>
#include <string_view>
#include <vector>

namespace kagi {

/// What a field's value is in the file.
enum class StageFieldKind {
    Text,     ///< a string
    Texts,    ///< a list of strings (lines of text, pages)
    Names,    ///< a list of names (things, events, items, pictures)
    Bool,     ///< true or false
    Int,      ///< a whole number
    Ints,     ///< a list of whole numbers
    Number,   ///< a number
    Rect,     ///< [x, y, width, height] in picture units, top-left origin, y down
    Size,     ///< [width, height]
    Choice,   ///< one string of `choices`
    Record,   ///< an object of record `record`
    Records,  ///< a list of objects of record `record`
    Free,     ///< anything (read by the art tools only)
};

struct StageField {
    std::string name;
    StageFieldKind kind = StageFieldKind::Text;
    std::string fallback;              ///< the default, as the reference shows it ("" when required or none)
    std::string description;           ///< one line of meaning
    std::vector<std::string> choices;  ///< for Choice: the values allowed
    std::string record;                ///< for Record and Records: the record's name
    bool required = false;             ///< a record without it is reported and skipped
    bool ranged = false;               ///< Int, Ints, Number: values must lie from `min` to `max`
    double min = 0;
    double max = 0;

    /// "from <min> to <max>" for a ranged field, else "".
    std::string RangeText() const;
};

struct StageRecord {
    std::string name;
    std::string description;
    std::vector<StageField> fields;

    /// Field by name; null when the record has none of that name.
    const StageField* Find(std::string_view field) const;
};

class StageVocabulary {
public:
    /// Every record, the stage itself ("stage") first.
    static const std::vector<StageRecord>& Records();
    /// Record by name; asserts that it exists (names are the code's own).
    static const StageRecord& Record(std::string_view name);
    /// The name of a field kind as the reference shows it ("text", "list of names").
    static std::string KindName(const StageField& field);
    /// The kinds of thing a view may hold ("wall", "door", ...), each with what the painter draws.
    static const std::vector<std::pair<std::string, std::string>>& ThingKinds();
};

}  // namespace kagi
