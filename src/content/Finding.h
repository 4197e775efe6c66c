#pragma once
// One fault the content check found in the stage, and the list they are
// collected in. A finding names where the fault is (the scene or template
// file, the object's path, the field when there is one) and what is wrong,
// and prints as one line:
//
//   Scenes/MainScene: Events/e1012: EventRiddle: riddle PictureLock cannot be solved
//
// Index: Finding, Findings.

#include <string>
#include <vector>

namespace kagi {

struct Finding {
    std::string file;     ///< resource path without extension ("Scenes/MainScene", "Data/Hint")
    std::string object;   ///< object path or table row id; may be empty
    std::string field;    ///< field or column; may be empty
    std::string message;  ///< what is wrong, in words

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
    std::size_t Size() const { return all_.size(); }

private:
    std::vector<Finding> all_;
};

}  // namespace kagi
