/*
 * Turns a problem into one line of text and, on adding it, finds its line number, logs it and
 * keeps it.
 */
#include "scenes/StageProblems.h"

#include "engine/log/Log.h"

namespace kagi {

std::string StageProblem::Describe() const {
    std::string text = pointer.empty() ? std::string("/") : pointer;
    if (!name.empty()) text += " (" + name + ")";
    if (!field.empty()) text += ": " + field;
    return text + ": " + message;
}

void StageProblems::Add(StageProblem problem) {
    if (problem.line == 0) {
        // For pointer "/events/3" and field "text" this tries "/events/3/text" first, then
        // "/events/3".
        auto found = lines_.find(problem.pointer + "/" + problem.field);
        if (found == lines_.end()) found = lines_.find(problem.pointer);
        if (found != lines_.end()) problem.line = found->second;
    }
    std::string where = file_;
    if (problem.line > 0) where += ":" + std::to_string(problem.line);
    Log::Warning(where + ": " + problem.Describe());
    problems_.push_back(std::move(problem));
}

}  // namespace kagi
