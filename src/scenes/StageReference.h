#pragma once
// The reference of the stage file and its JSON Schema, both made from the
// stage vocabulary (StageVocabulary.h), where each field's kind, default
// and meaning are written once. `kagi --describe reference` prints the one
// (committed as docs/stage-reference.md), `kagi --describe schema` the other
// (committed as assets/Stages/stage.schema.json, which the stage files name
// for an editor's completion); a test keeps both files equal to what the
// code makes.

#include <string>

#include <nlohmann/json.hpp>

namespace kagi {

class StageReference {
public:
    /// Every record of the stage file with its fields (kind, default, meaning) and the kinds of
    /// thing, as Markdown.
    static std::string Markdown();
    /// The JSON Schema (draft-07) of a stage file: one definition per record, no field beyond
    /// those the vocabulary names.
    static nlohmann::json Schema();
};

}  // namespace kagi
