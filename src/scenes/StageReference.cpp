/*
 * Renders the stage vocabulary twice: as Markdown tables for people and as a JSON Schema for
 * editors. Both walk the records and their fields in the vocabulary's order, with KindCell and
 * Cell shaping a table cell and FieldSchema a property. No single field is described here, so a
 * changed kind, default, range or meaning reaches both outputs through StageVocabulary.
 */
#include "scenes/StageReference.h"

#include "scenes/StageVocabulary.h"

namespace kagi {
namespace {

using K = StageFieldKind;
using json = nlohmann::json;

std::string Joined(const std::vector<std::string>& words, const std::string& quote) {
    std::string text;
    for (const std::string& w : words) text += (text.empty() ? "" : ", ") + quote + w + quote;
    return text;
}

/// A table cell: no line breaks, no bars.
std::string Cell(std::string text) {
    // A line break or a bare bar would end the row or the cell. The meanings that mention \n hold
    // a backslash and an n, not a line break, and pass unchanged.
    for (char& c : text) {
        if (c == '\n') c = ' ';
    }
    std::string out;
    for (char c : text) out += c == '|' ? std::string("\\|") : std::string(1, c);
    return out;
}

std::string KindCell(const StageField& field) {
    if (field.kind == K::Choice) {
        // Length alone decides this: a list of more than 12 choices is taken for the thing kinds,
        // which have a table of their own at the end. Any other choice field has to stay at 12 or
        // fewer to be listed here.
        return field.choices.size() > 12 ? "one of the kinds of thing (below)" : "one of " + Joined(field.choices, "`");
    }
    // The link targets are the headings that Markdown() writes from the record names, so the two
    // have to agree.
    if (field.kind == K::Record) return "[" + field.record + "](#" + field.record + ")";
    if (field.kind == K::Records) return "list of [" + field.record + "](#" + field.record + ")";
    return StageVocabulary::KindName(field);
}

json FieldSchema(const StageField& field) {
    json s;
    switch (field.kind) {
        case K::Text: s = {{"type", "string"}}; break;
        case K::Texts:
        case K::Names: s = {{"type", "array"}, {"items", {{"type", "string"}}}}; break;
        case K::Bool: s = {{"type", "boolean"}}; break;
        case K::Int: s = {{"type", "integer"}}; break;
        case K::Ints: s = {{"type", "array"}, {"items", {{"type", "integer"}}}}; break;
        case K::Number: s = {{"type", "number"}}; break;
        case K::Rect: s = {{"type", "array"}, {"items", {{"type", "number"}}}, {"minItems", 4}, {"maxItems", 4}}; break;
        case K::Size: s = {{"type", "array"}, {"items", {{"type", "number"}}}, {"minItems", 2}, {"maxItems", 2}}; break;
        case K::Choice: s = {{"type", "string"}, {"enum", field.choices}}; break;
        case K::Record: s = {{"$ref", "#/definitions/" + field.record}}; break;
        case K::Records: s = {{"type", "array"}, {"items", {{"$ref", "#/definitions/" + field.record}}}}; break;
        case K::Free: s = json::object(); break;
    }
    if (field.ranged) {
        // A minimum applies to numbers and says nothing about an array, so a list's bounds go on
        // its items: a riddle's start gets 0 and 999 on each element.
        json& bounded = field.kind == K::Ints ? s["items"] : s;
        bounded["minimum"] = field.min;
        bounded["maximum"] = field.max;
    }
    std::string description = field.description;
    if (!field.fallback.empty()) description += " (default: " + field.fallback + ")";
    // Draft-07 ignores keywords beside $ref, so a description there would have no effect; the
    // record's own definition carries one.
    if (field.kind != K::Record) s["description"] = description;
    return s;
}

}  // namespace

std::string StageReference::Markdown() {
    std::string md =
        "# Stage file reference\n\n"
        "Every record of a stage file (`assets/Stages/<name>/stage.json`) and each of its fields. Made by\n"
        "`kagi --describe reference` from the fields the game reads, where each field's meaning is written;\n"
        "a test keeps this file equal to it. [stage-file.md](stage-file.md) teaches the format with a worked\n"
        "example; the JSON Schema `assets/Stages/stage.schema.json` is made from the same fields.\n";
    for (const StageRecord& record : StageVocabulary::Records()) {
        md += "\n## " + record.name + "\n\n" + record.description + "\n\n";
        md += "| field | kind | default | range | meaning |\n|---|---|---|---|---|\n";
        for (const StageField& field : record.fields) {
            const std::string fallback = field.required           ? "required"
                                         : field.fallback.empty() ? ""
                                                                  : "`" + field.fallback + "`";
            md += "| `" + field.name + "` | " + Cell(KindCell(field)) + " | " + Cell(fallback) + " | " +
                  Cell(field.RangeText()) + " | " + Cell(field.description) + " |\n";
        }
    }
    md += "\n## Kinds of thing\n\nWhat a thing's `kind` tells the painter to draw.\n\n| kind | drawn as |\n|---|---|\n";
    for (const auto& [kind, what] : StageVocabulary::ThingKinds()) md += "| `" + kind + "` | " + Cell(what) + " |\n";
    return md;
}

json StageReference::Schema() {
    json definitions = json::object();
    for (const StageRecord& record : StageVocabulary::Records()) {
        json properties = json::object();
        json required = json::array();
        for (const StageField& field : record.fields) {
            properties[field.name] = FieldSchema(field);
            if (field.required) required.push_back(field.name);
        }
        // Forbidding additional properties mirrors StageReader::Check, which reports and drops
        // unknown fields. It is also why $schema has to be a field of the stage record: a file
        // naming its schema would fail otherwise.
        json definition = {{"type", "object"},
                           {"description", record.description},
                           {"properties", properties},
                           {"additionalProperties", false}};
        if (!required.empty()) definition["required"] = required;
        definitions[record.name] = definition;
    }
    return {{"$schema", "http://json-schema.org/draft-07/schema#"},
            {"title", "Kagi stage file"},
            {"description", StageVocabulary::Record("stage").description},
            {"$ref", "#/definitions/stage"},
            {"definitions", definitions}};
}

}  // namespace kagi
