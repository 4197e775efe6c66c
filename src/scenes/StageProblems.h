#pragma once
// The mistakes found in a stage file, each with its place: the file, the
// JSON path of the value ("/events/3"), the name or id of the record there,
// the field, and the line where the parser knows it. Each is logged as a
// warning when added, so that the game goes on with what it could read and
// the content check (which fails on any warning) names it.
//
//   Stages/houkago/stage.json: /events/7 (e1011): text: never shown: the result is GetItem

#include <map>
#include <string>
#include <vector>

namespace kagi {

struct StageProblem {
    std::string pointer;  ///< JSON path of the record ("/rooms/0/views/2"); "" for the file itself
    std::string name;     ///< the record's name or id, when it has one
    std::string field;    ///< the field at fault; "" for the whole record
    std::string message;
    int line = 0;  ///< 1-based line in the file, 0 when not known

    /// "<pointer> (<name>): <field>: <message>", parts left out when empty.
    std::string Describe() const;
};

class StageProblems {
public:
    /// Problems of stage file `file` (a resource path, "Stages/houkago/stage.json").
    explicit StageProblems(std::string file) : file_(std::move(file)) {}

    /// The lines of the file's values by JSON path (JsonLines::Of), for the
    /// problems added from now on.
    void SetLines(std::map<std::string, int> lines) { lines_ = std::move(lines); }
    /// Adds one and logs it as a warning: "<file>[:<line>]: <Describe()>". A
    /// problem without a line takes that of its field's value, else of its record.
    void Add(StageProblem problem);
    const std::vector<StageProblem>& All() const { return problems_; }
    const std::string& File() const { return file_; }

private:
    std::string file_;
    std::vector<StageProblem> problems_;
    std::map<std::string, int> lines_;
};

}  // namespace kagi
