#pragma once
// Reads a stage file and checks it against the stage vocabulary
// (StageVocabulary.h): an unknown field, a value of the wrong kind, a choice
// not in its list or a required field missing is a problem with its place in
// the file. What is wrong is left out (a field falls back to its default, a
// record without a required field is skipped) and the rest is read.

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "scenes/StageProblems.h"

namespace kagi {

class StageReader {
public:
    /// Parses `text` and checks it as record "stage". Nullopt (one problem,
    /// with the parser's line) when it is no JSON object at all.
    static std::optional<nlohmann::json> Read(std::string_view text, StageProblems& problems);

    /// Checks `value` as record `record` at JSON path `pointer`; removes from
    /// it whatever is wrong. False when `value` itself cannot stand (no
    /// object, or a required field missing).
    static bool Check(nlohmann::json& value, const std::string& record, const std::string& pointer,
                      StageProblems& problems);
};

}  // namespace kagi
