// The stage file's reference and JSON Schema are made from the vocabulary
// the reader checks files against: the committed files equal what the code
// makes, every record and field carries its line of meaning, and the bundled
// stage files are valid against the committed schema.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "integration/ProcessRunner.h"
#include "scenes/StageReference.h"
#include "scenes/StageVocabulary.h"

namespace kagi::test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The root of the source tree, as this test reads from both the docs and the assets.
const fs::path SOURCE(KAGI_SOURCE_DIR);

TEST(StageReferenceTest, TheCommittedReferenceAndSchemaAreWhatTheCodeMakes) {
    // Compared inside EXPECT_TRUE, so a failure prints the command to run and not two whole
    // documents. The text must match to the byte.
    EXPECT_TRUE(ReadFileText(SOURCE / "docs/stage-reference.md") == StageReference::Markdown())
        << "run: build/kagi --describe reference > docs/stage-reference.md";
    // Compared as parsed JSON, so indentation and the order of keys in the committed schema make
    // no difference.
    EXPECT_EQ(json::parse(ReadFileText(SOURCE / "assets/Stages/stage.schema.json")), StageReference::Schema())
        << "run: build/kagi --describe schema > assets/Stages/stage.schema.json";
}

TEST(StageReferenceTest, EveryRecordAndFieldSaysWhatItMeans) {
    // Walks the vocabulary itself, so a record or field added later is checked without a change
    // here.
    for (const StageRecord& record : StageVocabulary::Records()) {
        EXPECT_FALSE(record.description.empty()) << record.name;
        for (const StageField& field : record.fields) {
            EXPECT_FALSE(field.description.empty()) << record.name << "." << field.name << " has no description";
            // A choice with no values to choose from could never be filled in correctly.
            if (field.kind == StageFieldKind::Choice) {
                EXPECT_FALSE(field.choices.empty()) << record.name << "." << field.name;
            }
            // Both kinds, the single record and the list, refer to another record by name.
            if (field.kind == StageFieldKind::Record || field.kind == StageFieldKind::Records) {
                bool known = false;
                // Looks through all records again for the name, so a record may refer to one
                // listed after it or to itself.
                for (const StageRecord& other : StageVocabulary::Records()) known = known || other.name == field.record;
                EXPECT_TRUE(known) << record.name << "." << field.name << " names no record " << field.record;
            }
        }
    }
    for (const auto& [kind, what] : StageVocabulary::ThingKinds()) EXPECT_FALSE(what.empty()) << kind;
}

/// Where `value` breaks `schema` (the subset of draft-07 the made schema uses); empty when valid.
void Validate(const json& value, const json& schema, const json& root, const std::string& at,
              std::vector<std::string>& out) {
    // A reference is resolved by its last part: "#/definitions/event" gives "event", looked up in
    // the root's definitions. That is why `root` is handed down unchanged. Whatever stands beside
    // the reference is ignored, as draft-07 has it.
    if (schema.contains("$ref")) {
        const std::string ref = schema["$ref"];
        Validate(value, root["definitions"][ref.substr(ref.rfind('/') + 1)], root, at, out);
        return;
    }
    if (schema.contains("type")) {
        const std::string type = schema["type"];
        // An integer also passes as a number, but 3.0 does not pass as an integer here, because
        // the parser stores it as a floating-point value. A type name not listed fails for any
        // value.
        const bool ok = (type == "object" && value.is_object()) || (type == "array" && value.is_array()) ||
                        (type == "string" && value.is_string()) || (type == "boolean" && value.is_boolean()) ||
                        (type == "integer" && value.is_number_integer()) || (type == "number" && value.is_number());
        if (!ok) {
            out.push_back(at + ": not " + type);
            // The checks below assume the right type, so a wrong one gives a single fault and no
            // more.
            return;
        }
    }
    // Limits are inclusive: a value equal to the minimum or maximum passes.
    if (value.is_number() && schema.contains("minimum") && value.get<double>() < schema["minimum"].get<double>()) {
        out.push_back(at + ": below the minimum");
    }
    if (value.is_number() && schema.contains("maximum") && value.get<double>() > schema["maximum"].get<double>()) {
        out.push_back(at + ": above the maximum");
    }
    // The values are compared as JSON, so an enum may hold strings, numbers or anything else.
    if (schema.contains("enum") &&
        std::find(schema["enum"].begin(), schema["enum"].end(), value) == schema["enum"].end()) {
        out.push_back(at + ": not in the enum");
    }
    if (value.is_array()) {
        // A wrong length does not end the check: the elements that are there are still validated.
        if (schema.contains("minItems") && value.size() < schema["minItems"].get<std::size_t>())
            out.push_back(at + ": too short");
        if (schema.contains("maxItems") && value.size() > schema["maxItems"].get<std::size_t>())
            out.push_back(at + ": too long");
        if (schema.contains("items")) {
            for (std::size_t i = 0; i < value.size(); ++i)
                Validate(value[i], schema["items"], root, at + "/" + std::to_string(i), out);
        }
    }
    if (value.is_object() && schema.contains("properties")) {
        // The keys come in alphabetical order, not in that of the file, and the faults are added
        // in the same order.
        for (const auto& [key, v] : value.items()) {
            // A key the schema does not know is a fault only where additionalProperties is false;
            // when that entry is absent, extra keys are allowed.
            if (schema["properties"].contains(key)) {
                Validate(v, schema["properties"][key], root, at + "/" + key, out);
            } else if (schema.value("additionalProperties", true) == false) {
                out.push_back(at + "/" + key + ": not allowed");
            }
        }
        // Missing keys are told after the faults of the keys present. This list is read only for
        // schemas that also have properties.
        for (const json& key : schema.value("required", json::array())) {
            if (!value.contains(key.get<std::string>())) out.push_back(at + ": " + key.get<std::string>() + " missing");
        }
    }
}

TEST(StageReferenceTest, TheBundledStagesAreValidAgainstTheSchema_AndAMistakeIsNot) {
    const json schema = json::parse(ReadFileText(SOURCE / "assets/Stages/stage.schema.json"));
    int stages = 0;
    for (const auto& entry : fs::directory_iterator(SOURCE / "assets/Stages")) {
        if (!fs::is_regular_file(entry.path() / "stage.json")) continue;
        ++stages;
        const json stage = json::parse(ReadFileText(entry.path() / "stage.json"));
        EXPECT_EQ(stage.value("$schema", ""), "../stage.schema.json") << entry.path();
        std::vector<std::string> faults;
        // The schema is passed twice: first as the rule for the whole file, then as the root in
        // which references are looked up.
        Validate(stage, schema, schema, "", faults);
        EXPECT_EQ(faults, std::vector<std::string>{}) << entry.path();
    }
    // Both the full stage and the sample used below are expected, so the loop must have seen at
    // least two.
    EXPECT_GE(stages, 2);
    json wrong = json::parse(ReadFileText(SOURCE / "assets/Stages/sample/stage.json"));
    // Three mistakes of different sorts, each in another part of the file: an unknown key, a rect
    // with three values instead of four, and a start value below zero.
    wrong["events"][0]["efect"] = "Wait";
    wrong["rooms"][0]["views"][0]["things"][0]["rect"] = json::array({1, 2, 3});
    wrong["riddles"][0]["start"][0] = -1;
    std::vector<std::string> faults;
    Validate(wrong, schema, schema, "", faults);
    // The list is exact, so the validator must find these three and nothing else. Riddles come
    // before rooms because the keys are visited alphabetically, although the rect was broken
    // first.
    EXPECT_EQ(faults, (std::vector<std::string>{"/events/0/efect: not allowed", "/riddles/0/start/0: below the minimum",
                                                "/rooms/0/views/0/things/0/rect: too short"}));
}

}  // namespace
}  // namespace kagi::test
