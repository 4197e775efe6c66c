/*
 * Parses a stage text and prunes it in place until what remains fits the vocabulary. Read guards
 * the nesting depth, parses, then hands the root to Check, which walks down the tree by calling
 * itself for nested records. Each field passes KindFault first and RangeFault second, and a field
 * that fails is reported and erased. Faults travel as texts, where an empty text means that
 * nothing is wrong.
 */
#include "scenes/StageReader.h"

#include <algorithm>

#include "engine/resources/JsonText.h"
#include "scenes/JsonLines.h"
#include "scenes/StageVocabulary.h"

namespace kagi {
namespace {

using K = StageFieldKind;
using nlohmann::json;

/// The record's own name or id, for the places the problems name.
std::string NameOf(const json& value) {
    // The id wins over the name, so an item with id "i1001" is reported under its id.
    for (const char* key : {"id", "name"}) {
        if (value.is_object() && value.contains(key) && value[key].is_string()) return value[key].get<std::string>();
    }
    return {};
}

// An empty list passes, so Rect and Size also test the number of elements.
bool AllOf(const json& value, bool (json::*is)() const noexcept) {
    return value.is_array() && std::all_of(value.begin(), value.end(), [is](const json& v) { return (v.*is)(); });
}

/// What is wrong with the numbers of `value` for a ranged field; empty when nothing.
std::string RangeFault(const StageField& field, const json& value) {
    if (!field.ranged) return "";
    // A single number is wrapped into a list of one, so both shapes share the loop. Reading each
    // value as a double relies on KindFault having passed already, and both bounds are allowed
    // values.
    const json list = value.is_array() ? value : json::array({value});
    for (const json& v : list) {
        const double number = v.get<double>();
        if (number < field.min || number > field.max) return "must be " + field.RangeText() + ", not " + v.dump();
    }
    return "";
}

/// What is wrong with `value` as a field of `kind`; empty when nothing.
std::string KindFault(const StageField& field, const json& value) {
    switch (field.kind) {
        case K::Text: return value.is_string() ? "" : "needs a text";
        case K::Texts:
        case K::Names: return AllOf(value, &json::is_string) ? "" : "needs a list of texts";
        case K::Bool: return value.is_boolean() ? "" : "needs true or false";
        case K::Int: return value.is_number_integer() ? "" : "needs a whole number";
        case K::Ints: return AllOf(value, &json::is_number_integer) ? "" : "needs a list of whole numbers";
        case K::Number: return value.is_number() ? "" : "needs a number";
        case K::Rect: return AllOf(value, &json::is_number) && value.size() == 4 ? "" : "needs [x, y, width, height]";
        case K::Size: return AllOf(value, &json::is_number) && value.size() == 2 ? "" : "needs [width, height]";
        case K::Choice:
            if (!value.is_string()) return "needs a text";
            if (std::find(field.choices.begin(), field.choices.end(), value.get<std::string>()) !=
                field.choices.end()) {
                return "";
            } else {
                std::string list;
                for (const std::string& c : field.choices) list += (list.empty() ? "" : ", ") + c;
                return "\"" + value.get<std::string>() + "\" is not one of " + list;
            }
        case K::Record: return value.is_object() ? "" : "needs an object";
        case K::Records: return value.is_array() ? "" : "needs a list of objects";
        case K::Free: return "";
    }
    return "";
}

}  // namespace

std::optional<json> StageReader::Read(std::string_view text, StageProblems& problems) {
    if (JsonText::Depth(text) <= JsonText::MAX_DEPTH) problems.SetLines(JsonLines::Of(text));
    if (JsonText::Depth(text) > JsonText::MAX_DEPTH) {
        problems.Add({"", "", "", "nested deeper than " + std::to_string(JsonText::MAX_DEPTH) + " levels"});
        return std::nullopt;
    }
    std::optional<json> parsed;
    try {
        parsed = json::parse(text);
    } catch (const json::parse_error& e) {
        // The parser's position can lie one past the end when the text breaks off, so it is
        // clamped before the newlines up to it are counted.
        const std::size_t at = std::min<std::size_t>(e.byte, text.size());
        const int line = 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(at), '\n'));
        std::string why = e.what();
        if (const auto cut = why.find("syntax error"); cut != std::string::npos) why.erase(0, cut);
        problems.Add({"", "", "", "not valid JSON: " + why, line});
        return std::nullopt;
    }
    if (!Check(*parsed, "stage", "", problems)) return std::nullopt;
    return parsed;
}

bool StageReader::Check(json& value, const std::string& record, const std::string& pointer, StageProblems& problems) {
    const StageRecord& r = StageVocabulary::Record(record);
    const std::string name = NameOf(value);
    if (!value.is_object()) {
        problems.Add({pointer, "", "", "needs an object (" + record + ")"});
        return false;
    }
    for (auto it = value.begin(); it != value.end();) {
        const StageField* field = r.Find(it.key());
        std::string fault = field ? KindFault(*field, it.value()) : "unknown field of " + record;
        // An empty fault means the field was found, since an unknown one has its message by now;
        // the steps below rely on that when they use field.
        if (fault.empty() && field != nullptr) fault = RangeFault(*field, it.value());
        if (fault.empty() && field->kind == K::Record) {
            // Check has already reported what failed inside, so "left out" only marks the field
            // for removal and adds no second problem.
            if (!Check(it.value(), field->record, pointer + "/" + it.key(), problems)) fault = "left out";
        }
        if (fault.empty() && field->kind == K::Records) {
            json kept = json::array();
            for (std::size_t i = 0; i < it.value().size(); ++i) {
                json& element = it.value()[i];
                // The pointer uses the index in the file, not in the shortened list: if element 1
                // of 3 fails, the last is still reported as /2.
                if (Check(element, field->record, pointer + "/" + it.key() + "/" + std::to_string(i), problems)) {
                    kept.push_back(std::move(element));
                }
            }
            it.value() = std::move(kept);
        }
        if (fault.empty()) {
            ++it;
            continue;
        }
        if (fault != "left out") problems.Add({pointer, name, it.key(), fault});
        it = value.erase(it);
    }
    // This runs after the pruning, so a required field of the wrong kind counts as missing too: a
    // room whose name is 5 gives "needs a text" and then "missing", and is dropped.
    for (const StageField& field : r.fields) {
        if (field.required && !value.contains(field.name)) {
            problems.Add({pointer, name, field.name, "missing: the " + record + " is left out"});
            return false;
        }
    }
    return true;
}

}  // namespace kagi
