#pragma once
// One fault the content check found in the stage, and the list they are
// collected in. A finding names where the fault is (the scene or template
// file, the object's path, the field when there is one) and what is wrong,
// and prints as one line:
//
//   Scenes/MainScene: Events/e1012: EventRiddle: riddle PictureLock cannot be solved
//
// A finding is a fault of the data itself (a missing reference, an id used
// twice) or a consequence the search finds (an event never completed, the
// clear out of reach). Each names the ids it is about; a consequence names
// every event and item it depends on, so the report prints it folded under
// the first fault about one of them: the cause first.
//
// Index: FindingRole, Finding, Findings.

#include <string>
#include <vector>

namespace kagi {

enum class FindingRole {
    Fault,        ///< wrong in the data as written
    Consequence,  ///< what the player meets because of faults (found by the search)
};

struct Finding {
    std::string file;     ///< resource path without extension ("Scenes/MainScene", "Data/Hint")
    std::string object;   ///< object path or table row id; may be empty
    std::string field;    ///< field or column; may be empty
    std::string message;  ///< what is wrong, in words
    FindingRole role = FindingRole::Fault;
    /// Ids of events and items it is about (a consequence: all it depends on); may be empty.
    std::vector<std::string> about;

    /// "file: object: field: message", leaving out the parts that are empty.
    std::string Line() const;
};

/// The findings of one check, in the order found; the same line is kept once.
class Findings {
public:
    /// Adds a finding unless one with the same line is there already.
    void Add(Finding finding);
    /// Adds a finding from its parts.
    void Add(std::string file, std::string object, std::string field, std::string message);
    const std::vector<Finding>& All() const { return all_; }
    bool Empty() const { return all_.empty(); }
    /// The lines to print: each fault, and under it, indented by four spaces, the consequences about
    /// one of its ids not printed yet; then the consequences no fault explains.
    std::vector<std::string> Lines() const;
    std::size_t Size() const { return all_.size(); }

private:
    std::vector<Finding> all_;
};

}  // namespace kagi
