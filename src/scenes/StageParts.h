#pragma once
// The parts of a checked stage file found by name (views, things, items,
// riddles, states, events), what does not fit between them told, and the
// scene objects built from them: the rooms under the main scene's view area
// and the "Events" object. A reference from one built object to another is
// left as {"$ref": name} for StageBuilder to turn into a path once the whole
// scene exists.

#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "scenes/StageProblems.h"

namespace kagi {

class StageParts {
public:
    /// Finds the parts of checked stage `stage` by name and tells what does not fit into `problems`.
    StageParts(const nlohmann::json& stage, StageProblems& problems);

    /// The rooms, each an object holding its views, for the main scene's view area; references
    /// to other objects are {"$ref": name} (and "$type") until the scene resolves them.
    nlohmann::json Rooms();
    /// The "Events" object: the event controller and one event point per event.
    nlohmann::json Events();

private:
    struct ThingAt {
        const nlohmann::json* thing = nullptr;
        const nlohmann::json* view = nullptr;
        std::string room;
        std::string pointer;
    };

    struct Group {
        const nlohmann::json* record = nullptr;
        bool riddle = false;
        std::string pointer;
    };

    // indexing and checks
    void IndexViews();
    /// The views a follower's drawnIn names exist and are not its own.
    void CheckDrawnIn();
    void IndexItems();
    void IndexGroups(const char* list, bool riddles);
    void IndexEvents();
    void CheckEvent(const nlohmann::json& event, const std::string& pointer);
    bool KnownThing(const std::string& name, const std::string& pointer, const std::string& id,
                    const std::string& field);
    void Problem(const std::string& pointer, const std::string& name, const std::string& field,
                 const std::string& message) {
        problems_.Add({pointer, name, field, message});
    }

    // building
    nlohmann::json View(const nlohmann::json& view, const std::string& room, const nlohmann::json& roomRecord,
                        const std::string& pointer);
    nlohmann::json Spots(const nlohmann::json& view, const nlohmann::json& roomRecord);
    void CheckUnread(const nlohmann::json& record, const std::string& pointer, const std::string& what,
                     const std::vector<std::string>& read, const std::vector<std::string>& fields);
    nlohmann::json ThingNode(const nlohmann::json& thing, const nlohmann::json& view, double ox, double oy);
    nlohmann::json GroupNode(const std::string& name, const nlohmann::json& view);
    nlohmann::json RiddleNode(const Group& group, const nlohmann::json& view);
    /// Dial `i` of riddle `riddle` showing `value`; what shows its value (a text, an image) goes into `shown`.
    nlohmann::json DialNode(const nlohmann::json& riddle, const nlohmann::json& view, std::size_t i, int value,
                            double ox, double oy, nlohmann::json& shown);
    /// The riddle component's fields beyond its values and touches.
    void RiddleFields(const Group& group, nlohmann::json& component, const nlohmann::json& shown);
    nlohmann::json StateNode(const Group& group, const nlohmann::json& view);
    nlohmann::json EventPoint(const nlohmann::json& event);

    const nlohmann::json& stage_;
    StageProblems& problems_;
    std::map<std::string, ThingAt> things_;
    std::set<std::string> views_;  ///< "room/view"
    std::map<std::string, const nlohmann::json*> items_;
    std::map<std::string, Group> groups_;
    std::map<std::string, std::string> groupOf_;   ///< member thing -> its group
    std::map<std::string, std::string> insideOf_;  ///< thing -> the riddle laid inside it
    std::set<std::string> events_;
    std::set<std::string> objects_;  ///< names of objects the builder makes besides things (dark washes)
};

}  // namespace kagi
